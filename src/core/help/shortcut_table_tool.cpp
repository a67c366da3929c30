// Prints every shortcut of the commands table as a Markdown table, for the user guide.
#include <cstdio>

#include "core/help/help_texts.h"

int main() {
  const std::string table = sorvela::ShortcutTableMarkdown();
  return std::fputs(table.c_str(), stdout) < 0 ? 1 : 0;
}
