// The network map window "路線図": layout in a child process, our own items, zoom,
// pan, find, the shown route, and picking a station as origin or destination.
#include "ui/windows/network_map_window.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/pickers/endpoint_picking.h"
#include "core/pickers/place_resolver.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "map/label_placement.h"
#include "map/layout_cache.h"
#include "picture/network_map_picture.h"
#include "picture/route_diagram_picture.h"
#include "ui/toolkit/controls.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {
namespace {

// Draws the network as a scene to zoom and pan, in which stations can be found and picked.
// StartLayout prepares a request on the user-interface thread and has the positions computed on
// another; LaidOut takes them, starts over if the network or operator has changed since, and
// otherwise makes map_ and builds the scene from it. Methods that need a map return early while
// map_ is empty. The scene owns its items, so the pointers to the route and the found mark must be
// reset whenever it is cleared. Station items carry their index in the drawing, which ties a click
// to the station commands.
constexpr int kStationKind = QGraphicsItem::UserType + 1;
constexpr double kWheelStep = 1.2;
constexpr int kBarHeight = 24;

QString ToQ(std::string_view text) {
  return PictureText(text);
}

// How large one map point is on the screen, from the painter's transform.
double ZoomOf(const QStyleOptionGraphicsItem* option, QPainter* painter) {
  return option->levelOfDetailFromTransform(painter->worldTransform());
}

class LineItem : public QGraphicsItem {
 public:
  explicit LineItem(const MapDrawing::Line& line)
      : path_(Polyline(StrokeOf(line))), pen_(MapLinePen(line.colour)) {
    setToolTip(ToQ(line.name));
  }
  QRectF boundingRect() const override {
    return path_.boundingRect().adjusted(-kMapLineWidth, -kMapLineWidth, kMapLineWidth,
                                         kMapLineWidth);
  }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->setPen(pen_);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path_);
  }

 private:
  QPainterPath path_;
  QPen pen_;
};

class RouteItem : public QGraphicsItem {
 public:
  explicit RouteItem(const std::vector<MapPoint>& points) : path_(Polyline(points)) {}
  QRectF boundingRect() const override {
    return path_.boundingRect().adjusted(-kRouteWidth, -kRouteWidth, kRouteWidth, kRouteWidth);
  }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->setPen(RoutePen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path_);
  }

 private:
  QPainterPath path_;
};

class RingItem : public QGraphicsItem {
 public:
  explicit RingItem(const MapDrawing::Ring& ring) : ring_(ring) {}
  QRectF boundingRect() const override {
    // The extra 1 makes room for the outline: a radius of 6 gives a rectangle of 14 by 14.
    const double r = ring_.radius + 1;
    return {ring_.centre.x - r, ring_.centre.y - r, 2 * r, 2 * r};
  }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->setPen(RingPen());
    painter->setBrush(Qt::white);
    painter->drawEllipse(ToQPoint(ring_.centre), ring_.radius, ring_.radius);
  }

 private:
  MapDrawing::Ring ring_;
};

// A station's dot, and its name once the map is zoomed in far enough to read it: where the
// names were placed clear of each other (the schematic map), there, and an interchange's or a
// line end's from the first zoom; else right of the dot.
class StationItem : public QGraphicsItem {
 public:
  StationItem(const MapDrawing::Station& station, bool labelsPlaced, bool namedFirst, int index,
              const QFont& font)
      : at_(ToQPoint(station.at)),
        name_(ToQ(station.name)),
        named_(station.named && (!labelsPlaced || station.labelAt)),
        namedFirst_(labelsPlaced && namedFirst),
        textAt_(station.labelAt ? ToQPoint(*station.labelAt) + QPointF(0, kMapFontPixels * 0.85)
                                : at_ + QPointF(kStationRadius + 1, -kStationRadius)),
        index_(index),
        font_(font) {
    setToolTip(name_);
  }
  int type() const override { return kStationKind; }
  int Index() const { return index_; }
  QRectF boundingRect() const override {
    const QRectF dot(at_.x() - kStationRadius - 1, at_.y() - kStationRadius - 1,
                     kStationRadius * 2 + 2, kStationRadius * 2 + 2);
    // The name's room, whether drawn or not.
    const QRectF name(textAt_.x() - 1, textAt_.y() - kMapFontPixels - 1,
                      kMapFontPixels * static_cast<double>(name_.size() + 1), kMapFontPixels + 3);
    return dot.united(name);
  }
  QPainterPath shape() const override {
    QPainterPath dot;
    dot.addEllipse(at_, kStationRadius + 1, kStationRadius + 1);
    return dot;
  }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
    painter->setPen(StationPen());
    painter->setBrush(Qt::white);
    painter->drawEllipse(at_, kStationRadius, kStationRadius);
    if (named_ && NameShownAt(ZoomOf(option, painter))) {
      painter->setFont(font_);
      painter->setPen(Qt::black);
      painter->drawText(textAt_, name_);
    }
  }

 private:
  bool NameShownAt(double zoom) const {
    return zoom * kStationRadius >= kNamesFromDotPixels ||
           (namedFirst_ && zoom * kMapFontPixels >= kFirstNamesFromFontPixels);
  }

  QPointF at_;
  QString name_;
  bool named_;
  bool namedFirst_;
  QPointF textAt_;
  int index_;
  const QFont& font_;
};

