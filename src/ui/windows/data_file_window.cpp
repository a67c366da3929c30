// The data-file window, Form10.
#include "ui/windows/data_file_window.h"

#include <QKeyEvent>

#include "core/network/chosen_set_loading.h"
#include "core/network/load_failure_texts.h"
#include "core/program.h"
#include "core/search/search_reset.h"
#include "core/window_texts.h"
#include "platform/data_files.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/set_readings.h"
#include "ui/windows/set_timetable.h"

namespace sorvela {

Form10::Form10(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kDataFileCaption,
          .clientArea = {4716, 1608, 4608, 2640},
          .minimiseButton = true,
          .maximiseButton = false});
  Drive1 = new DriveListBox(this, {240, 120, 1812, 276}, forms.mountedVolumes);
  Text1 = new TextBox(this, {2400, 120, 1452, 264}, kLightCyan);
  Command1 = new CommandButton(this, kLoadCaption, {3960, 120, 492, 372});
  Dir1 = new DirListBox(this, {240, 600, 2052, 1860});
  File1 = new FileListBox(this, {2520, 600, 1812, 1692});
  Drive1->setAccessibleName(ToQString(kDriveListName));
  Text1->setAccessibleName(ToQString(kLineFileNameBoxName));
  Dir1->setAccessibleName(ToQString(kFolderListName));
  File1->setAccessibleName(ToQString(kLineFileListName));

  connect(Drive1, &DriveListBox::Change, this, &Form10::Drive1Change);
  connect(Dir1, &DirListBox::Change, this, &Form10::Dir1Change);
  connect(Dir1, &ListBox::Click, this, &Form10::Dir1Click);
  connect(File1, &ListBox::Click, this, &Form10::File1Click);
  connect(Command1, &QPushButton::clicked, this, &Form10::Command1Click);
  // Enter in the box or a list loads as ﾛｰﾄﾞ does.
  connect(Text1, &QLineEdit::returnPressed, this, &Form10::Command1Click);
  Dir1->installEventFilter(this);
  File1->installEventFilter(this);
}

bool Form10::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Dir1 || watched == File1) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      if (watched == File1 && File1->ListIndex() >= 0) {
        File1Click();  // the file under the cursor, as its click names it
      }
      Command1Click();
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

void Form10::Load() {
  File1->SetPattern(kLineFilePattern);
  ShowOpenSet(forms_.resume, *this);
}

void Form10::Drive1Change() {
  const std::string remembered = Dir1->Path();
  if (Dir1->SetPath(Drive1->Drive())) {
    return;
  }
  forms_.messageBox(kDriveNotReadyMessage, kErrorCaption);
  // Back to the volume of the directory shown; that is a Change of its own, which opens its
  // root. Should that root fail too, the volume is already chosen and nothing follows.
  Drive1->SetDrive(remembered);
}

void Form10::Dir1Change() {
  File1->SetPath(Dir1->Path());
}

// A single click opens the directory.
void Form10::Dir1Click() {
  if (!Dir1->SetPath(Dir1->Entry(Dir1->ListIndex()))) {
    Dir1->SelectOpenDirectory();  // one that cannot be listed stays closed
  }
}

void Form10::File1Click() {
  Text1->SetText(File1->FileName());
}

std::string Form10::LineFileName() const {
  return File1->FileNameShownAs(Text1->text()).value_or(Text1->Text());
}

// Loads the chosen set in place of the network and closes the window. A set that fails to load
// replaces nothing: the user is told why, and the window stays as it is to put the name right.
void Form10::Command1Click() {
  const LoadOutcome result = LoadChosenSet(program_.network, DirectoryFiles(Dir1->Path()),
                                           LineFileName(), ReportOverflowTo(forms_));
  if (!result.Complete()) {
    forms_.messageBox(LoadFailureMessage(result), kErrorCaption);
    return;
  }
  // The conditions name the stations of the set they were made on, and the marks of the last
  // search counted its stations: a search in no route mode starts from none.
  program_.query.conditions = {};
  ClearMarks(program_.search);
  OpenSetTimetable(forms_, Dir1->Path(), LineFileName());
  TellRefusedReadings(forms_, program_.network);
  if (ConditionsWindow* conditions = forms_.Conditions.Loaded()) {
    conditions->ShowConditions();
  }
  forms_.Reach.Unload();
  SetOpened(forms_.resume, {Dir1->Path(), LineFileName()});
  forms_.CloseWindowsFor(ClosingCommand::kLoadChosenSet);
}

}  // namespace sorvela
