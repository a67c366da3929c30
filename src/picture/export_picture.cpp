// The pictures as file contents, on an offscreen application of their own when there is none.
#include "picture/export_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include "picture/network_map_picture.h"
#include "picture/route_diagram_picture.h"

namespace sorvela {
namespace {

// Text needs a font database, which needs an application; a headless run gets the offscreen
// platform whatever display there is. It lives until the process ends.
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own notes (no XDG_RUNTIME_DIR, say) are no answer of the command line's.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "sorvela-cli";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

std::string Bytes(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return Bytes(bytes);
}

// Paints `paint` on an SVG of `size`, the picture's own pixels.
template <typename Paint>
std::string Svg(QSizeF size, const QString& title, Paint paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setTitle(title);
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  QPainter painter;
  if (!painter.begin(&svg)) {
    return {};
  }
  paint(painter);
  painter.end();
  return Bytes(bytes);
}

}  // namespace

std::string RouteDiagramFile(const RouteDiagram& diagram, PictureFormat format) {
  EnsureApplication();
  const QFont font = PictureFont();
  const RouteDiagramPicture picture = LayOutRouteDiagram(diagram, font);
  if (format == PictureFormat::kPng) {
    return Png(RouteDiagramImage(picture, font, 2));
  }
  return Svg(picture.size, QString::fromUtf8(kRouteDiagramCaption.data()),
             [&](QPainter& painter) { PaintRouteDiagram(painter, picture, font); });
}

std::string NetworkMapFile(const MapDrawing& drawing, const std::vector<MapPoint>& route,
                           PictureFormat format) {
  EnsureApplication();
  const QFont font = PictureFont();
  MapPictureOptions options;
  options.route = route;
  if (format == PictureFormat::kPng) {
    return Png(NetworkMapImage(drawing, font, options));
  }
  const QRectF bounds = MapBounds(drawing);
  return Svg(bounds.size(), QString::fromUtf8(kNetworkMapCaption.data()), [&](QPainter& painter) {
    painter.fillRect(QRectF(QPointF(0, 0), bounds.size()), Qt::white);
    painter.translate(-bounds.topLeft());
    PaintNetworkMap(painter, drawing, font, options);
  });
}

}  // namespace sorvela
