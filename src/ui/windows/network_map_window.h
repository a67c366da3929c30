// The network map window "路線図": the whole loaded network laid out in a child process
// (schematically, or by force), then drawn with our own items in a view that zooms, pans, finds
// and picks.
#pragma once

#include <QGraphicsView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/display/route_diagram.h"
#include "picture/layout_process.h"
#include "picture/map_store.h"
#include "ui/toolkit/form_window.h"

class QGraphicsScene;
class QGraphicsItem;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace sorvela {

class NetworkMapWindow;

// The view: wheel and keys zoom, a drag pans, a click on a station offers it as an endpoint,
// typing starts a search for a station.
class MapView : public QGraphicsView {
  Q_OBJECT
 public:
  MapView(QGraphicsScene* scene, NetworkMapWindow& window);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  NetworkMapWindow& window_;
  QPoint pressedAt_;
};

class NetworkMapWindow : public FormWindow {
  Q_OBJECT
 public:
  NetworkMapWindow(Program& program, Forms& forms);
  ~NetworkMapWindow() override;

  // Lays out the loaded network again in the layout's child process, or reads its cached layout.
  // While a layout runs, it is the one that will be shown: nothing else starts.
  void StartLayout();
  // Draws only the lines of `operatorName` (all of them when it is empty), laid out anew: a
  // large network lays out far faster an operator at a time.
  void ShowOperator(const std::string& operatorName);
  const std::string& ShownOperator() const { return operator_; }
  // Offers the operators of the network in a menu (Ctrl+O), then shows the one chosen.
  void ChooseOperator();
  // Draws the map schematically (the default) or by the force layout of every station, laid
  // out anew (or read from its cache); SwitchStyle (the menu's 配置を切り替え) goes to the other.
  void ShowStyle(MapStyle style);
  void SwitchStyle();
  MapStyle ShownStyle() const { return style_; }
  // Ends the running layout's child at once.
  void CancelLayout();
  bool LayingOut() const;
  // The running layout's child process id, 0 when none runs.
  long long LayoutChildId() const { return layout_.ChildId(); }
  // Whether the loaded network is no longer the one the map was made for.
  bool Stale() const;
  // The map once drawn; nullptr while it is laid out, after a cancel or a failure.
  const NetworkMap* Map() const { return map_ ? &*map_ : nullptr; }
  std::string StatusText() const;

  // Zooming by `factor` about the view's centre, and the current zoom (1: a map point a pixel).
  void Zoom(double factor);
  double ZoomLevel() const;
  void FitAll();
  // Whether the station names are drawn at the current zoom.
  bool NamesShown() const;

  // Finds the first station whose name begins with `text` (else contains it) after the last
  // one found, centres it and marks it; false when none does.
  bool FindStation(std::string_view text);
  // The station marked by the last find, as an index into the map's stations; -1 for none.
  int FoundStation() const { return found_; }
  // The arrow key `key` moves the mark from the station found to the nearest one that way;
  // false when no station is found (the key is the view's). Enter offers the found station's
  // commands, as a click on it does.
  bool StepToNeighbour(int key);
  void OfferFoundStation();

  // Draws the stops of a route over the map (the route the route window shows).
  void ShowRoute(const std::vector<std::pair<int16_t, int16_t>>& stops);
  const std::vector<MapPoint>& RoutePoints() const { return route_; }

  // The commands a click on station `index` (of the map's stations) offers, in order, and
  // running one as the menu would.
  std::vector<std::string> StationCommandTexts() const;
  bool RunStationCommand(int index, std::string_view text);
  // The station whose dot is at `viewPoint` of the view's viewport; -1 for none.
  int StationAt(QPoint viewPoint) const;
  // Opens the station menu; by default QMenu::exec. Returns the chosen item or nullptr.
  std::function<QAction*(QMenu& menu, QPoint globalPos)> openMenu;
  void OfferStation(int index, QPoint globalPos);

  // Writes the map as PNG or SVG by the name's suffix (PNG without one), after asking where.
  void SaveImage();
  std::function<QString()> chooseSavePath;

  MapView* View() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LaidOut(LayoutOutcome outcome);
  // Lays out in `style`: the chosen one, or the force layout in place of a schematic that failed.
  void StartLayoutIn(MapStyle style);
  void ShowPositions(const MapPositions& positions);
  void BuildScene();
  void Place();
  void SetStatus(std::string_view text, bool busy);
  // Marks station `index` as found, centres the map on it and names it.
  void MarkFound(int index);

  QGraphicsScene* scene_;
  MapView* view_;
  QLabel* status_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QLineEdit* find_;
  LayoutProcess layout_;
  std::shared_ptr<const MapRequest> request_;
  std::optional<NetworkMap> map_;
  QGraphicsItem* routeItem_ = nullptr;
  QGraphicsItem* foundItem_ = nullptr;
  std::vector<MapPoint> route_;
  int found_ = -1;
  std::string statusText_;
  std::string operator_;
  MapStyle style_ = MapStyle::kSchematic;
  // Set while the force layout is drawn in place of the schematic one that failed.
  bool fellBack_ = false;
};

// Opens the map window (Ctrl+M in the main window); laid out on its first opening.
void OpenNetworkMap(Forms& forms);
// Tells a loaded map window which route the route window now shows.
void NetworkMapFollows(Forms& forms, const std::vector<std::pair<int16_t, int16_t>>& stops);
// The stops (line, station) of a route diagram in order, for drawing the route on the map.
std::vector<std::pair<int16_t, int16_t>> StopsOf(const RouteDiagram& diagram);

}  // namespace sorvela
