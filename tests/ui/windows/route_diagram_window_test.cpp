// The route diagram window on the sample: opened from the route window, what it draws, folds,
// following the route window, copying and saving.
#include "ui/windows/route_diagram_window.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/program.h"
#include "core/search/search_command.h"
#include "support/temp_dir.h"
#include "ui/station_picks.h"
#include "ui/window_test_support.h"
#include "ui/windows/forms.h"
#include "ui/windows/route_detail_window.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::PickStationByName;

class RouteDiagramWindowTest : public ::testing::Test {
 protected:
  testing::StartedProgram started{SORVELA_SAMPLE_DIR};
  // References into started, which therefore has to be declared first: members are initialised in
  // the order they stand.
  Program& program = *started.program;
  Forms& forms = started.forms;

  // Picks both ends, searches as 探索 does and shows the first route in the route window.
  void ShowRoute(std::string_view fromLine, std::string_view from, std::string_view toLine,
                 std::string_view to) {
    ASSERT_TRUE(PickStationByName(program, fromLine, from));
    ASSERT_TRUE(PickStationByName(program, toLine, to));
    RunSearchCommand(program.network, program.endpoints, program.search, program.query.Multiplicity,
                     SearchKind::Shortest, RouteMode::Single);
    ASSERT_GE(program.search.FoundCount, 1);
    ShowRouteDetail(program, forms, 0);
    LetEventsRun();
  }

