// Saves a picture of the 探索条件 window for the README: conditions_snapshot OUTPUT_DIR, run in
// the sample network's directory.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "core/program.h"
#include "ui/snapshot_support.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    return sorvela::testing::Usage("conditions_snapshot OUTPUT_DIR");
  }
  sorvela::testing::SnapshotProgram snapshot(app);
  sorvela::Forms& forms = snapshot.forms;
  forms.Form1.Show();
  sorvela::Program& program = *snapshot.program;
  sorvela::testing::PictureFolder out(argv[1]);
  if (program.network.LineCount == 0) {
    std::fprintf(stderr, "no network here\n");
    return 1;
  }
  sorvela::SearchConditions& conditions = program.conditions;
  conditions.via.push_back(sorvela::ConditionPlace::StationName("本町"));
  conditions.avoid.push_back(sorvela::ConditionPlace::StationName("天神橋"));
  conditions.avoidLines.push_back(4);
  conditions.noChangeAt.push_back(sorvela::ConditionPlace::StationName("錦町"));
  conditions.order = sorvela::RouteOrder::kTransfersThenStops;
  conditions.distinct = true;
  forms.Conditions.Show();
  QTimer::singleShot(300, [&] {
    out.Save(forms.Conditions.Loaded(), "conditions.png");
    QApplication::quit();
  });
  QApplication::exec();
  return out.ExitCode();
}
