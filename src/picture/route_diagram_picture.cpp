// The route diagram drawn: laying it out, painting it, and writing it as PNG or SVG.
#include "picture/route_diagram_picture.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_replacing.h"

namespace sorvela {
namespace {

// Turns a route diagram into placed shapes, and those into pixels or SVG. LayOutRouteDiagram goes
// through the segments once, moving a Layout's cursor down row by row, and gathers bars, dots,
// labels and fold areas in a RouteDiagramPicture. PaintRouteDiagram draws that picture, and both
// the PNG and the SVG writer go through it. Painting measures nothing, so it must get the font the
// layout was made with, or labels may no longer fit the picture's width.
constexpr double kMargin = 16;
// The strip's centre line comes to x = 28 and the text to x = 52; a large dot reaches 28 + 7.5 =
// 35.5, plus half its pen, so it stays clear of the labels.
constexpr double kStripX = kMargin + 12;
constexpr double kTextX = kStripX + 24;
constexpr double kRow = 26;
constexpr double kSmallDot = 4.5;
constexpr double kLargeDot = 7.5;
constexpr double kBarWidth = 8;
constexpr double kLandmarkSide = 12;
const QColor kCasing(64, 64, 64);
const QColor kWalkColour(96, 96, 96);

QString ToQ(const std::string& text) {
  return PictureText(text);
}

QColor ToQ(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

class Layout {
 public:
  explicit Layout(const QFont& font) : metrics_(font), boldMetrics_(Bold(font)) {}

  // A row of height kRow from the cursor down; returns its middle.
  double Row() {
    const double middle = y_ + kRow / 2;
    y_ += kRow;
    return middle;
  }

  void Label(double middle, const QString& text, bool bold = false) {
    const QFontMetricsF& metrics = bold ? boldMetrics_ : metrics_;
    // Text is drawn from its base line, so this centres it on the row: with ascent 11 and descent
    // 3 the base line goes 4 below the middle, and the text spans 7 either way.
    const double baseline = middle + (metrics.ascent() - metrics.descent()) / 2;
    picture_.labels.push_back({QPointF(kTextX, baseline), text, bold});
    right_ = std::max(right_, kTextX + metrics.horizontalAdvance(text));
  }

  QPointF LandmarkRow(const std::string& name) {
    const double middle = Row();
    picture_.landmarks.push_back({QRectF(kStripX - kLandmarkSide / 2, middle - kLandmarkSide / 2,
                                         kLandmarkSide, kLandmarkSide)});
    Label(middle, ToQ(name), true);
    return {kStripX, middle};
  }

  QPointF StationRow(const DiagramStation& station, const QColor& colour) {
    const double middle = Row();
    picture_.dots.push_back(
        {QPointF(kStripX, middle), station.large ? kLargeDot : kSmallDot, colour});
    Label(middle, ToQ(station.time.empty() ? station.name : station.time + "  " + station.name),
          station.large);
    return {kStripX, middle};
  }

  void Walk(QPointF from, QPointF to) { picture_.walks.push_back({QLineF(from, to)}); }

  RouteDiagramPicture Finish() {
    // y_ began at kMargin, so adding it again leaves the same margin below: one row gives a height
    // of 16 + 26 + 16 = 58.
    picture_.size = QSizeF(std::max(right_, kTextX) + kMargin, y_ + kMargin);
    return std::move(picture_);
  }

  double Top() const { return y_; }
  double Right() const { return right_; }
  RouteDiagramPicture& Picture() { return picture_; }

 private:
  QFontMetricsF metrics_;
  QFontMetricsF boldMetrics_;
  RouteDiagramPicture picture_;
  double y_ = kMargin;
  double right_ = 0;
};

}  // namespace

QString PictureText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& c : shown) {
    // Tab and newline are replaced too, which keeps a name on one line.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      c = QChar(0xFFFD);
    }
  }
  return shown;
}