  RouteDiagramWindow& OpenFromRouteWindow() {
    Form5* route = forms.Form5.Loaded();
    // EXPECT and not ASSERT, as ASSERT can only be used in a function returning void.
    EXPECT_NE(route, nullptr);
    const auto& items = route->MenuCommands();
    const auto item = std::find_if(items.begin(), items.end(), [](QAction* action) {
      return action->text() == QStringLiteral("経路図");
    });
    EXPECT_NE(item, items.end());
    EXPECT_EQ((*item)->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    (*item)->trigger();
    LetEventsRun();
    EXPECT_TRUE(forms.RouteDiagram.IsLoaded());
    return *forms.RouteDiagram.Loaded();
  }
};

TEST_F(RouteDiagramWindowTest, DrawsEverySegmentDotAndLabelOfTheShownRoute) {
  // 白鳥 on the loop to 汐風: along the loop to 新川, change, then the coast line.
  ShowRoute("瑞波環状線", "白鳥", "海浜線", "汐風");
  RouteDiagramWindow& window = OpenFromRouteWindow();
  const RouteDiagram& diagram = window.Diagram();
  EXPECT_EQ(diagram, forms.Form5.Loaded()->diagram);
  ASSERT_GE(diagram.segments.size(), 2U);

  const RouteDiagramPicture& picture = window.Picture();
  std::size_t riding = 0;
  std::size_t folds = 0;
  for (const DiagramSegment& segment : diagram.segments) {
    // A segment of fewer than two stations has no stretch to ride, so it counts for no bar and no
    // line name.
    riding += segment.stations.size() >= 2 ? 1 : 0;
    folds += segment.folded ? 1 : 0;
  }
  EXPECT_EQ(picture.bars.size(), riding);
  EXPECT_EQ(picture.dots.size(), static_cast<std::size_t>(diagram.StationDotCount()));
  EXPECT_EQ(picture.folds.size(), folds);
  // One walk between neighbours, so two segments give one. The size check above keeps this
  // unsigned subtraction from wrapping.
  EXPECT_EQ(picture.walks.size(), diagram.segments.size() - 1);
  // A name per dot, a line name per ridden segment, a fold text each, "乗換" per change.
  EXPECT_EQ(picture.labels.size(),
            picture.dots.size() + riding + folds + (diagram.segments.size() - 1));
  // The first dot is the measure of a large one: any dot less than 1 smaller counts. Two segments
  // need at least four such dots.
  const auto large = std::count_if(picture.dots.begin(), picture.dots.end(), [&](const auto& dot) {
    return dot.radius > picture.dots[0].radius - 1;
  });
  EXPECT_GE(large, 2 * static_cast<long>(diagram.segments.size()));

  // What the screen shows: each bar in its line's colour at its middle.
  const QImage shown = window.Canvas()->grab().toImage();
  for (const auto& bar : picture.bars) {
    // Picture units times Scale are widget pixels, and times the device ratio image pixels: 100 at
    // scale 1.5 and ratio 2 is read at 300.
    const QPointF middle = bar.line.center() * window.Scale() * shown.devicePixelRatio();
    const QColor seen = shown.pixelColor(middle.toPoint());
    // The three channel differences are summed, so 8 off in each still passes and blending at the
    // edges does no harm.
    EXPECT_LE(std::abs(seen.red() - bar.colour.red()) +
                  std::abs(seen.green() - bar.colour.green()) +
                  std::abs(seen.blue() - bar.colour.blue()),
              24)
        << seen.name().toStdString() << " for " << bar.colour.name().toStdString();
  }
}

TEST_F(RouteDiagramWindowTest, AClickOnAFoldOpensIt) {
  // The long line end to end: 24 stops, the middle folded.
  ShowRoute("北辰本線", "浜ノ浦", "北辰本線", "辰ノ口");
  RouteDiagramWindow& window = OpenFromRouteWindow();
  window.show();
  LetEventsRun();
  ASSERT_EQ(window.Picture().folds.size(), 1U);
  // Taken as a number before the click, since the picture is asked for again afterwards with the
  // fold opened.
  const std::size_t foldedDots = window.Picture().dots.size();
  // No device ratio here, unlike for the grabbed image: mouse positions are in widget pixels.
  const QPointF at = window.Picture().folds[0].area.center() * window.Scale();
  QTest::mouseClick(window.Canvas(), Qt::LeftButton, {}, at.toPoint());
  EXPECT_TRUE(window.Picture().folds.empty());
  EXPECT_EQ(window.Picture().dots.size(), foldedDots + 23);
}

TEST_F(RouteDiagramWindowTest, FollowsTheRouteWindowAndClosesWithIt) {
  ShowRoute("瑞波環状線", "白鳥", "海浜線", "汐風");
  RouteDiagramWindow& window = OpenFromRouteWindow();
  // A copy, because the same window takes on the second route below and a reference could end up
  // compared with itself.
  const RouteDiagram first = window.Diagram();

  ShowRoute("北辰本線", "浜ノ浦", "北辰本線", "辰ノ口");
  ASSERT_EQ(forms.RouteDiagram.Loaded(), &window);
  EXPECT_NE(window.Diagram(), first);
  EXPECT_EQ(window.Diagram(), forms.Form5.Loaded()->diagram);

  // Growing the window draws larger.
  const double before = window.Scale();
  window.resize(window.width() * 2, window.height());
  LetEventsRun();
  EXPECT_GT(window.Scale(), before);

  // From here on the window reference may dangle, so the slot is asked and not the window.
  forms.Form5.Unload();
  LetEventsRun();
  EXPECT_FALSE(forms.RouteDiagram.IsLoaded());
}

TEST_F(RouteDiagramWindowTest, CopiesAsAnImageAndSavesPngAndSvg) {
  ShowRoute("瑞波環状線", "白鳥", "海浜線", "汐風");
  RouteDiagramWindow& window = OpenFromRouteWindow();
  window.show();
  LetEventsRun();

  // Emptied first, so an image left from before cannot pass for the copy.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_FALSE(copied.isNull());
  EXPECT_GE(copied.height(), static_cast<int>(window.Picture().size.height()));

  testing::TempDir dir;
  const QString png = QString::fromStdString((dir.path() / "route.png").string());
  const QString svg = QString::fromStdString((dir.path() / "route.svg").string());
  // Takes the place of asking the user. The path is all that SaveImage gets from it, so only the
  // ending tells PNG from SVG.
  window.chooseSavePath = [&] { return png; };
  window.SaveImage();
  window.chooseSavePath = [&] { return svg; };
  window.SaveImage();
  EXPECT_FALSE(QImage(png).isNull());
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int texts = 0;
  // atEnd is also true after a parse error, so a broken file ends the loop and is caught by
  // hasError below.
  while (!xml.atEnd()) {
    xml.readNext();
    texts += xml.isStartElement() && xml.name() == QStringLiteral("text") ? 1 : 0;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // At least, not exactly: a label may be written as more than one text element.
  EXPECT_GE(texts, static_cast<int>(window.Picture().labels.size()));

  // A place that cannot be written is told, not passed over.
  std::string told;
  forms.messageBox = [&](std::string_view prompt, std::string_view) { told = prompt; };
  window.chooseSavePath = [] { return QStringLiteral("/nonexistent/dir/route.png"); };
  window.SaveImage();
  EXPECT_NE(told.find("/nonexistent/dir/route.png"), std::string::npos);
}

// Regression: a save that failed midway (a full disk) left a cut picture where a whole one had
// been; the old one now stays whole, and the failure is told.
TEST_F(RouteDiagramWindowTest, ASaveThatFailsLeavesTheOldPictureWhole) {
  ShowRoute("瑞波環状線", "白鳥", "海浜線", "汐風");
  RouteDiagramWindow& window = OpenFromRouteWindow();
  testing::TempDir dir;
  const std::filesystem::path whole = dir.path() / "whole.png";
  window.chooseSavePath = [&] { return QString::fromStdString(whole.string()); };
  window.SaveImage();
  ASSERT_GT(std::filesystem::file_size(whole), 8192U) << "the picture would fit the full disk";

  const std::filesystem::path full = dir.path() / "full";
  std::filesystem::create_directory(full);
  if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=8k") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  const std::filesystem::path old = dir.WriteBytes("full/route.png", "old");
  std::string told;
  forms.messageBox = [&](std::string_view prompt, std::string_view) { told = prompt; };
  window.chooseSavePath = [&] { return QString::fromStdString(old.string()); };
  window.SaveImage();
  std::string left;
  {
    std::ifstream in(old);
    left.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(::umount2(full.c_str(), MNT_DETACH), 0) << "the small disk is still mounted";
  EXPECT_NE(told.find(old.string()), std::string::npos);
  EXPECT_TRUE(left == "old") << "left " << left.size() << " bytes";
}

}  // namespace
}  // namespace sorvela
