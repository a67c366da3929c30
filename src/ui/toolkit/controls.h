// The controls the windows are built from: buttons, labels, text boxes, option buttons in
// frames, a vertical scroll bar, list boxes, and the message box.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/twips.h"

class QKeyEvent;

namespace sorvela {

// Every control takes its parent (a window or a Frame) and its place inside it in twips.
// Texts go in and come out as UTF-8.

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

// Its Click is QPushButton::clicked (mouse, space bar).
class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  CommandButton(QWidget* parent, std::string_view caption, TwipsRect at);
};

// Return or Enter (the keypad's too) with no other modifier.
bool IsEnterKey(const QKeyEvent& event);
// PgDn as 1 and PgUp as -1, with no modifier; 0 for any other key: a list's step to later or
// earlier times.
int PageStep(const QKeyEvent& event);

struct LabelStyle {
  bool border = false;              // fixed single border
  bool autoSize = false;            // the label fits itself to each new caption
  bool clickable = false;           // in the tab order; Space and Enter click it too
  std::optional<Rgb> background{};  // else the parent's
  std::optional<Rgb> foreground{};  // else the system's window-text colour
};

// A caption wider than the label is shown with its middle left out, so that both ends (for a
// station: the operator and the station itself) stay readable. Caption(), the accessible name
// and the tooltip a window sets keep the whole text.
class Label : public QLabel {
  Q_OBJECT
 public:
  Label(QWidget* parent, TwipsRect at, LabelStyle style = {}, std::string_view caption = {});

  void SetCaption(std::string_view caption);
  std::string Caption() const;
  // The text as it is painted: the caption, or the caption cut short in the middle.
  std::string ShownText() const;

 signals:
  // The user clicked the label with the left mouse button, or pressed Space or Enter on a
  // clickable label.
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextRect() const;
  QString ShownQText() const;

  void FitCaption();

  bool autoSize_;
  bool tipIsCaption_ = false;
  bool pressed_ = false;
};

// One line of text; the user may type in it.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  TextBox(QWidget* parent, TwipsRect at, std::optional<Rgb> background = {},
          Qt::Alignment alignment = Qt::AlignLeft);

  void SetText(std::string_view text);
  std::string Text() const;
};

// A group box in the classic look: an etched border with an optional caption in its top edge.
// Its children are placed relative to its outer corner, and the option buttons among them
// exclude one another. Being a QGroupBox, it is a named group to assistive technology.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  Frame(QWidget* parent, TwipsRect at, std::string_view caption = {});

  void SetCaptionColour(Rgb colour);
  Rgb CaptionColour() const { return captionColour_; }
  std::string Caption() const { return ToUtf8(title()); }
  // Marked, the caption is drawn in bold behind `mark`, and `description` tells screen readers
  // why; so the frame stands out by more than its colour. The caption itself stays as it is.
  void SetMarked(bool marked, std::string_view mark = {}, std::string_view description = {});
  bool Marked() const { return !mark_.isEmpty(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Rgb captionColour_ = kBlack;
  QString mark_;
};

// Value() is true while the button is selected. Buttons with the same parent (a Frame, or the
// window itself) are mutually exclusive; Tab reaches a group at its selected button.
class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  OptionButton(QWidget* parent, std::string_view caption, TwipsRect at,
               std::optional<Rgb> captionColour = {});

  bool Value() const { return isChecked(); }
  void SetValue(bool selected) { setChecked(selected); }

 protected:
  bool hitButton(const QPoint& pos) const override;

 private:
  void TakeTabStop();
};

// A classic vertical scroll bar: the value grows downwards, so the down arrow steps towards
// the maximum. Steps of 1, for the arrows and for clicks in the track. It is in the tab order
// and moves with the keys as with the mouse: Down and PageDown towards the maximum, Up and
// PageUp back, Home and End to the ends.
class VScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  VScrollBar(QWidget* parent, TwipsRect at);

  void SetMin(int16_t minimum);
  void SetMax(int16_t maximum);
  int16_t Value() const { return static_cast<int16_t>(value()); }

 signals:
  // The value has changed.
  void Change();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A list of text rows in the order they were added, never sorted. Click is raised when the
