// The network map window on the sample: laid out in its child process and cached, drawn with
// every line and station, zoom and find, the shown route, picking on the map; a child that
// breaks, a cancel and a quit during a full set's layout.
#include "ui/windows/network_map_window.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/pickers/endpoint_picking.h"
#include "core/program.h"
#include "core/search/search_command.h"
#include "map/layout_cache.h"
#include "picture/network_map_picture.h"
#include "support/temp_dir.h"
#include "ui/monkey_sets.h"
#include "ui/station_picks.h"
#include "ui/window_test_support.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"
#include "ui/windows/route_detail_window.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;

// Layouts go to a cache of the test's own.
class CacheHere {
 public:
  // The 1 makes setenv() replace a value that is already there, so a cache directory set by the
  // user is not touched.
  CacheHere() { setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1); }
  ~CacheHere() { unsetenv("XDG_CACHE_HOME"); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  testing::TempDir dir_;
};

// Starts the whole program on the sample network and opens the map the way a user does. The layout
// is made in the background, so a test has to wait for it before it looks at Map(), which is null
// until a layout has arrived.
class NetworkMapWindowTest : public ::testing::Test {
 protected:
  // Declared before `started`, so the cache directory is set before the program starts and stays
  // set until its windows are gone.
  CacheHere cache;
  testing::StartedProgram started{SORVELA_SAMPLE_DIR};
  // Short names for parts of `started`, which owns them.
  Program& program = *started.program;
  Forms& forms = started.forms;