QFont PictureFont(int pixels) {
  QFont font(kPictureFontFamily);
  font.setPixelSize(pixels);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

RouteDiagramPicture LayOutRouteDiagram(const RouteDiagram& diagram, const QFont& font) {
  Layout layout(font);
  if (diagram.Empty()) {
    layout.Label(layout.Row(), ToQ(std::string(kNoRouteText)));
    return layout.Finish();
  }

  // The end of what came before: a change walk starts there.
  std::optional<QPointF> previous;
  if (!diagram.originLandmark.empty()) {
    previous = layout.LandmarkRow(diagram.originLandmark);
  }
  for (std::size_t k = 0; k < diagram.segments.size(); ++k) {
    const DiagramSegment& segment = diagram.segments[k];
    const QColor colour = ToQ(segment.colour);
    if (previous && k > 0) {
      layout.Label(layout.Row(), ToQ(std::string(kChangeWalkText)));
    }
    const QPointF first = layout.StationRow(segment.stations.front(), colour);
    if (previous) {
      layout.Walk(*previous, first);
    }
    QPointF last = first;
    if (segment.stations.size() >= 2) {
      layout.Label(layout.Row(), ToQ(SegmentLineText(segment) + "  " + SegmentStopsText(segment)));
      if (segment.folded) {
        const double top = layout.Top();
        layout.Label(layout.Row(), ToQ(FoldText(segment.HiddenCount())));
        layout.Picture().folds.push_back(
            {QRectF(kMargin, top, std::max(layout.Right(), kTextX) - kMargin, kRow), k});
      } else {
        for (std::size_t s = 1; s + 1 < segment.stations.size(); ++s) {
          layout.StationRow(segment.stations[s], colour);
        }
      }
      last = layout.StationRow(segment.stations.back(), colour);
      layout.Picture().bars.push_back({QLineF(first, last), colour, segment.pattern});
    }
    previous = last;
  }
  if (!diagram.destLandmark.empty()) {
    const QPointF square = layout.LandmarkRow(diagram.destLandmark);
    layout.Walk(*previous, square);
  }
  return layout.Finish();
}

namespace {

// A patterned bar leaves gaps through which its dark casing shows.
QPen BarPen(const RouteDiagramPicture::Bar& bar) {
  QPen pen(bar.colour, kBarWidth, Qt::SolidLine, Qt::RoundCap);
  switch (bar.pattern) {
    case LinePattern::kSolid:
      break;
    case LinePattern::kDashed:
      pen.setCapStyle(Qt::FlatCap);
      pen.setDashPattern({2.0, 0.75});  // in pen widths
      break;
    case LinePattern::kDotted:
      pen.setCapStyle(Qt::FlatCap);
      pen.setDashPattern({0.75, 0.75});
      break;
  }
  return pen;
}

}  // namespace

void PaintRouteDiagram(QPainter& painter, const RouteDiagramPicture& picture, const QFont& font,
                       double scale) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  painter.fillRect(QRectF(QPointF(0, 0), picture.size), Qt::white);

  QPen walkPen(kWalkColour, 2, Qt::DashLine, Qt::RoundCap);
  painter.setPen(walkPen);
  for (const auto& walk : picture.walks) {
    painter.drawLine(walk.line);
  }
  // A dark casing keeps the light colours of the palette visible on white.
  for (const auto& bar : picture.bars) {
    painter.setPen(QPen(kCasing, kBarWidth + 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(bar.line);
    painter.setPen(BarPen(bar));
    painter.drawLine(bar.line);
  }
  for (const auto& dot : picture.dots) {
    const bool large = dot.radius > kSmallDot;
    painter.setPen(QPen(large ? kCasing : dot.colour.darker(130), large ? 3 : 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(dot.centre, dot.radius, dot.radius);
  }
  painter.setPen(QPen(kCasing, 1));
  painter.setBrush(kCasing);
  for (const auto& landmark : picture.landmarks) {
    painter.drawRect(landmark.square);
  }
  painter.setPen(Qt::black);
  const QFont bold = Bold(font);
  for (const auto& label : picture.labels) {
    painter.setFont(label.bold ? bold : font);
    painter.drawText(label.at, label.text);
  }
  painter.restore();
}

int FoldAt(const RouteDiagramPicture& picture, QPointF point) {
  for (const auto& fold : picture.folds) {
    if (fold.area.contains(point)) {
      // The result indexes the diagram's segments, not the picture's folds.
      return static_cast<int>(fold.segment);
    }
  }
  return -1;
}

QImage RouteDiagramImage(const RouteDiagramPicture& picture, const QFont& font, double scale) {
  // Rounded to whole pixels, 200.4 wide at scale 2 becoming 401; at least 1 by 1, because a
  // painter cannot work on a null image.
  const QSize pixels = (picture.size * scale).toSize().expandedTo(QSize(1, 1));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are uninitialised, and after rounding up the painter's own white ground
  // may cover the last column or row only in part.
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintRouteDiagram(painter, picture, font, scale);
  painter.end();
  return image;
}

bool SaveRouteDiagramPng(const RouteDiagramPicture& picture, const QFont& font, const QString& path,
                         double scale) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  return buffer.open(QIODevice::WriteOnly) &&
         RouteDiagramImage(picture, font, scale).save(&buffer, "PNG") &&
         ReplacePicture(path, bytes);
}

bool SaveRouteDiagramSvg(const RouteDiagramPicture& picture, const QFont& font, const QString& path,
                         const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setTitle(title);
  svg.setSize(picture.size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), picture.size));
  QPainter painter;
  if (!painter.begin(&svg)) {
    return false;
  }
  PaintRouteDiagram(painter, picture, font);
  return painter.end() && ReplacePicture(path, bytes);
}

bool ReplacePicture(const QString& path, const QByteArray& bytes) {
  std::string why;
  return ReplaceFile(QFile::encodeName(path).toStdString(),
                     std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     why);
}

}  // namespace sorvela
