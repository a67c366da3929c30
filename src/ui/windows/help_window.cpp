// The user guide and its window.
#include "ui/windows/help_window.h"

#include <QUrl>
#include <QVBoxLayout>
#include <system_error>

#include "core/help/help_texts.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

QUrl GuideUrl(const std::filesystem::path& guide) {
  return QUrl::fromLocalFile(QString::fromStdString(guide.native()));
}

// What the window shows without the guide: every shortcut, as the guide would list them.
QString ShortcutsPage() {
  QString page =
      QStringLiteral("<h2>%1</h2><table cellpadding=\"4\">")
          .arg(QString::fromUtf8(kHelpCaption.data(), static_cast<qsizetype>(kHelpCaption.size())));
  for (const ShortcutRow& row : ShortcutRows()) {
    page += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td><td>%3</td></tr>")
                .arg(QString::fromStdString(row.keys).toHtmlEscaped(),
                     QString::fromStdString(row.place).toHtmlEscaped(),
                     QString::fromStdString(row.purpose).toHtmlEscaped());
  }
  return page + QStringLiteral("</table>");
}

}  // namespace

HelpWindow::HelpWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  // Beside the main window, as the About window.
  Design({.caption = kHelpCaption, .clientArea = {4800, 1392, 9600, 7200}, .sizable = true});
  Browser = new QTextBrowser(this);
  // The page fills the window at any size the user drags it to.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
  Browser->setOpenExternalLinks(true);
  Browser->setAccessibleName(windowTitle());
}

void HelpWindow::Load() {
  if (forms_.userGuide.empty()) {
    Browser->setHtml(ShortcutsPage());
  } else {
    Browser->setSource(GuideUrl(forms_.userGuide));
  }
}

std::filesystem::path InstalledUserGuide(const std::filesystem::path& programDirectory) {
  const std::filesystem::path guide =
      (programDirectory / ".." / "share" / "doc" / "sorvela" / "guide.html").lexically_normal();
  std::error_code failed;
  return std::filesystem::is_regular_file(guide, failed) ? guide : std::filesystem::path();
}

void OpenUserGuide(Forms& forms) {
  if (!forms.userGuide.empty() && forms.openUrl(GuideUrl(forms.userGuide))) {
    return;
  }
  forms.Help.Show();
}

}  // namespace sorvela
