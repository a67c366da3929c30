// Saves pictures of the 探索条件 window, of a station row's context menu and of the 到達範囲
// window for the README:
// conditions_snapshot OUTPUT_DIR, run in the sample network's directory.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/snapshot_support.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/reach_window.h"
#include "ui/windows/station_picker_window.h"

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
  sorvela::SearchConditions& conditions = program.query.conditions;
  conditions.via.push_back(sorvela::ConditionPlace::StationName("本町"));
  conditions.avoid.push_back(sorvela::ConditionPlace::StationName("天神橋"));
  conditions.avoidLines.push_back(4);
  conditions.noChangeAt.push_back(sorvela::ConditionPlace::StationName("錦町"));
  conditions.order = sorvela::RouteOrder::kTransfersThenStops;
  conditions.distinct = true;
  forms.Conditions.Show();
  QTimer::singleShot(300, [&] {
    out.Save(forms.Conditions.Loaded(), "conditions.png");
    // The reach of 北瑞波 on the loop line.
    program.endpoints.OriginLine[1] = 1;
    program.endpoints.OriginStation[1] = 2;
    sorvela::ReachWindow& reach = forms.Reach.Show();
    reach.ShowOrigin();
    QTest::qWait(100);
    out.Save(&reach, "reach.png");
    // The station picker of 楓線 with the menu of its row 本町 open over it.
    sorvela::Form2& lines = forms.Form2.Show();
    sorvela::testing::ClickRow(lines.List1,
                               sorvela::testing::RowWithText(lines.List1, "瑞波市交通局  楓線"));
    sorvela::Form3& stations = *forms.Form3.Loaded();
    stations.raise();
    QTest::qWait(200);
    sorvela::ListBox* list = stations.List1;
    const QPoint at =
        list->visualItemRect(list->item(sorvela::testing::RowWithText(list, "本町"))).center();
    QTimer::singleShot(200, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) {
        std::fprintf(stderr, "no context menu\n");
        out.Fail();
      } else {
        const QPixmap window = stations.grab();
        const QPixmap popup = menu->grab();
        const QPoint place = stations.mapFromGlobal(menu->pos());
        QPixmap both((QSize(qMax(window.width(), place.x() + popup.width()),
                            qMax(window.height(), place.y() + popup.height()))));
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap(place, popup);
        painter.end();
        out.Save(both, "conditions_menu.png");
        menu->close();
      }
      QApplication::quit();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
  });
  QApplication::exec();
  return out.ExitCode();
}
