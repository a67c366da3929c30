// The user guide and its window.
#include "ui/windows/help_window.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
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
  FitToPage();
}

// The page's widest part (a code block, a table, a picture) is not wrapped: the window grows to
// show it without scrolling sideways, as far as the screen's available width allows.
void HelpWindow::FitToPage() {
  QTextDocument& page = *Browser->document();
  Browser->ensurePolished();  // the style's frame
  const int frames = 2 * Browser->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Browser);
  page.setTextWidth(width() - frames);
  int wanted = static_cast<int>(std::ceil(page.size().width())) + frames;
  if (const QScreen* on = screen()) {
    wanted = std::min(wanted, on->availableGeometry().width());
  }
  if (wanted > width()) {
    resize(wanted, height());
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
