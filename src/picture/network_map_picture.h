// The network map drawn with Qt's painter: the style every part is drawn in, the whole map as
// one picture (for export), PNG and SVG.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "map/map_drawing.h"

class QPainter;

namespace sorvela {

inline QPointF ToQPoint(MapPoint at) {
  return {at.x, at.y};
}

// The map's style, shared by the window's items and the exported picture.
inline constexpr double kMapLineWidth = 2.5;
inline constexpr double kRouteWidth = 9;
inline constexpr double kMapFontPixels = 6;  // in the map's points, at zoom 1
// Names are shown once a station's dot is this large on the screen (zoom times its radius).
inline constexpr double kNamesFromDotPixels = 5;
// Interchanges and line ends, where the names were placed clear of each other, are named from
// the map's first zoom: once their names are this many pixels high.
inline constexpr double kFirstNamesFromFontPixels = 5;
QPen MapLinePen(Rgb colour);
QPen StationPen();
QPen RingPen();
QPen LandmarkLinkPen();
QPen RoutePen();
QColor LandmarkColour();
QPainterPath Polyline(const std::vector<MapPoint>& points);
QRectF LandmarkSquare(MapPoint at);

struct MapPictureOptions {
  bool names = true;
  std::vector<MapPoint> route;  // drawn under the lines, wide, when given
};

// Paints the whole map in its own coordinates (the caller sets the transform).
void PaintNetworkMap(QPainter& painter, const MapDrawing& drawing, const QFont& font,
                     const MapPictureOptions& options);

// The map's size in its points, and the scale a picture of it is written at: twice its points,
// less for a large map so that neither side exceeds kMostPictureSide pixels.
inline constexpr int kMostPictureSide = 8000;
QRectF MapBounds(const MapDrawing& drawing);
double PictureScale(const MapDrawing& drawing);

QImage NetworkMapImage(const MapDrawing& drawing, const QFont& font,
                       const MapPictureOptions& options);
bool SaveNetworkMapPng(const MapDrawing& drawing, const QFont& font,
                       const MapPictureOptions& options, const QString& path);
bool SaveNetworkMapSvg(const MapDrawing& drawing, const QFont& font,
                       const MapPictureOptions& options, const QString& path, const QString& title);

}  // namespace sorvela
