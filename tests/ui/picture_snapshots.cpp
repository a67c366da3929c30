// Saves pictures of the route diagram and the network map windows (schematic and force) for the
// README, on the set of the current directory: picture_snapshots OUTPUT_DIR PREFIX [FROM_LINE FROM
// TO_LINE TO].
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "core/search/search_command.h"
#include "ui/snapshot_support.h"
#include "ui/station_picks.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"
#include "ui/windows/network_map_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/route_diagram_window.h"

namespace {

// Picks both ends, searches and shows the first route, as the windows do.
bool ShowRoute(sorvela::Program& program, sorvela::Forms& forms, const char* fromLine,
               const char* from, const char* toLine, const char* to) {
  if (!sorvela::testing::PickStationByName(program, fromLine, from) ||
      !sorvela::testing::PickStationByName(program, toLine, to)) {
    std::fprintf(stderr, "no such stations\n");
    return false;
  }
  sorvela::RunSearchCommand(program.network, program.endpoints, program.search,
                            program.query.Multiplicity, sorvela::SearchKind::Shortest,
                            sorvela::RouteMode::Single);
  if (program.search.FoundCount == 0) {
    std::fprintf(stderr, "the search found nothing\n");
    return false;
  }
  sorvela::ShowRouteDetail(program, forms, 0);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 7) {
    return sorvela::testing::Usage("picture_snapshots OUTPUT_DIR PREFIX FROM_LINE FROM TO_LINE TO");
  }
  sorvela::testing::SnapshotProgram snapshot(app);
  sorvela::UseMapLayoutCommand({QStringLiteral(SORVELA_MAP_LAYOUT_PROGRAM)});
  sorvela::Forms& forms = snapshot.forms;
  forms.Form1.Show();
  const QString prefix = QString::fromLocal8Bit(argv[2]);
  sorvela::testing::PictureFolder out(argv[1]);
  QTimer::singleShot(300, [&] {
    if (!ShowRoute(*snapshot.program, forms, argv[3], argv[4], argv[5], argv[6])) {
      out.Fail();
    } else {
      sorvela::OpenRouteDiagram(forms);
      QTest::qWait(200);
      out.Save(forms.RouteDiagram.Loaded(), prefix + "route_diagram.png");
      // The schematic map, with the route over it, once laid out; then closer in, names shown.
      sorvela::OpenNetworkMap(forms);
      sorvela::NetworkMapWindow& map = *forms.NetworkMap.Loaded();
      for (int waited = 0; map.LayingOut() && waited < 600000; waited += 100) {
        QTest::qWait(100);
      }
      QTest::qWait(200);
      if (map.Map() == nullptr) {
        std::fprintf(stderr, "no map: %s\n", map.StatusText().c_str());
        out.Fail();
      } else {
        out.Save(&map, prefix + "network_map.png");
        map.FindStation(argv[4]);
        QTest::qWait(200);
        out.Save(&map, prefix + "network_map_zoomed.png");
        // The same set by the force layout of every station, for comparison.
        map.ShowStyle(sorvela::MapStyle::kForce);
        for (int waited = 0; map.LayingOut() && waited < 600000; waited += 100) {
          QTest::qWait(100);
        }
        QTest::qWait(200);
        if (map.Map() == nullptr) {
          std::fprintf(stderr, "no force drawing: %s\n", map.StatusText().c_str());
          out.Fail();
        } else {
          out.Save(&map, prefix + "network_map_force.png");
        }
      }
    }
    QApplication::quit();
  });
  QApplication::exec();
  return out.ExitCode();
}
