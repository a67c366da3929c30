// Saves a picture of the data-file window for the README, with the first line file of the
// current directory picked: data_file_snapshot OUTPUT_FILE
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "core/program.h"
#include "ui/toolkit/application.h"
#include "ui/windows/data_file_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: data_file_snapshot OUTPUT_FILE\n");
    return 2;
  }
  sorvela::SetUpApplication(app);
  auto program = std::make_unique<sorvela::Program>();
  sorvela::Forms forms(*program);
  forms.endProgram = [] {};
  forms.startupLoad = [](sorvela::Network&, const std::filesystem::path&, std::string_view,
                         const sorvela::OverflowReporter&) { return sorvela::LoadResult{}; };
  sorvela::Form10& window = forms.Form10.Show();
  if (window.File1->ListCount() > 0) {
    window.File1->setCurrentRow(0);
    window.Text1->SetText(window.File1->FileName());
  }

  int failures = 0;
  QTimer::singleShot(300, [&] {
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
      std::fprintf(stderr, "could not write %s\n", argv[1]);
      ++failures;
    }
    QApplication::quit();
  });
  QApplication::exec();
  return failures == 0 ? 0 : 1;
}
