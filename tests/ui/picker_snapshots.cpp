// Saves pictures of the origin/destination window and the pickers for the README:
// picker_snapshots DATA_DIR OUTPUT_DIR, with DATA_DIR holding NUVA.EKI, NUVA.CHG and NUVA.LND.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <memory>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/toolkit/application.h"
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
    std::fprintf(stderr, "usage: picker_snapshots DATA_DIR OUTPUT_DIR\n");
    return 2;
  }
  sorvela::SetUpApplication(app);
  auto program = std::make_unique<sorvela::Program>();
  sorvela::Forms forms(*program);
  forms.endProgram = [] {};
  sorvela::LoadFileSet(program->network, argv[1], sorvela::kDefaultLineFileName, [](int16_t) {});

  using sorvela::testing::ClickRow;
  // The README's walk: the origin 白鳥 on 椿線 from the line and station lists, the
  // destination 瑞波港水族館 from the landmarks.
  sorvela::OpenLinePicker(*program, forms);
  ClickRow(forms.Form2.Loaded()->List1, 7);
  ClickRow(forms.Form3.Loaded()->List1, 7);
  sorvela::OpenLandmarkPicker(*program, forms);
  ClickRow(forms.Form8.Loaded()->List1, 6);
  sorvela::OpenPlaceSearch(*program, forms);
  sorvela::Form9& search = *forms.Form9.Loaded();
  sorvela::testing::TypeText(search.Text1, QStringLiteral("港"));
  QTest::mouseClick(search.Command1, Qt::LeftButton);
  QTest::qWait(200);

  const QDir out(QString::fromLocal8Bit(argv[2]));
  int failures = 0;
  const auto save = [&](QWidget* window, const char* name) {
    const QString path = out.filePath(QString::fromLatin1(name));
    if (window == nullptr || !window->grab().save(path)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(path));
      ++failures;
    }
  };
  save(forms.Form4.Loaded(), "form4_endpoints.png");
  save(forms.Form2.Loaded(), "form2_lines.png");
  save(forms.Form3.Loaded(), "form3_stations.png");
  save(forms.Form8.Loaded(), "form8_landmarks.png");
  save(forms.Form9.Loaded(), "form9_place_search.png");
  return failures == 0 ? 0 : 1;
}
