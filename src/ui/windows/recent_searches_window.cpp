// The recent searches window: the last route searches by typed names; Enter runs one again.
#include "ui/windows/recent_searches_window.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/program.h"
#include "ui/windows/forms.h"
#include "ui/windows/route_search_window.h"

namespace sorvela {

// Lists stored searches and hands a chosen one to the route search window. Load fills both
// searches_ and the list, and Enter or a double click passes a row number to RunRow, which looks
// the search up by that number. Rows and searches_ must therefore keep the same order.
RecentSearchesWindow::RecentSearchesWindow(Program& program, Forms& forms)
    : FormWindow(program, forms) {
  Design({.caption = kRecentSearchesCaption, .clientArea = {8880, 4260, 5400, 2880}});
  List1 = new ListBox(this, {240, 240, 4920, 2400});
  List1->setAccessibleName(windowTitle());
  WidenForRows(List1);
  // Selecting a row with the arrows is no run: Enter is (and a double click).
  List1->installEventFilter(this);
  connect(List1, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { RunRow(List1->row(item)); });
}

void RecentSearchesWindow::Load() {
  searches_ = ReadRecentSearches();
  std::vector<std::string> rows;
  for (const RecentSearch& search : searches_) {
    rows.push_back(RecentSearchRow(program_.network, search));
  }
  List1->SetRows(rows);
  // With no searches there is no row to select, and the current row stays -1, which RunRow
  // ignores.
  if (!rows.empty()) {
    List1->setCurrentRow(0);
  }
}

bool RecentSearchesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      RunRow(List1->currentRow());
      // Consumed here, so the list does not handle the same key press as well.
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

std::string RecentSearchesWindow::CopyText() const {
  std::string text;
  for (const std::string& row : List1->Rows()) {
    text += row + "\n";
  }
  return text;
}

void RecentSearchesWindow::RunRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= searches_.size()) {
    return;
  }
  const RecentSearch search = searches_[static_cast<std::size_t>(row)];
  // A timed journey's names are the timetable's, which its own search checks.
  const bool timed = search.time.has_value() && forms_.timetable.has_value();
  if (!timed && !IsRunnable(program_.network, search)) {
    QApplication::beep();
    return;
  }
  OpenRouteSearch(forms_);
  forms_.RouteSearch->Restore(search);
}

void OpenRecentSearches(Forms& forms) {
  forms.RecentSearches.Unload();  // read afresh: another search may have been added
  RecentSearchesWindow& window = forms.RecentSearches.Show();
  window.List1->setFocus(Qt::OtherFocusReason);
}

}  // namespace sorvela