  // Finds the menu item by its text, since other commands share the menu, triggers it and returns
  // once the layout is in or the wait is over.
  NetworkMapWindow& OpenFromMainWindow() {
    const auto& items = started.main->MenuCommands();
    const auto item = std::find_if(items.begin(), items.end(), [](QAction* action) {
      return action->text() == QStringLiteral("路線図");
    });
    EXPECT_NE(item, items.end());
    EXPECT_EQ((*item)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    (*item)->trigger();
    NetworkMapWindow& window = *forms.NetworkMap.Loaded();
    WaitForLayout(window);
    return window;
  }

  // Until the layout has come back and been drawn.
  static void WaitForLayout(NetworkMapWindow& window) {
    // qWait() keeps the event loop running, which the finished layout needs to reach the window.
    // The limit is 30 seconds in steps of 20 ms. Running out of time reports nothing here; the
    // callers' checks of Map() do.
    for (int waited = 0; window.LayingOut() && waited < 30000; waited += 20) {
      QTest::qWait(20);
    }
    LetEventsRun();
  }

  // Lines count from 1 to LineCount. A station served by two lines counts twice, as the map draws
  // a dot for it on each line.
  int StationCount() const {
    int count = 0;
    for (int16_t l = 1; l <= program.network.LineCount; ++l) {
      count += program.network.Lines[l].StationCount;
    }
    return count;
  }
};

TEST_F(NetworkMapWindowTest, DrawsEveryLineInOrderEveryStationAndRing) {
  NetworkMapWindow& window = OpenFromMainWindow();
  ASSERT_NE(window.Map(), nullptr) << window.StatusText();
  const NetworkMap& map = *window.Map();
  EXPECT_FALSE(map.fromCache);
  const MapDrawing& drawing = map.drawing;

  ASSERT_EQ(drawing.lines.size(), static_cast<std::size_t>(program.network.LineCount));
  for (const MapDrawing::Line& line : drawing.lines) {
    const LineRecord& record = program.network.Lines[line.line];
    const bool loop = record.IsLoop == 1;
    // Station by station in order; the schematic map's corners come between them.
    ASSERT_GE(line.points.size(), static_cast<std::size_t>(record.StationCount + (loop ? 1 : 0)));
    auto next = line.points.begin();
    for (int16_t s = 1; s <= record.StationCount; ++s) {
      const MapPoint at = map.geometry.stationAt[line.line][s];
      next = std::find(next, line.points.end(), MapPoint{at.x, -at.y});
      ASSERT_NE(next, line.points.end()) << record.LineName << " " << s;
      ++next;
    }
    if (loop) {
      EXPECT_EQ(line.points.front(), line.points.back()) << record.LineName;
    }
  }
  EXPECT_EQ(drawing.stations.size(), static_cast<std::size_t>(StationCount()));
  EXPECT_EQ(drawing.rings.size(), static_cast<std::size_t>(program.network.XferPointCount));
  // Every ring covers its stations' dots.
  for (const MapDrawing::Ring& ring : drawing.rings) {
    for (const MapDrawing::Station& station : drawing.stations) {
      if (program.network.Lines[station.line].XferPoint[station.station] == ring.point) {
        EXPECT_LE(
            std::hypot(station.at.x - ring.centre.x, station.at.y - ring.centre.y) + kStationRadius,
            ring.radius);
      }
    }
  }
  // One item each: landmarks, lines, rings, stations.
  EXPECT_EQ(window.View()->scene()->items().size(),
            static_cast<qsizetype>(drawing.landmarks.size() + drawing.lines.size() +
                                   drawing.rings.size() + drawing.stations.size()));
}

TEST_F(NetworkMapWindowTest, ASecondOpeningReadsTheCachedLayout) {
  {
    // The block ends the life of this reference before Unload() takes the window away.
    NetworkMapWindow& first = OpenFromMainWindow();
    ASSERT_NE(first.Map(), nullptr);
    EXPECT_FALSE(first.Map()->fromCache);
  }
  forms.NetworkMap.Unload();
  LetEventsRun();
  // The layout must have been written under the test's own cache directory, or the second opening
  // would have nothing to read.
  EXPECT_FALSE(std::filesystem::is_empty(cache.path() / "sorvela"));
  NetworkMapWindow& second = OpenFromMainWindow();
  ASSERT_NE(second.Map(), nullptr);
  EXPECT_TRUE(second.Map()->fromCache);
}

// A station's board from its menu, from now when no route search window shows a time.
TEST_F(NetworkMapWindowTest, AStationsMenuOpensItsDepartureBoard) {
  NetworkMapWindow& window = OpenFromMainWindow();
  ASSERT_NE(window.Map(), nullptr);
  ASSERT_TRUE(window.FindStation("白鳥公園"));
  ASSERT_TRUE(window.RunStationCommand(window.FoundStation(), "発車時刻表"));
  LetEventsRun();
  ASSERT_TRUE(forms.DepartureBoard.IsLoaded());
  const std::string asked = forms.DepartureBoard.Loaded()->stationLabel->Caption();
  const QDate today = QDate::currentDate();
  EXPECT_EQ(asked.rfind("白鳥公園  " + std::to_string(today.year()) + "/" +
                            std::to_string(today.month()) + "/" + std::to_string(today.day()),
                        0),
            0u)
      << asked;
}

TEST_F(NetworkMapWindowTest, AClickOnAStationSetsTheOrigin) {
  NetworkMapWindow& window = OpenFromMainWindow();
  window.show();
  ASSERT_NE(window.Map(), nullptr);
  window.Zoom(3);
  ASSERT_TRUE(window.FindStation("白鳥公園"));
  const MapDrawing::Station& station =
      window.Map()->drawing.stations[static_cast<std::size_t>(window.FoundStation())];
  EXPECT_EQ(station.name, "白鳥公園");
  EXPECT_TRUE(window.NamesShown());
  // The sample has a timetable: its board too.
  EXPECT_EQ(window.StationCommandTexts(),
            (std::vector<std::string>{"出発点にする", "目的地にする", "発車時刻表"}));

  std::string offered;
  window.openMenu = [&](QMenu& menu, QPoint) -> QAction* {
    for (QAction* action : menu.actions()) {
      if (action->text() == QStringLiteral("出発点にする")) {
        offered = action->text().toStdString();
        return action;
      }
    }
    return nullptr;
  };
  const QPoint at = window.View()->mapFromScene(ToQPoint(station.at));
  QTest::mouseClick(window.View()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(offered, "出発点にする");
  EXPECT_EQ(program.endpoints.OriginLine[1], station.line);
  EXPECT_EQ(program.endpoints.OriginStation[1], station.station);
  ASSERT_TRUE(forms.Form4.IsLoaded());
  EXPECT_EQ(forms.Form4.Loaded()->Label1->Caption(),
            StationText(program.network, station.line, station.station, TextLength::kShown));

  // The destination, by the same commands.
  EXPECT_TRUE(window.RunStationCommand(0, "目的地にする"));
  EXPECT_EQ(program.endpoints.DestLine[1], window.Map()->drawing.stations[0].line);
  EXPECT_FALSE(window.RunStationCommand(0, "no such command"));
}

// By keys alone: the station found is named to a reader, the arrow keys step to the nearest
// station that way, and Enter offers it as an end.
TEST_F(NetworkMapWindowTest, TheKeysMoveBetweenStationsAndEnterOffersThem) {
  NetworkMapWindow& window = OpenFromMainWindow();
  window.show();
  ASSERT_NE(window.Map(), nullptr);
  const auto& stations = window.Map()->drawing.stations;
  const auto found = [&]() -> const MapDrawing::Station& {
    return stations[static_cast<std::size_t>(window.FoundStation())];
  };
  const auto heard = [](QWidget* control) {
    return ToUtf8(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description));
  };
  auto* box = window.findChild<QLineEdit*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ToUtf8(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name)),
            "駅を探す");
  ASSERT_TRUE(window.FindStation("白鳥公園"));
  const std::string text =
      StationText(program.network, found().line, found().station, TextLength::kShown);
  EXPECT_EQ(heard(box), text);
  EXPECT_EQ(heard(window.View()), text);

  struct Step {
    Qt::Key key;
    bool (*ahead)(MapPoint from, MapPoint to);
  };
  const std::vector<Step> steps = {
      {Qt::Key_Right, [](MapPoint from, MapPoint to) { return to.x > from.x; }},
      {Qt::Key_Down, [](MapPoint from, MapPoint to) { return to.y > from.y; }},
      {Qt::Key_Left, [](MapPoint from, MapPoint to) { return to.x < from.x; }},
      {Qt::Key_Up, [](MapPoint from, MapPoint to) { return to.y < from.y; }},
  };
  window.View()->setFocus();
  int moved = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    const int before = window.FoundStation();
    const MapPoint from = found().at;
    QTest::keyClick(window.View(), step.key);
    if (window.FoundStation() == before) {
      continue;  // nothing that way
    }
    ++moved;
    EXPECT_TRUE(step.ahead(from, found().at));
    EXPECT_EQ(heard(window.View()),
              StationText(program.network, found().line, found().station, TextLength::kShown));
  }
  EXPECT_GE(moved, 3) << "the sample's map has stations on most sides of any";

  std::vector<std::string> offered;
  window.openMenu = [&](QMenu& menu, QPoint) -> QAction* {
    QAction* destination = nullptr;
    for (QAction* action : menu.actions()) {
      offered.push_back(ToUtf8(action->text()));
      if (action->text() == QStringLiteral("目的地にする")) {
        destination = action;
      }
    }
    return destination;
  };
  const MapDrawing::Station& chosen = found();
  QTest::keyClick(window.View(), Qt::Key_Return);
  EXPECT_EQ(offered,
            (std::vector<std::string>{chosen.name, "出発点にする", "目的地にする", "発車時刻表"}));
  // A station picked on the map is its place: its group when it has one, else itself.
  std::vector<StationRef> destination = program.endpoints.DestGroupStations;
  if (destination.empty()) {
    destination.push_back({program.endpoints.DestLine[1], program.endpoints.DestStation[1]});
  }
  EXPECT_NE(
      std::find(destination.begin(), destination.end(), StationRef{chosen.line, chosen.station}),
      destination.end());
}