// user selects a row with the mouse or the keyboard (also a click on the row already selected);
// filling, clearing or selecting from code raises nothing.
//
// Moving through the rows with the keys keeps the focus in the list, even when the Click shows
// another window, so that the user can go on browsing; Enter on the selected row clicks it
// again and lets a window it shows take the focus, as a mouse click does. The copy shortcut is
// left to the window, which knows what it shows.
class ListBox : public QListWidget {
  Q_OBJECT
 public:
  ListBox(QWidget* parent, TwipsRect at);

  // A mouse click keeps the focus in the list too, as the arrow keys do (Enter still lets the
  // window a row shows take it): for a list the user goes on reading beside that window.
  void KeepFocusOnClicks() { keepsFocus_ = true; }

  void Clear();
  void AddItem(std::string_view text);
  // Replaces every row with `rows`, top to bottom.
  void SetRows(const std::vector<std::string>& rows);
  int ListCount() const { return count(); }
  std::string Item(int row) const;
  // Every row, top to bottom.
  std::vector<std::string> Rows() const;
  // The tooltip of each row, in row order (rows beyond `tips` get none), and of one row.
  void SetRowToolTips(const std::vector<std::string>& tips);
  std::string RowToolTip(int row) const;
  // What a screen reader hears for each row in place of its text, in row order (rows beyond
  // `readings` are read as they show), and for one row.
  void SetRowReadings(const std::vector<std::string>& readings);
  std::string RowReading(int row) const;
  // The selected row, 0-based; -1 for none.
  int ListIndex() const;

  // The width the list needs to show its widest row whole, with its frame and, when the rows
  // are taller than the list, its vertical scroll bar.
  int WidthForRows() const;

  // How an item of a row's menu shows on that row.
  struct RowMenuItem {
    std::string text;
    bool enabled = true;
    friend bool operator==(const RowMenuItem&, const RowMenuItem&) = default;
  };
  // An item of the context menu of a row: `run` gets the row (0-based) the menu was opened on,
  // the one under the pointer or, from the keyboard, the selected one. Opening the menu selects
  // nothing, so it is no Click. `shownFor` says how the item shows on a row (its text naming the
  // row, and whether it applies there); without it the item reads `menuText` on every row.
  void AddRowCommand(std::string_view menuText, std::function<void(int row)> run,
                     std::function<RowMenuItem(int row)> shownFor = {});
  // The row menu's items in order, and running one on `row`, as the menu would; false when
  // there is no such item or row. Items are known by `menuText` whatever they show.
  std::vector<std::string> RowCommandTexts() const;
  bool RunRowCommand(std::string_view menuText, int row);
  // The items as the menu shows them on `row`.
  std::vector<RowMenuItem> RowMenu(int row) const;

 signals:
  void Click();
  // Rows were added or cleared.
  void RowsChanged();

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Raises Click for a selection made with the keys; the focus stays in this list's window.
  void KeyboardClick();
  // Type-ahead: the next row whose text, leading blanks set aside, begins with what was typed
  // (a landmark row begins with one).
  void keyboardSearch(const QString& search) override;
  // A Click by the mouse; the focus stays here if the list keeps it on clicks.
  void MouseClick();
  bool keepsFocus_ = false;
  QString typedAhead_;
  qint64 typedAt_ = 0;

  struct RowCommand {
    std::string menuText;
    std::function<void(int row)> run;
    std::function<RowMenuItem(int row)> shownFor;
  };
  std::vector<RowCommand> rowCommands_;
};

// A modal message with a warning icon and a single OK button; returns when the user has
// dismissed it.
void MsgBox(std::string_view prompt, std::string_view title);

}  // namespace sorvela
