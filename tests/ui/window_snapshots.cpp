// Saves pictures of the main window, the overflow message and a found route for the README:
// window_snapshots OUTPUT_DIR, run in a directory with a network, or in an empty one for the
// first two only. The route is the README's walk on the sample network.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "core/network/overflow_codes.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/snapshot_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/station_picker_window.h"

namespace {

using sorvela::Forms;
using sorvela::ListBox;

bool ClickRowReading(ListBox* list, const std::string& text) {
  const int row = sorvela::testing::RowWithText(list, text);
  if (row < 0) {
    std::fprintf(stderr, "no row reads \"%s\"\n", text.c_str());
    return false;
  }
  sorvela::testing::ClickRow(list, row);
  return true;
}

// From 白鳥 on 椿線 to the aquarium, shortest routes in the weak mode, three of them; the first
// one shown. False when the network is not the sample.
bool FindARoute(Forms& forms) {
  sorvela::Form1& main = *forms.Form1.Loaded();
  QTest::mouseClick(main.Command1, Qt::LeftButton);
  if (!ClickRowReading(forms.Form2->List1, "瑞波市交通局  椿線") ||
      !ClickRowReading(forms.Form3->List1, "白鳥")) {
    return false;
  }
  QTest::mouseClick(main.Command2, Qt::LeftButton);
  if (!ClickRowReading(forms.Form8->List1, " 瑞波港水族館")) {
    return false;
  }
  QTest::mouseClick(main.Option5, Qt::LeftButton);
  for (int step = 0; step < 3; ++step) {
    sorvela::testing::ClickDownArrow(main.VScroll1);
  }
  QTest::mouseClick(main.Command3, Qt::LeftButton);
  sorvela::Form6* found = forms.Form6.Loaded();
  if (found == nullptr || found->List1->ListCount() == 0) {
    std::fprintf(stderr, "the search found nothing\n");
    return false;
  }
  sorvela::testing::ClickRow(found->List1, 0);
  return forms.Form5.IsLoaded();
}

// Two window pictures side by side, tops aligned, on white; both at the same pixel ratio.
QPixmap Beside(const QPixmap& left, const QPixmap& right, int gap) {
  const QSizeF l = left.deviceIndependentSize();
  const QSizeF r = right.deviceIndependentSize();
  const qreal ratio = left.devicePixelRatio();
  QPixmap both(
      (QSizeF(l.width() + gap + r.width(), qMax(l.height(), r.height())) * ratio).toSize());
  both.setDevicePixelRatio(ratio);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawPixmap(QPointF(0, 0), left);
  painter.drawPixmap(QPointF(l.width() + gap, 0), right);
  return both;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    return sorvela::testing::Usage("window_snapshots OUTPUT_DIR");
  }
  sorvela::testing::SnapshotProgram snapshot(app);
  sorvela::Forms& forms = snapshot.forms;
  forms.Form1.Show();
  sorvela::ShowOverflowError(forms, sorvela::kTooManyXferPoints);

  sorvela::testing::PictureFolder out(argv[1]);
  QTimer::singleShot(300, [&] {
    out.Save(forms.Form1.Loaded(), "form1.png");
    out.Save(forms.Form7.Loaded(), "form7.png");
    if (snapshot.program->network.LineCount == 0) {
      std::fprintf(stderr, "no network here: no route pictures\n");
    } else if (!FindARoute(forms)) {
      out.Fail();
    } else {
      QTest::qWait(200);
      const QPixmap found = forms.Form6.Loaded()->grab();
      const QPixmap detail = forms.Form5.Loaded()->grab();
      out.Save(found, "form6.png");
      out.Save(detail, "form5.png");
      out.Save(Beside(found, detail, 20), "form5_form6.png");  // Form6 stands left of Form5
    }
    QApplication::quit();
  });
  QApplication::exec();
  return out.ExitCode();
}
