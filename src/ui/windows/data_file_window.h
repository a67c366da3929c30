// The data-file window, Form10: choose a line file in a directory and load its set.
#pragma once

#include <string>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/file_system_lists.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

// It keeps nothing of its own beyond its controls: the directory is Dir1's path and the line
// file's name the text of Text1, or the bytes of the file in File1 whose row shows that text.
class Form10 : public FormWindow {
  Q_OBJECT
 public:
  Form10(Program& program, Forms& forms);

  DriveListBox* Drive1;
  TextBox* Text1;           // the line file's name; the user may type it
  CommandButton* Command1;  // load
  DirListBox* Dir1;
  FileListBox* File1;

 protected:
  void Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Drive1Change();
  void Dir1Change();
  void Dir1Click();
  void File1Click();
  void Command1Click();
  // The line file's name as the file system has it.
  std::string LineFileName() const;
};

}  // namespace sorvela
