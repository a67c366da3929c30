// The base of every window: its design, its Load and Resize events, and the close box.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/twips.h"

namespace sorvela {

struct Program;
struct Forms;
class FormSlotBase;
class ListBox;

// How a window looks before any event has run.
struct WindowDesign {
  std::string_view caption;  // UTF-8
  TwipsRect clientArea;      // on the screen
  Rgb background = kLightGrey;
  bool minimiseButton = false;
  bool maximiseButton = false;
  bool sizable = false;      // the user may drag the border
  bool escapeCloses = true;  // Escape closes it as its close box does (false: the main window)
};

// `area` moved up and left as little as it takes to lie inside `available` (right and bottom
// edges first, so that the top-left corner stays on the screen when it cannot all fit).
QRect KeepInside(QRect area, const QRect& available);

// Where a window opens clear of the windows in `taken` (their frames): as designed when it
// covers none of them; else moved right past those it covers, as long as it then lies inside
// `available` and covers none; else as designed.
QRect ClearOf(const QRect& area, const std::vector<QRect>& taken, const QRect& available);

// While one exists, a window that is shown comes to the front without taking the focus from the
// window the user is working in: a list that the user moves through with the keys.
class FocusStays {
 public:
  FocusStays() { ++holds_; }
  ~FocusStays() { --holds_; }
  FocusStays(const FocusStays&) = delete;
  FocusStays& operator=(const FocusStays&) = delete;

  static bool Held() { return holds_ > 0; }

 private:
  static inline int holds_ = 0;
};

// A top-level window without owner, created by its slot (see form_slot.h), never directly.
// A window class builds its controls in its constructor, which takes (Program&, Forms&), and
// puts what must happen once the design stands into Load():
//
//   class Form8 : public FormWindow {
//    public:
//     Form8(Program& program, Forms& forms) : FormWindow(program, forms) {
//       Design({.caption = kForm8Caption, .clientArea = {1092, 5616, 3480, 2616}});
//       List1 = new ListBox(this, {240, 240, 3012, 2184});
//       connect(List1, &ListBox::Click, this, &Form8::List1Click);
//     }
//     ListBox* List1;
//    protected:
//     void Load() override;  // fills List1
//    private:
//     void List1Click();
//   };
class FormWindow : public QWidget {
  Q_OBJECT
 public:
  FormWindow(Program& program, Forms& forms);
  ~FormWindow() override;

  // A command beyond the designed controls: `keys` (Qt's portable key text, may be empty) work
  // while this window is active, and a `menuText` makes it an item of the window's context menu,
  // in the order added.
  void AddCommand(std::string_view keys, std::string_view menuText, std::function<void()> run);
  // The window opens clear of the frames `taken` gives when it is first displayed (see ClearOf):
  // for windows beyond the designed ones, which keep clear of those.
  void OpenClearOf(std::function<std::vector<QRect>()> taken) { clearOf_ = std::move(taken); }

  // Whether a command added already answers to `keys`.
  bool HasKeys(std::string_view keys) const;
  // The context menu's items, in order; for tests and the keyboard's menu key alike.
  const std::vector<QAction*>& MenuCommands() const { return menuCommands_; }

 protected:
  // Applies caption, client-area placement, background and title-bar buttons.
  void Design(const WindowDesign& design);

  // The window's Load event: runs once per load, right after the constructor, while the
  // window is already known to its slot and still hidden.
  virtual void Load() {}
  // The window's Resize event: a change of size or state (minimise, restore, border drag)
  // after the window has been displayed. The first display is no Resize.
  virtual void Resize() {}

  // The text that the copy shortcut (Ctrl+C) puts on the clipboard as plain text; nothing is
  // copied when it is empty.
  virtual std::string CopyText() const { return {}; }

  // The designed size is the least: when the widest row of `list` does not fit, the window and
  // the list grow wider by just as much, up to the right edge of the screen's available area,
  // keeping their left and top. Refitted whenever the rows change, once the running handler is
  // done (and before the window is first displayed), so a window filled row by row moves once.
  void WidenForRows(ListBox* list);

  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

  Program& program_;
  Forms& forms_;

 private:
  friend class FormSlotBase;

  void OpenContextMenuFromKeys();
  void PlaceOnScreen();
  void RequestFit();
  void FitToRows();

  FormSlotBase* slot_ = nullptr;  // cleared when the slot lets the window go
  bool displayed_ = false;
  QRect designedArea_;
  bool sizable_ = false;
  bool escapeCloses_ = true;
  std::vector<QAction*> menuCommands_;
  ListBox* widened_ = nullptr;
  int designedListWidth_ = 0;
  bool fitPending_ = false;
  std::function<std::vector<QRect>()> clearOf_;
};

}  // namespace sorvela