class LandmarkItem : public QGraphicsItem {
 public:
  LandmarkItem(const MapDrawing::Landmark& landmark, const QFont& font)
      : landmark_(landmark), name_(ToQ(landmark.name)), font_(font) {
    setToolTip(name_);
  }
  QRectF boundingRect() const override {
    QRectF area = LandmarkSquare(landmark_.at);
    area.setRight(area.right() + 1 + kMapFontPixels * static_cast<double>(name_.size() + 1));
    for (const MapPoint& served : landmark_.served) {
      // The size of 1 by 1 matters: united ignores a null rectangle, so a bare point would not
      // widen the area, and the link to that station would run outside the item's bounds.
      area = area.united(QRectF(ToQPoint(served), QSizeF(1, 1)));
    }
    return area.adjusted(-1, -1, 1, 1);
  }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    // The links are drawn first, so that the square covers the ends that meet at its centre.
    painter->setPen(LandmarkLinkPen());
    for (const MapPoint& served : landmark_.served) {
      painter->drawLine(ToQPoint(landmark_.at), ToQPoint(served));
    }
    painter->setPen(StationPen());
    painter->setBrush(LandmarkColour());
    painter->drawRect(LandmarkSquare(landmark_.at));
    QFont bold = font_;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(Qt::black);
    painter->drawText(ToQPoint(landmark_.at) + QPointF(kLandmarkSide / 2 + 1, kLandmarkSide / 2),
                      name_);
  }

 private:
  MapDrawing::Landmark landmark_;
  QString name_;
  const QFont& font_;
};