TEST_F(NetworkMapWindowTest, ZoomsFindsAndHighlightsTheShownRoute) {
  NetworkMapWindow& window = OpenFromMainWindow();
  ASSERT_NE(window.Map(), nullptr);
  window.FitAll();
  const double fitted = window.ZoomLevel();
  window.Zoom(2);
  EXPECT_DOUBLE_EQ(window.ZoomLevel(), fitted * 2);
  EXPECT_FALSE(window.FindStation("どこにもない駅"));

  ASSERT_TRUE(testing::PickStationByName(program, "瑞波環状線", "白鳥"));
  ASSERT_TRUE(testing::PickStationByName(program, "海浜線", "汐風"));
  RunSearchCommand(program.network, program.endpoints, program.search, program.query.Multiplicity,
                   SearchKind::Shortest, RouteMode::Single);
  ShowRouteDetail(program, forms, 0);
  EXPECT_EQ(window.RoutePoints().size(),
            static_cast<std::size_t>(program.search.FoundRoutes[1].Depth));

  testing::TempDir dir;
  const QString svg = QString::fromStdString((dir.path() / "map.svg").string());
  window.chooseSavePath = [&] { return svg; };
  window.SaveImage();
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST_F(NetworkMapWindowTest, DrawsOneOperatorOnRequest) {
  NetworkMapWindow& window = OpenFromMainWindow();
  // Chooses the operator by its name, as a user would in the menu.
  window.openMenu = [](QMenu& menu, QPoint) -> QAction* {
    for (QAction* action : menu.actions()) {
      if (action->text() == QStringLiteral("汐風電鉄")) {
        return action;
      }
    }
    return nullptr;
  };
  window.ChooseOperator();
  // Another choice of lines needs another layout, so Map() may be read only after this wait.
  WaitForLayout(window);
  ASSERT_NE(window.Map(), nullptr);
  EXPECT_EQ(window.ShownOperator(), "汐風電鉄");
  EXPECT_EQ(window.Map()->drawing.lines.size(), 5U);
  for (const MapDrawing::Line& line : window.Map()->drawing.lines) {
    EXPECT_EQ(program.network.Lines[line.line].OperatorName, "汐風電鉄");
  }
  // An empty name brings back the lines of all operators.
  window.ShowOperator({});
  WaitForLayout(window);
  ASSERT_NE(window.Map(), nullptr);
  EXPECT_EQ(window.Map()->drawing.lines.size(),
            static_cast<std::size_t>(program.network.LineCount));
}

TEST_F(NetworkMapWindowTest, ACancelledLayoutLeavesTheWindowUsable) {
  // Opened straight from its slot, because OpenFromMainWindow() would wait until there is no
  // layout left to cancel.
  NetworkMapWindow& window = forms.NetworkMap.Show();
  window.CancelLayout();
  EXPECT_FALSE(window.LayingOut());
  EXPECT_EQ(window.Map(), nullptr);
  EXPECT_EQ(window.StatusText(), "中止しました（Ctrl+M で再開）");
  // With no map there is nothing to find, and both this call and the zoom below have to cope with
  // that.
  EXPECT_FALSE(window.FindStation("白鳥"));
  window.Zoom(2);
  // Ctrl+M again lays out anew.
  OpenNetworkMap(forms);
  // The second request has to start a new layout even though the window is already open.
  WaitForLayout(window);
  EXPECT_NE(window.Map(), nullptr);
}

// Whether process `id` is gone, reaped and all.
bool Gone(long long id) {
  return ::kill(static_cast<pid_t>(id), 0) == -1 && errno == ESRCH;
}

// Another layout command for one test, the real child again after it.
class LayoutCommandHere {
 public:
  explicit LayoutCommandHere(const QStringList& command) : before_(MapLayoutCommand()) {
    UseMapLayoutCommand(command);
  }
  ~LayoutCommandHere() { UseMapLayoutCommand(before_); }

 private:
  QStringList before_;
};

// A child that reads its job, then answers with the content of `answer`.
QStringList AnswersWith(const std::filesystem::path& answer) {
  return {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
          QStringLiteral("cat >/dev/null; cat \"$0\""), QString::fromStdString(answer.string())};
}

QStringList Shell(const char* script) {
  return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromUtf8(script)};
}

