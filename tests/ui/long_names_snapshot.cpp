// Saves pictures of names as long as real ones for the README: long_names_snapshot OUTPUT_DIR.
// The origin 小田原 and the destination 東京 on the Tokaido line, picked from the pickers, and
// the route between them.
#include <QApplication>
#include <QPixmap>
#include <QTest>

#include "core/pickers/pickers_fixture.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/snapshot_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/openers.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/station_picker_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    return sorvela::testing::Usage("long_names_snapshot OUTPUT_DIR");
  }
  sorvela::testing::SnapshotProgram snapshot(app);
  sorvela::Program& program = *snapshot.program;
  sorvela::Forms& forms = snapshot.forms;
  sorvela::Network& network = program.network;
  sorvela::testing::AddLine(network, "JR東日本", "JR東海道本線(東京～熱海)",
                            {"東京", "新橋",   "品川",   "川崎",   "横浜", "戸塚",   "大船",
                             "藤沢", "辻堂",   "茅ヶ崎", "平塚",   "大磯", "二宮",   "国府津",
                             "鴨宮", "小田原", "早川",   "根府川", "真鶴", "湯河原", "熱海"});
  sorvela::testing::AddLine(network, "小田急電鉄", "小田急小田原線(新宿～小田原)",
                            {"新宿", "代々木上原", "下北沢", "登戸", "町田", "相模大野", "本厚木",
                             "秦野", "新松田", "小田原"});

  using sorvela::testing::ClickRow;
  sorvela::OpenLinePicker(program, forms);
  ClickRow(forms.Form2.Loaded()->List1, 0);
  ClickRow(forms.Form3.Loaded()->List1, 15);
  sorvela::OpenLinePicker(program, forms);
  ClickRow(forms.Form3.Loaded()->List1, 0);
  QTest::qWait(100);
  const QPixmap endpoints = forms.Form4.Loaded()->grab();
  const QPixmap lines = forms.Form2.Loaded()->grab();

  program.query.kind = sorvela::SearchKind::Shortest;
  program.query.mode = sorvela::RouteMode::Single;
  sorvela::SearchAndShowRoutes(program, forms);
  ClickRow(forms.Form6.Loaded()->List1, 0);
  QTest::qWait(100);
  forms.Form6.Loaded()->List1->clearFocus();

  sorvela::testing::PictureFolder out(argv[1]);
  out.Save(endpoints, "long_names_endpoints.png");
  out.Save(lines, "long_names_lines.png");
  out.Save(forms.Form5.Loaded(), "long_names_route.png");
  return out.ExitCode();
}