// The item that marks the station last found.
class FoundItem : public QGraphicsItem {
 public:
  explicit FoundItem(MapPoint at) : at_(ToQPoint(at)) {}
  // A circle of radius 8 with a pen 2 wide reaches 9 from its centre, hence 18 by 18.
  QRectF boundingRect() const override { return {at_ - QPointF(9, 9), QSizeF(18, 18)}; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->setPen(QPen(QColor(0, 0, 255), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(at_, 8, 8);
  }

 private:
  QPointF at_;
};

const QFont& MapFont() {
  // Made at the first call, not at program start, because a QFont needs the application object. It
  // then stays for the items that refer to it.
  static const QFont font = [] {
    QFont small = PictureFont(static_cast<int>(kMapFontPixels));
    return small;
  }();
  return font;
}

// The station nearest to station `from` in the direction `towards` (a unit step on the map,
// whose y grows downwards), preferring those within 45 degrees of it; -1 for none that way.
int NeighbourTowards(const MapDrawing& drawing, int from, MapPoint towards) {
  const MapPoint origin = drawing.stations[static_cast<std::size_t>(from)].at;
  int best = -1;
  bool bestInCone = false;
  double bestDistance = 0;
  for (std::size_t i = 0; i < drawing.stations.size(); ++i) {
    const MapPoint at = drawing.stations[i].at;
    const double dx = at.x - origin.x;
    const double dy = at.y - origin.y;
    const double ahead = dx * towards.x + dy * towards.y;
    if (static_cast<int>(i) == from || ahead <= 0) {
      continue;
    }
    const bool inCone = std::abs(dx * towards.y - dy * towards.x) <= ahead;
    const double distance = dx * dx + dy * dy;
    if (best < 0 || (inCone && !bestInCone) || (inCone == bestInCone && distance < bestDistance)) {
      best = static_cast<int>(i);
      bestInCone = inCone;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

MapView::MapView(QGraphicsScene* scene, NetworkMapWindow& window)
    : QGraphicsView(scene), window_(window) {
  setDragMode(QGraphicsView::ScrollHandDrag);
  // The map point under the mouse keeps its place while the wheel zooms.
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHint(QPainter::Antialiasing);
  setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
  setBackgroundBrush(Qt::white);
}

void MapView::wheelEvent(QWheelEvent* event) {
  // One notch of a common wheel is 120 units. A delta of 240 makes 2 steps and a factor of 1.44,
  // -120 divides by 1.2, and devices with finer steps give fractions.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) {
    const double factor = std::pow(kWheelStep, steps);
    scale(factor, factor);
  }
  event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      window_.Zoom(kWheelStep);
      return;
    case Qt::Key_Minus:
      window_.Zoom(1 / kWheelStep);
      return;
    case Qt::Key_0:
      window_.FitAll();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // From the station found to its neighbour that way; with none found, the keys scroll.
      if (event->modifiers() == Qt::NoModifier && window_.StepToNeighbour(event->key())) {
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (window_.FoundStation() >= 0) {
        window_.OfferFoundStation();
        return;
      }
      break;
    default:
      break;
  }
  // Typing a name searches for it.
  if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    QWidget* find = window_.findChild<QLineEdit*>();
    if (find != nullptr) {
      find->setFocus();
      QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
      QCoreApplication::sendEvent(find, &copy);
      return;
    }
  }
  QGraphicsView::keyPressEvent(event);
}

void MapView::mousePressEvent(QMouseEvent* event) {
  pressedAt_ = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class ends its hand drag first, since the menu opened below runs an event loop of its
  // own.
  QGraphicsView::mouseReleaseEvent(event);
  // A click, not the end of a drag.
  const QPoint at = event->position().toPoint();
  // Allows for a slight shake of the hand: a press at (100, 100) released at (102, 101) is 3 away
  // and still a click, while (102, 102) is 4 away and counts as a drag.
  if (event->button() == Qt::LeftButton && (at - pressedAt_).manhattanLength() < 4) {
    const int station = window_.StationAt(at);
    if (station >= 0) {
      window_.OfferStation(station, event->globalPosition().toPoint());
    }
  }
}

NetworkMapWindow::NetworkMapWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kNetworkMapCaption,
          .clientArea = {4800, 600, 10800, 8400},
          .background = kLightGrey,
          .minimiseButton = true,
          .maximiseButton = true,
          .sizable = true});
  scene_ = new QGraphicsScene(this);
  view_ = new MapView(scene_, *this);
  view_->setParent(this);
  status_ = new QLabel(this);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 0);  // Graphviz tells no progress: a busy bar
  cancel_ = new QPushButton(ToQ(kMapCancelText), this);
  find_ = new QLineEdit(this);
  find_->setPlaceholderText(ToQ(kMapFindPlaceholder));
  connect(cancel_, &QPushButton::clicked, this, &NetworkMapWindow::CancelLayout);
  connect(find_, &QLineEdit::textEdited, this,
          [this](const QString& text) { FindStation(text.toStdString()); });
  connect(find_, &QLineEdit::returnPressed, this,
          [this] { FindStation(find_->text().toStdString()); });
  openMenu = [](QMenu& menu, QPoint at) { return menu.exec(at); };
  view_->setAccessibleName(windowTitle());
  view_->viewport()->setAccessibleName(windowTitle());
  find_->setAccessibleName(ToQ(kMapFindPlaceholder));
  AddCommands(forms, *this, CommandPlace::kNetworkMap);
  Place();
  StartLayout();
}

// The layout's child, if one still runs, ends with layout_.
NetworkMapWindow::~NetworkMapWindow() = default;

void NetworkMapWindow::resizeEvent(QResizeEvent* event) {
  FormWindow::resizeEvent(event);
  Place();
}

void NetworkMapWindow::Place() {
  const int bar = kBarHeight;
  const int w = width();
  const int h = height();
  view_->setGeometry(0, 0, w, h - bar);
  find_->setGeometry(4, h - bar + 2, 160, bar - 4);
  // What is left between the find field and the busy bar: a window 720 wide leaves 310. Below 410
  // the result would be negative, so it stops at 0.
  status_->setGeometry(170, h - bar + 2, std::max(0, w - 170 - 240), bar - 4);
  progress_->setGeometry(w - 236, h - bar + 4, 160, bar - 8);
  cancel_->setGeometry(w - 72, h - bar + 2, 68, bar - 4);
}