TEST_F(NetworkMapWindowTest, AChildThatBreaksGivesAMessageAndNoMap) {
  const MapRequest request = PrepareMap(program.network);
  const std::size_t count = request.graph.places.size();
  const std::vector<std::vector<MapPoint>> straight(request.graph.edges.size());
  const std::string whole =
      FormatLayout(request.key, {std::vector<MapPoint>(count, {10, 20}), straight});
  const std::filesystem::path directory = cache.path() / "answers";
  std::filesystem::create_directories(directory);
  auto answer = [&](const char* name, const std::string& content) {
    std::ofstream(directory / name, std::ios::binary) << content;
    return AnswersWith(directory / name);
  };
  const std::string broken = "配置の計算が異常終了しました（Ctrl+M で再試行）";
  const struct {
    const char* what;
    QStringList command;
    std::string status;
  } cases[] = {
      {"killed", Shell("cat >/dev/null; kill -9 $$"), broken},
      {"ended by a signal before reading", Shell("kill -TERM $$"), broken},
      {"an answer cut short", answer("short", whole.substr(0, whole.size() / 2)), broken},
      {"garbage", answer("garbage", "not a layout\n"), broken},
      {"no answer", Shell("cat >/dev/null"), broken},
      {"an answer for another set", answer("other", FormatLayout(request.key + 1, {})), broken},
      {"absurd coordinates",
       answer("absurd", FormatLayout(request.key,
                                     {std::vector<MapPoint>(count, {3.4e38, -3.4e38}), straight})),
       broken},
      {"an endless answer", Shell("yes"), broken},
      {"an exit status it does not give", Shell("cat >/dev/null; exit 3"), broken},
      {"Graphviz failed in it", Shell("cat >/dev/null; exit 1"), "配置を計算できませんでした"},
      {"no such program",
       {QStringLiteral("/nonexistent/sorvela-map-layout")},
       "配置の計算を始められませんでした"},
  };
  for (const auto& c : cases) {
    const LayoutCommandHere here(c.command);
    forms.NetworkMap.Unload();
    LetEventsRun();
    NetworkMapWindow& window = forms.NetworkMap.Show();
    WaitForLayout(window);
    EXPECT_FALSE(window.LayingOut()) << c.what;
    EXPECT_EQ(window.Map(), nullptr) << c.what;
    EXPECT_EQ(window.StatusText(), c.status) << c.what;
    // Nothing of it is cached: the next opening lays out again.
    EXPECT_FALSE(std::filesystem::exists(cache.path() / "sorvela" / LayoutFileName(request.key)))
        << c.what;
  }
  // The real child again: Ctrl+M lays out and draws.
  OpenNetworkMap(forms);
  NetworkMapWindow& window = *forms.NetworkMap.Loaded();
  WaitForLayout(window);
  EXPECT_NE(window.Map(), nullptr) << window.StatusText();
}

