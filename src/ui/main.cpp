// Program start: the command line, one Program object, the window registry, the main window, the
// event loop.
#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/network/data_loading.h"
#include "core/network/set_argument.h"
#include "core/program.h"
#include "core/version.h"
#include "platform/user_state.h"
#include "ui/toolkit/application.h"
#include "ui/windows/about_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/help_window.h"
#include "ui/windows/main_window.h"

namespace {

// The name the desktop entry, the metainfo, the MIME package and the icon are installed under.
constexpr char kApplicationId[] = "io.github.sorvela.Sorvela";

void NameTheApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("sorvela"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(
      sorvela::kVersion.data(), static_cast<qsizetype>(sorvela::kVersion.size())));
}

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "Finds train routes on a network of line, transfer and landmark files.\n"
      "Without an argument it reads NUVA.EKI, NUVA.CHG and NUVA.LND from the current directory."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(
      QStringLiteral("resume"),
      QStringLiteral("Without a path, opens the set opened last in a start with this option, or "
                     "the sample network installed with the program (the desktop menu starts "
                     "Sorvela so). The set opened is remembered in "
                     "$XDG_STATE_HOME/sorvela/last-set.")));
  parser.addPositionalArgument(
      QStringLiteral("path"),
      QStringLiteral("A line file, read with the transfer and landmark files of its base name "
                     "from its directory (kansai.eki reads kansai.CHG and kansai.LND), or a "
                     "directory holding NUVA.EKI, NUVA.CHG and NUVA.LND."),
      QStringLiteral("[FILE.EKI | DIR]"));
}

// Help and the version are printed without a display, so they are answered before the
// application connects to one.
bool AsksForTextOnly(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      break;
    }
    if (argument == "-h" || argument == "-?" || argument == "--help" || argument == "--help-all" ||
        argument == "-v" || argument == "--version") {
      return true;
    }
  }
  return false;
}

// The arguments that are no options, as the bytes they were given in: a file name need not be
// UTF-8. Qt has taken its own options out of argv by now, and the parser has checked the rest.
std::vector<std::string> PathArguments(int argc, char* argv[]) {
  std::vector<std::string> paths;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      paths.emplace_back(argument);
    }
  }
  return paths;
}

// The set a start reads without a path: the default set of the current directory.
sorvela::NamedSet DefaultSet() {
  std::error_code failed;
  std::filesystem::path directory = std::filesystem::current_path(failed);
  return {failed ? std::filesystem::path(".") : directory,
          std::string(sorvela::kDefaultLineFileName)};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AsksForTextOnly(argc, argv)) {
    const QCoreApplication app(argc, argv);
    NameTheApplication();
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(QCoreApplication::arguments());  // prints and ends the program
    return 0;
  }

  QApplication app(argc, argv);
  NameTheApplication();
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(app);  // an unknown option is told on standard error and ends the program
  const std::vector<std::string> paths = PathArguments(argc, argv);
  if (paths.size() > 1) {
    std::fputs("sorvela: give one line file or directory at most; see sorvela --help\n", stderr);
    return 1;
  }

  sorvela::SetUpApplication(app);
  // The Program is several megabytes; the windows refer to it and to the registry, which
  // goes first at the end and takes every window with it.
  auto program = std::make_unique<sorvela::Program>();
  sorvela::Forms forms(*program);
  const std::filesystem::path programDirectory =
      QCoreApplication::applicationDirPath().toStdString();
  forms.userGuide = sorvela::InstalledUserGuide(programDirectory);
  if (parser.isSet(QStringLiteral("resume"))) {
    forms.resume = sorvela::ChooseResumedSet(paths, sorvela::StateDirectory(), programDirectory);
    forms.startUpSet = forms.resume.openSet;
  } else if (!paths.empty()) {
    forms.startUpSet = sorvela::SetNamedByPath(paths.front());
  }
  if (!forms.resume.openSet) {
    forms.resume.openSet = forms.startUpSet ? *forms.startUpSet : DefaultSet();
  }
  forms.Form1.Show();
  // Said once and without blocking: the About window tells that the remembered set is gone.
  if (!forms.resume.note.empty()) {
    sorvela::ShowAbout(forms);
  }
  return QApplication::exec();
}