void NetworkMapWindow::SetStatus(std::string_view text, bool busy) {
  statusText_ = std::string(text);
  status_->setText(ToQ(text));
  progress_->setVisible(busy);
  cancel_->setVisible(busy);
}

std::string NetworkMapWindow::StatusText() const {
  return statusText_;
}

bool NetworkMapWindow::Stale() const {
  return !request_ || !StillFor(*request_, program_.network, operator_);
}

bool NetworkMapWindow::LayingOut() const {
  return layout_.Running();
}

void NetworkMapWindow::StartLayout() {
  fellBack_ = false;
  StartLayoutIn(style_);
}

void NetworkMapWindow::StartLayoutIn(MapStyle style) {
  if (LayingOut()) {
    return;
  }
  auto request = std::make_shared<const MapRequest>(PrepareMap(program_.network, operator_, style));
  request_ = request;
  if (request->graph.places.empty()) {
    map_.reset();
    scene_->clear();
    routeItem_ = foundItem_ = nullptr;
    SetStatus(kMapEmptyText, false);
    return;
  }
  if (const std::optional<MapPositions> cached = CachedPositions(*request)) {
    ShowPositions(*cached);
    return;
  }
  SetStatus(kMapLayingOutText, true);
  layout_.Start(request, [this](LayoutOutcome outcome) { LaidOut(std::move(outcome)); });
}

void NetworkMapWindow::ShowOperator(const std::string& operatorName) {
  operator_ = operatorName;
  // Must come before StartLayout, which returns at once while a layout is running.
  CancelLayout();
  map_.reset();
  StartLayout();
}

void NetworkMapWindow::ShowStyle(MapStyle style) {
  style_ = style;
  CancelLayout();
  map_.reset();
  StartLayout();
}

void NetworkMapWindow::SwitchStyle() {
  ShowStyle(style_ == MapStyle::kSchematic ? MapStyle::kForce : MapStyle::kSchematic);
}

void NetworkMapWindow::ChooseOperator() {
  QMenu menu(this);
  menu.addAction(ToQ(kMapWholeNetworkText));
  for (const std::string& name : Operators(program_.network)) {
    menu.addAction(ToQ(name));
  }
  QAction* chosen = openMenu(menu, mapToGlobal(rect().center()));
  if (chosen == nullptr) {
    return;
  }
  const std::string name = chosen->text().toStdString();
  // The entry for the whole network is recognised by its text and passed on as an empty name.
  ShowOperator(name == kMapWholeNetworkText ? std::string() : name);
}

void NetworkMapWindow::CancelLayout() {
  if (!LayingOut()) {
    return;
  }
  layout_.Cancel();
  SetStatus(kMapCancelledText, false);
}

void NetworkMapWindow::LaidOut(LayoutOutcome outcome) {
  // Another set may have been loaded meanwhile: then this layout is not of it.
  if (Stale()) {
    StartLayout();
    return;
  }
  const bool schematic = request_->style == MapStyle::kSchematic;
  if (schematic &&
      (outcome.failure == LayoutFailure::kFailed || outcome.failure == LayoutFailure::kBroken)) {
    // A map of every station is better than none; the next layout tries the schematic again.
    fellBack_ = true;
    StartLayoutIn(MapStyle::kForce);
    return;
  }
  switch (outcome.failure) {
    case LayoutFailure::kNone:
      ShowPositions(*outcome.positions);
      return;
    case LayoutFailure::kFailed:
      SetStatus(kMapFailedText, false);
      return;
    case LayoutFailure::kNotStarted:
      SetStatus(kMapLayoutNotStartedText, false);
      return;
    case LayoutFailure::kBroken:
      SetStatus(kMapLayoutBrokenText, false);
      return;
  }
}

void NetworkMapWindow::ShowPositions(const MapPositions& positions) {
  map_ = FinishMap(program_.network, *request_, positions);
  BuildScene();
  SetStatus(fellBack_ ? kMapSchematicFallbackText : operator_, false);
  if (const Form5* route = forms_.Form5.Loaded()) {
    ShowRoute(StopsOf(route->diagram));
  }
}