// A child that breaks on a schematic job and lays out a force one as the real child does.
QStringList BreaksOnSchematic() {
  const QString real = MapLayoutCommand().front();
  return {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
          QStringLiteral("job=$(cat); case \"$job\" in *' schematic '*) kill -9 $$;; esac; "
                         "printf '%s\\n' \"$job\" | exec \"$0\""),
          real};
}

TEST_F(NetworkMapWindowTest, ABrokenSchematicFallsBackToTheForceDrawingWithAMessage) {
  const LayoutCommandHere here(BreaksOnSchematic());
  NetworkMapWindow& window = forms.NetworkMap.Show();
  WaitForLayout(window);
  ASSERT_NE(window.Map(), nullptr) << window.StatusText();
  EXPECT_EQ(window.Map()->style, MapStyle::kForce);
  EXPECT_EQ(window.StatusText(), "模式図を配置できなかったため、力学配置で表示しています");
  // The choice stays the schematic map: the next layout tries it again.
  EXPECT_EQ(window.ShownStyle(), MapStyle::kSchematic);
  EXPECT_FALSE(window.Stale());
  EXPECT_TRUE(window.FindStation("白鳥"));
}

TEST_F(NetworkMapWindowTest, ItsMenuSwitchesBetweenTheSchematicAndTheForceDrawing) {
  NetworkMapWindow& window = forms.NetworkMap.Show();
  WaitForLayout(window);
  ASSERT_NE(window.Map(), nullptr);
  EXPECT_EQ(window.Map()->style, MapStyle::kSchematic);
  EXPECT_TRUE(window.Map()->drawing.labelsPlaced);
  const auto& items = window.MenuCommands();
  const auto item = std::find_if(items.begin(), items.end(), [](QAction* action) {
    return action->text() == QStringLiteral("配置を切り替え");
  });
  ASSERT_NE(item, items.end());
  (*item)->trigger();
  WaitForLayout(window);
  ASSERT_NE(window.Map(), nullptr);
  EXPECT_EQ(window.ShownStyle(), MapStyle::kForce);
  EXPECT_EQ(window.Map()->style, MapStyle::kForce);
  EXPECT_FALSE(window.Map()->drawing.labelsPlaced);
  // Each style has its own cache entry: back to the schematic, it is read, not laid out.
  const MapRequest schematic = PrepareMap(program.network);
  const MapRequest force = PrepareMap(program.network, {}, MapStyle::kForce);
  EXPECT_NE(schematic.key, force.key);
  EXPECT_TRUE(std::filesystem::exists(cache.path() / "sorvela" / LayoutFileName(schematic.key)));
  EXPECT_TRUE(std::filesystem::exists(cache.path() / "sorvela" / LayoutFileName(force.key)));
  window.SwitchStyle();
  EXPECT_FALSE(window.LayingOut());
  ASSERT_NE(window.Map(), nullptr);
  EXPECT_EQ(window.Map()->style, MapStyle::kSchematic);
  EXPECT_TRUE(window.Map()->fromCache);
}

