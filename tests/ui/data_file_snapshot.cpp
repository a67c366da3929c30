// Saves a picture of the data-file window for the README, with the first line file of the
// current directory picked: data_file_snapshot OUTPUT_FILE
#include <QApplication>
#include <QTimer>

#include "ui/snapshot_support.h"
#include "ui/windows/data_file_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    return sorvela::testing::Usage("data_file_snapshot OUTPUT_FILE");
  }
  sorvela::testing::SnapshotProgram snapshot(app);
  sorvela::Forms& forms = snapshot.forms;
  forms.startupLoad = [](sorvela::Network&, const std::filesystem::path&, std::string_view,
                         const sorvela::OverflowReporter&) { return sorvela::LoadOutcome{}; };
  sorvela::Form10& window = forms.Form10.Show();
  if (window.File1->ListCount() > 0) {
    window.File1->setCurrentRow(0);
    window.Text1->SetText(window.File1->FileName());
  }

  sorvela::testing::PictureFolder out(".");
  QTimer::singleShot(300, [&] {
    out.Save(&window, QString::fromLocal8Bit(argv[1]));
    QApplication::quit();
  });
  QApplication::exec();
  return out.ExitCode();
}