void NetworkMapWindow::BuildScene() {
  scene_->clear();
  routeItem_ = foundItem_ = nullptr;
  found_ = -1;
  const MapDrawing& drawing = map_->drawing;
  for (const auto& landmark : drawing.landmarks) {
    scene_->addItem(new LandmarkItem(landmark, MapFont()));
  }
  for (const auto& line : drawing.lines) {
    scene_->addItem(new LineItem(line));
  }
  for (const auto& ring : drawing.rings) {
    scene_->addItem(new RingItem(ring));
  }
  const std::vector<bool> namedFirst = NamedFirst(program_.network, drawing);
  for (std::size_t i = 0; i < drawing.stations.size(); ++i) {
    scene_->addItem(new StationItem(drawing.stations[i], drawing.labelsPlaced, namedFirst[i],
                                    static_cast<int>(i), MapFont()));
  }
  const QRectF bounds = MapBounds(drawing);
  scene_->setSceneRect(bounds.adjusted(-50, -50, 50, 50));
  FitAll();
}

void NetworkMapWindow::Zoom(double factor) {
  view_->scale(factor, factor);
}

double NetworkMapWindow::ZoomLevel() const {
  // The horizontal scale is enough, as this code scales both axes alike and does not rotate the
  // view.
  return view_->transform().m11();
}

void NetworkMapWindow::FitAll() {
  if (map_) {
    view_->fitInView(MapBounds(map_->drawing), Qt::KeepAspectRatio);
  }
}

bool NetworkMapWindow::NamesShown() const {
  return ZoomLevel() * kStationRadius >= kNamesFromDotPixels;
}

bool NetworkMapWindow::FindStation(std::string_view text) {
  if (!map_ || text.empty()) {
    return false;
  }
  const auto& stations = map_->drawing.stations;
  const int count = static_cast<int>(stations.size());
  auto search = [&](bool prefix) {
    for (int step = 1; step <= count; ++step) {
      const int i = (std::max(found_, -1) + step) % count;
      const std::string& name = stations[static_cast<std::size_t>(i)].name;
      if (prefix ? name.starts_with(text) : name.find(text) != std::string::npos) {
        return i;
      }
    }
    return -1;
  };
  int hit = search(true);
  if (hit < 0) {
    hit = search(false);
  }
  if (hit < 0) {
    SetStatus(kMapNotFoundText, false);
    return false;
  }
  MarkFound(hit);
  return true;
}

bool NetworkMapWindow::StepToNeighbour(int key) {
  if (!map_ || found_ < 0) {
    return false;
  }
  const MapPoint towards = key == Qt::Key_Left    ? MapPoint{-1, 0}
                           : key == Qt::Key_Right ? MapPoint{1, 0}
                           : key == Qt::Key_Up    ? MapPoint{0, -1}
                                                  : MapPoint{0, 1};
  const int next = NeighbourTowards(map_->drawing, found_, towards);
  if (next >= 0) {
    MarkFound(next);
  }
  return true;  // at the edge of the map the found station stays
}

void NetworkMapWindow::OfferFoundStation() {
  if (!map_ || found_ < 0) {
    return;
  }
  const MapDrawing::Station& station = map_->drawing.stations[static_cast<std::size_t>(found_)];
  const QPoint at = view_->mapFromScene(ToQPoint(station.at));
  OfferStation(found_, view_->viewport()->mapToGlobal(at));
}

void NetworkMapWindow::MarkFound(int index) {
  const auto& stations = map_->drawing.stations;
  found_ = index;
  const MapDrawing::Station& station = stations[static_cast<std::size_t>(index)];
  delete foundItem_;
  foundItem_ = new FoundItem(station.at);
  scene_->addItem(foundItem_);
  // Close enough to read the names around it.
  if (!NamesShown()) {
    const double wanted = kNamesFromDotPixels / kStationRadius * 1.5;
    Zoom(wanted / ZoomLevel());
  }
  view_->centerOn(ToQPoint(station.at));
  const std::string text =
      StationText(program_.network, station.line, station.station, TextLength::kShown);
  SetStatus(text, false);
  // A reader hears the station found in the box typed in, or in the map the keys move on.
  find_->setAccessibleDescription(ToQ(text));
  view_->setAccessibleDescription(ToQ(text));
}

void NetworkMapWindow::ShowRoute(const std::vector<std::pair<int16_t, int16_t>>& stops) {
  delete routeItem_;
  routeItem_ = nullptr;
  route_.clear();
  // Without a map the stops are not kept; LaidOut fetches them from Form5 once there is one.
  if (!map_) {
    return;
  }
  route_ = RouteOnMap(map_->geometry, stops);
  // A line needs two points. A shorter route draws nothing, though route_ keeps it for SaveImage.
  if (route_.size() >= 2) {
    routeItem_ = new RouteItem(route_);
    routeItem_->setZValue(-1);  // under the lines
    scene_->addItem(routeItem_);
  }
}

