// The recent searches window: the last route searches by typed names; Enter runs one again.
#pragma once

#include <vector>

#include "core/pickers/recent_searches.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class RecentSearchesWindow : public FormWindow {
  Q_OBJECT
 public:
  RecentSearchesWindow(Program& program, Forms& forms);

  // Restores the search of `row` in the route search window and runs it; an entry whose names
  // the loaded set lacks is not run.
  void RunRow(int row);

  ListBox* List1;  // newest first

 protected:
  void Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::string CopyText() const override;

 private:
  std::vector<RecentSearch> searches_;
};

// Shows the list read afresh, the newest selected.
void OpenRecentSearches(Forms& forms);

}  // namespace sorvela