// A full-capacity set takes Graphviz long enough to stop it midway.
class FullSetMapTest : public ::testing::Test {
 protected:
  CacheHere cache;
  testing::MonkeyTree tree{testing::StartSet::kFullCapacity, SORVELA_SAMPLE_DIR};
  testing::StartedProgram started{tree.Root()};
  Forms& forms = started.forms;

  NetworkMapWindow& StartedLayout() {
    EXPECT_EQ(started.program->network.LineCount, kMaxLines);
    OpenNetworkMap(forms);
    NetworkMapWindow& window = *forms.NetworkMap.Loaded();
    EXPECT_TRUE(window.LayingOut());
    EXPECT_NE(window.LayoutChildId(), 0);
    return window;
  }
};

TEST_F(FullSetMapTest, ACancelEndsTheLayoutsChildAndAReopeningWaitsForTheRunningOne) {
  NetworkMapWindow& window = StartedLayout();
  const long long child = window.LayoutChildId();
  // Opened again while it runs: the same child goes on, no other starts.
  OpenNetworkMap(forms);
  EXPECT_EQ(window.LayoutChildId(), child);
  window.CancelLayout();
  EXPECT_TRUE(Gone(child));
  EXPECT_FALSE(window.LayingOut());
  EXPECT_EQ(window.StatusText(), "中止しました（Ctrl+M で再開）");
  // Ctrl+M starts a new one at once.
  OpenNetworkMap(forms);
  EXPECT_TRUE(window.LayingOut());
  EXPECT_NE(window.LayoutChildId(), child);
}

TEST_F(FullSetMapTest, QuittingOrClosingEndsTheLayoutsChild) {
  const long long child = StartedLayout().LayoutChildId();
  QTimer::singleShot(0, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  EXPECT_TRUE(Gone(child));

  const long long next = StartedLayout().LayoutChildId();
  forms.NetworkMap.Unload();
  LetEventsRun();
  EXPECT_TRUE(Gone(next));
}

}  // namespace
}  // namespace sorvela
