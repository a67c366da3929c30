// Saves pictures of the origin/destination window and the pickers for the README:
// picker_snapshots DATA_DIR OUTPUT_DIR, with DATA_DIR holding NUVA.EKI, NUVA.CHG and NUVA.LND.
#include <QApplication>
#include <QTest>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "platform/data_files.h"
#include "ui/picker_test_support.h"
#include "ui/snapshot_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/openers.h"
#include "ui/windows/place_search_window.h"
#include "ui/windows/station_picker_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    return sorvela::testing::Usage("picker_snapshots DATA_DIR OUTPUT_DIR");
  }
  sorvela::testing::SnapshotProgram snapshot(app);
  sorvela::Program& program = *snapshot.program;
  sorvela::Forms& forms = snapshot.forms;
  sorvela::LoadFileSet(program.network, sorvela::DirectoryFiles(argv[1]),
                       sorvela::kDefaultLineFileName, [](int16_t) {});

  using sorvela::testing::ClickRow;
  // The README's walk: the origin 白鳥 on 椿線 from the line and station lists, the
  // destination 瑞波港水族館 from the landmarks.
  sorvela::OpenLinePicker(program, forms);
  ClickRow(forms.Form2.Loaded()->List1, 7);
  ClickRow(forms.Form3.Loaded()->List1, 7);
  sorvela::OpenLandmarkPicker(program, forms);
  ClickRow(forms.Form8.Loaded()->List1, 6);
  sorvela::OpenPlaceSearch(program, forms);
  sorvela::Form9& search = *forms.Form9.Loaded();
  sorvela::testing::TypeText(search.Text1, QStringLiteral("港"));
  QTest::mouseClick(search.Command1, Qt::LeftButton);
  QTest::qWait(200);

  sorvela::testing::PictureFolder out(argv[2]);
  out.Save(forms.Form4.Loaded(), "form4_endpoints.png");
  out.Save(forms.Form2.Loaded(), "form2_lines.png");
  out.Save(forms.Form3.Loaded(), "form3_stations.png");
  out.Save(forms.Form8.Loaded(), "form8_landmarks.png");
  out.Save(forms.Form9.Loaded(), "form9_place_search.png");
  return out.ExitCode();
}
