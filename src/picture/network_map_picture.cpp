// The network map drawn: its style, the whole map painted, written as PNG or SVG.
#include "picture/network_map_picture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "picture/route_diagram_picture.h"

namespace sorvela {
namespace {

// Paints a finished map drawing and renders it as an image, a PNG or an SVG. The small functions
// supply pens, colours and shapes, and PaintNetworkMap applies them layer by layer in the map's
// own coordinates. Whoever calls it shifts the painter by the corner of MapBounds first, and the
// image is scaled by PictureScale as well, so one painting routine serves each output.
const QColor kInk(48, 48, 48);

QColor ToQ(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

QPen MapLinePen(Rgb colour) {
  QPen pen(ToQ(colour), kMapLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  // The width counts in map units and grows with the painter's scale: at scale 2 a line is twice
  // as wide in pixels.
  pen.setCosmetic(false);
  return pen;
}

QPen StationPen() {
  return QPen(kInk, 1);
}

QPen RingPen() {
  return QPen(kInk, 1.5);
}

QPen LandmarkLinkPen() {
  return QPen(QColor(128, 128, 128), 0.8, Qt::DashLine);
}

QPen RoutePen() {
  // An alpha of 110 out of 255 lets what lies beneath show through.
  return QPen(QColor(255, 0, 0, 110), kRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QColor LandmarkColour() {
  return QColor(96, 96, 96);
}

QPainterPath Polyline(const std::vector<MapPoint>& points) {
  QPainterPath path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The first point only moves the pen, so n points give n - 1 segments and an empty list gives
    // an empty path.
    if (i == 0) {
      path.moveTo(ToQPoint(points[i]));
    } else {
      path.lineTo(ToQPoint(points[i]));
    }
  }
  return path;
}

QRectF LandmarkSquare(MapPoint at) {
  // Centred on the point: with a side of 8, a landmark at (10, 10) has its corner at (6, 6).
  return {at.x - kLandmarkSide / 2, at.y - kLandmarkSide / 2, kLandmarkSide, kLandmarkSide};
}

void PaintNetworkMap(QPainter& painter, const MapDrawing& drawing, const QFont& font,
                     const MapPictureOptions& options) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  if (options.route.size() >= 2) {
    painter.setPen(RoutePen());
    painter.drawPath(Polyline(options.route));
  }
  painter.setPen(LandmarkLinkPen());
  for (const auto& landmark : drawing.landmarks) {
    for (const MapPoint& served : landmark.served) {
      painter.drawLine(ToQPoint(landmark.at), ToQPoint(served));
    }
  }
  for (const auto& line : drawing.lines) {
    painter.setPen(MapLinePen(line.colour));
    painter.drawPath(Polyline(StrokeOf(line)));
  }
  painter.setPen(RingPen());
  painter.setBrush(Qt::white);
  for (const auto& ring : drawing.rings) {
    painter.drawEllipse(ToQPoint(ring.centre), ring.radius, ring.radius);
  }
  painter.setPen(StationPen());
  for (const auto& station : drawing.stations) {
    painter.drawEllipse(ToQPoint(station.at), kStationRadius, kStationRadius);
  }
  painter.setPen(StationPen());
  painter.setBrush(LandmarkColour());
  for (const auto& landmark : drawing.landmarks) {
    painter.drawRect(LandmarkSquare(landmark.at));
  }
  if (options.names) {
    QFont small = font;
    small.setPixelSize(static_cast<int>(kMapFontPixels));
    painter.setFont(small);
    painter.setPen(Qt::black);
    for (const auto& station : drawing.stations) {
      if (!station.named || (drawing.labelsPlaced && !station.labelAt)) {
        continue;
      }
      const QPointF at = station.labelAt
                             ? ToQPoint(*station.labelAt) + QPointF(0, kMapFontPixels * 0.85)
                             : ToQPoint(station.at) + QPointF(kStationRadius + 1, -kStationRadius);
      painter.drawText(at, PictureText(station.name));
    }
    small.setBold(true);
    painter.setFont(small);
    for (const auto& landmark : drawing.landmarks) {
      painter.drawText(ToQPoint(landmark.at) + QPointF(kLandmarkSide / 2 + 1, kLandmarkSide / 2),
                       PictureText(landmark.name));
    }
  }
  painter.restore();
}

QRectF MapBounds(const MapDrawing& drawing) {
  // Room on the right for the names of the stations at the edge.
  return QRectF(QPointF(drawing.least.x, drawing.least.y),
                QPointF(drawing.most.x + 60, drawing.most.y));
}

double PictureScale(const MapDrawing& drawing) {
  const QRectF bounds = MapBounds(drawing);
  const double side = std::max({bounds.width(), bounds.height(), 1.0});
  // Twice the map's size, unless its longer side would then exceed kMostPictureSide; in that case
  // the longer side comes to just that many pixels.
  return std::min(2.0, kMostPictureSide / side);
}

QImage NetworkMapImage(const MapDrawing& drawing, const QFont& font,
                       const MapPictureOptions& options) {
  const QRectF bounds = MapBounds(drawing);
  const double scale = PictureScale(drawing);
  // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
  QImage image((bounds.size() * scale).toSize().expandedTo(QSize(1, 1)),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels until it is filled.
  image.fill(Qt::white);
  QPainter painter(&image);
  // Scaling comes first so that the shift counts in map units. With the corner at (-20, -10) and
  // scale 2, the map's origin lands on pixel (40, 20).
  painter.scale(scale, scale);
  painter.translate(-bounds.topLeft());
  PaintNetworkMap(painter, drawing, font, options);
  painter.end();
  return image;
}

bool SaveNetworkMapPng(const MapDrawing& drawing, const QFont& font,
                       const MapPictureOptions& options, const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  return buffer.open(QIODevice::WriteOnly) &&
         NetworkMapImage(drawing, font, options).save(&buffer, "PNG") &&
         ReplacePicture(path, bytes);
}

bool SaveNetworkMapSvg(const MapDrawing& drawing, const QFont& font,
                       const MapPictureOptions& options, const QString& path,
                       const QString& title) {
  const QRectF bounds = MapBounds(drawing);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setTitle(title);
  svg.setSize(bounds.size().toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), bounds.size()));
  QPainter painter;
  if (!painter.begin(&svg)) {
    return false;
  }
  painter.fillRect(QRectF(QPointF(0, 0), bounds.size()), Qt::white);
  painter.translate(-bounds.topLeft());
  PaintNetworkMap(painter, drawing, font, options);
  return painter.end() && ReplacePicture(path, bytes);
}

}  // namespace sorvela
