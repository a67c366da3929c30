// The route diagram drawn: where each bar, dot and label goes, painting it, saving it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/display/route_diagram.h"

class QPainter;

namespace sorvela {

// The font of the pictures: the windows' own (IPAGothic has every kana and kanji the data may
// hold), in pixels so that a picture keeps its proportions at any DPI.
inline constexpr const char* kPictureFontFamily = "IPAGothic";
inline constexpr int kPictureFontPixels = 13;
QFont PictureFont(int pixels = kPictureFontPixels);

// A name as the pictures write it: a control character (a data file may hold one) becomes
// U+FFFD, for SVG is XML and XML has no place for most of them.
QString PictureText(std::string_view text);

// The diagram laid out in logical pixels at scale 1, top to bottom. Everything painted is one of
// these, so a test can count what a picture holds.
struct RouteDiagramPicture {
  struct Bar {
    QLineF line;  // vertical, from a segment's first dot to its last
    QColor colour;
    LinePattern pattern = LinePattern::kSolid;
  };
  struct Dot {
    QPointF centre;
    double radius = 0;
    QColor colour;  // the ring's colour: its segment's
  };
  struct Label {
    QPointF at;  // left end of the base line
    QString text;
    bool bold = false;
  };
  struct Walk {
    QLineF line;  // dotted, between the dots of a change
  };
  struct Fold {
    QRectF area;  // a click here opens the fold
    std::size_t segment = 0;
  };
  struct Landmark {
    QRectF square;
  };
  std::vector<Bar> bars;
  std::vector<Dot> dots;
  std::vector<Label> labels;
  std::vector<Walk> walks;
  std::vector<Fold> folds;
  std::vector<Landmark> landmarks;
  QSizeF size;
};

// Lays out `diagram` with `font` (its metrics give the width the labels need).
RouteDiagramPicture LayOutRouteDiagram(const RouteDiagram& diagram, const QFont& font);

// Paints `picture` at `scale` onto `painter`, from its top left corner, on a white ground.
void PaintRouteDiagram(QPainter& painter, const RouteDiagramPicture& picture, const QFont& font,
                       double scale = 1);

// The segment whose fold was hit by `point` (in the picture's own pixels at scale 1); -1 for none.
int FoldAt(const RouteDiagramPicture& picture, QPointF point);

// The whole picture as an image at `scale` (device pixels per logical one).
QImage RouteDiagramImage(const RouteDiagramPicture& picture, const QFont& font, double scale = 1);

// Writes the picture to `path` as PNG or SVG; false when it cannot be written.
bool SaveRouteDiagramPng(const RouteDiagramPicture& picture, const QFont& font, const QString& path,
                         double scale = 1);
bool SaveRouteDiagramSvg(const RouteDiagramPicture& picture, const QFont& font, const QString& path,
                         const QString& title);

// Puts a picture's bytes at `path` whole or not at all (platform/file_replacing.h): a failed
// save never leaves a cut file where a whole one was.
bool ReplacePicture(const QString& path, const QByteArray& bytes);

}  // namespace sorvela