std::vector<std::string> NetworkMapWindow::StationCommandTexts() const {
  // "via" joins these once a search takes conditions.
  return {std::string(kMapSetOriginText), std::string(kMapSetDestinationText)};
}

bool NetworkMapWindow::RunStationCommand(int index, std::string_view text) {
  if (!map_ || index < 0 || index >= static_cast<int>(map_->drawing.stations.size())) {
    return false;
  }
  const MapDrawing::Station& station = map_->drawing.stations[static_cast<std::size_t>(index)];
  Endpoint endpoint;
  if (text == kMapSetOriginText) {
    endpoint = Endpoint::kOrigin;
  } else if (text == kMapSetDestinationText) {
    endpoint = Endpoint::kDestination;
  } else {
    return false;
  }
  // As a click on the endpoint's label in the origin/destination window and a pick in the
  // station picker do it.
  Form4& endpoints = forms_.Form4.Show();
  endpoints.ApplyFrameColours(ClickEndpointLabel(program_.endpoints, endpoint));
  ShowPickInForm4(forms_, PickStationsPlace(program_.endpoints, program_.network, station.line,
                                            station.station));
  return true;
}

int NetworkMapWindow::StationAt(QPoint viewPoint) const {
  // The view lists the topmost item first, so of two overlapping dots the one drawn last is taken.
  // Items of other kinds, such as the found mark, are passed over.
  for (QGraphicsItem* item : view_->items(viewPoint)) {
    if (item->type() == kStationKind) {
      return static_cast<StationItem*>(item)->Index();
    }
  }
  return -1;
}

// The index must come from StationAt on the present map, because the menu's heading uses it
// directly.
void NetworkMapWindow::OfferStation(int index, QPoint globalPos) {
  if (!map_) {
    return;
  }
  QMenu menu(this);
  menu.addSection(ToQ(map_->drawing.stations[static_cast<std::size_t>(index)].name));
  for (const std::string& text : StationCommandTexts()) {
    menu.addAction(ToQ(text));
  }
  if (QAction* chosen = openMenu(menu, globalPos)) {
    RunStationCommand(index, chosen->text().toStdString());
  }
}

void NetworkMapWindow::SaveImage() {
  if (!map_) {
    return;
  }
  QString path = chooseSavePath ? chooseSavePath()
                                : QFileDialog::getSaveFileName(
                                      this, windowTitle(), QStringLiteral("路線図.png"),
                                      QStringLiteral("PNG (*.png);;SVG (*.svg)"));
  if (path.isEmpty()) {
    return;
  }
  MapPictureOptions options;
  options.route = route_;
  const bool svg = path.endsWith(".svg", Qt::CaseInsensitive);
  // The ending decides the format, in either case of letters: "map.SVG" is saved as SVG, while
  // "map" becomes "map.png" and "map.jpg" becomes "map.jpg.png".
  if (!svg && !path.endsWith(".png", Qt::CaseInsensitive)) {
    path += QStringLiteral(".png");
  }
  const bool saved =
      svg ? SaveNetworkMapSvg(map_->drawing, PictureFont(), options, path, windowTitle())
          : SaveNetworkMapPng(map_->drawing, PictureFont(), options, path);
  if (!saved) {
    forms_.messageBox(std::string(kPictureNotSavedText) + path.toStdString(), kErrorCaption);
  }
}

void OpenNetworkMap(Forms& forms) {
  NetworkMapWindow& window = forms.NetworkMap.Show();
  // Reopened after a cancel, or on another set: lay out again.
  if (!window.LayingOut() && (window.Map() == nullptr || window.Stale())) {
    window.StartLayout();
  }
}

void NetworkMapFollows(Forms& forms, const std::vector<std::pair<int16_t, int16_t>>& stops) {
  // Follows only a map that is already loaded and opens none. One opened later takes the route
  // from Form5 when its layout is done.
  if (NetworkMapWindow* window = forms.NetworkMap.Loaded()) {
    window->ShowRoute(stops);
  }
}

std::vector<std::pair<int16_t, int16_t>> StopsOf(const RouteDiagram& diagram) {
  std::vector<std::pair<int16_t, int16_t>> stops;
  // Joins the segments in their order and drops no repeats, so a stop listed in two segments
  // appears twice.
  for (const DiagramSegment& segment : diagram.segments) {
    for (const DiagramStation& station : segment.stations) {
      stops.emplace_back(station.line, station.station);
    }
  }
  return stops;
}

}  // namespace sorvela
