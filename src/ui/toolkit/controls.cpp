// The controls the windows are built from.
#include "ui/toolkit/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "ui/toolkit/form_window.h"

namespace sorvela {

namespace {

void Place(QWidget& control, TwipsRect at) {
  control.setGeometry(ToPixels(at));
}

void SetColour(QWidget& control, QPalette::ColorRole role, Rgb colour) {
  QPalette colours = control.palette();
  colours.setColor(role, ToQColor(colour));
  control.setPalette(colours);
}

// The classic focus mark, a dotted rectangle in the text colour, drawn whether the focus came
// by key or by mouse: the style's own mark is faint and only shows after a key press.
void DrawFocusMark(QWidget& control, QRect around) {
  QPainter painter(&control);
  QPen pen(control.palette().color(QPalette::WindowText));
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  painter.drawRect(around.adjusted(0, 0, -1, -1));
}

// A label the user clicks is a button to assistive technology, named by its text, and its
// press action clicks it.
class ClickableLabelInterface : public QAccessibleWidget {
 public:
  explicit ClickableLabelInterface(Label* label) : QAccessibleWidget(label, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      emit static_cast<Label*>(widget())->Click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* ClickableLabelFactory(const QString& className, QObject* object) {
  auto* label = qobject_cast<Label*>(object);
  if (className == QLatin1String(Label::staticMetaObject.className()) && label != nullptr &&
      label->focusPolicy() != Qt::NoFocus) {
    return new ClickableLabelInterface(label);
  }
  return nullptr;
}

}  // namespace

bool IsEnterKey(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

int PageStep(const QKeyEvent& event) {
  if (event.modifiers() != Qt::NoModifier) {
    return 0;
  }
  return event.key() == Qt::Key_PageDown ? 1 : event.key() == Qt::Key_PageUp ? -1 : 0;
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

CommandButton::CommandButton(QWidget* parent, std::string_view caption, TwipsRect at)
    : QPushButton(ToQString(caption), parent) {
  Place(*this, at);
  setAutoDefault(false);
}

Label::Label(QWidget* parent, TwipsRect at, LabelStyle style, std::string_view caption)
    : QLabel(ToQString(caption), parent), autoSize_(style.autoSize) {
  Place(*this, at);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setIndent(1);
  if (style.border) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
  if (style.background) {
    SetColour(*this, QPalette::Window, *style.background);
    setAutoFillBackground(true);
  }
  if (style.foreground) {
    SetColour(*this, QPalette::WindowText, *style.foreground);
  }
  if (style.clickable) {
    setFocusPolicy(Qt::StrongFocus);
    static const bool announcedAsButtons = [] {
      QAccessible::installFactory(ClickableLabelFactory);
      return true;
    }();
    (void)announcedAsButtons;
  }
}

void Label::SetCaption(std::string_view caption) {
  setText(ToQString(caption));
  if (autoSize_) {
    FitCaption();
  }
}

// Grown to the caption, but no further than the window's edge, keeping the margin its left side
// has there; a caption cut short to fit is whole in the tooltip.
void Label::FitCaption() {
  QSize size = sizeHint();
  if (const QWidget* within = parentWidget()) {
    const int room = within->width() - 2 * x();
    if (room > 0) {
      size.setWidth(std::min(size.width(), std::max(room, width())));
    }
  }
  resize(size);
  const bool cut = ShownQText() != text();
  if (cut || tipIsCaption_) {
    setToolTip(cut ? text() : QString());
    tipIsCaption_ = cut;
  }
}

std::string Label::Caption() const {
  return ToUtf8(text());
}

std::string Label::ShownText() const {
  return ToUtf8(ShownQText());
}

// Where QLabel puts its text: inside the frame and the margin, after the indent.
QRect Label::TextRect() const {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  if (indent() > 0 && (alignment() & Qt::AlignLeft)) {
    area.setLeft(area.left() + indent());
  }
  return area;
}

QString Label::ShownQText() const {
  // Spaces at the end show nothing: cutting them off shortens nothing that can be seen.
  QString seen = text();
  while (!seen.isEmpty() && seen.back().isSpace()) {
    seen.chop(1);
  }
  const int room = TextRect().width();
  if (fontMetrics().horizontalAdvance(seen) <= room) {
    return text();
  }
  return fontMetrics().elidedText(seen, Qt::ElideMiddle, room);
}

void Label::paintEvent(QPaintEvent* event) {
  const QString shown = ShownQText();
  if (shown == text()) {
    QLabel::paintEvent(event);
  } else {
    QFrame::paintEvent(event);  // the border
    QPainter painter(this);
    style()->drawItemText(&painter, TextRect(),
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
  }
  if (hasFocus()) {
    DrawFocusMark(*this, rect());
  }
}

void Label::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) {
    emit Click();  // last: the handler may unload this label's window
  }
}

void Label::keyPressEvent(QKeyEvent* event) {
  const bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
  if (focusPolicy() != Qt::NoFocus && !event->isAutoRepeat() && (space || IsEnterKey(*event))) {
    event->accept();
    emit Click();
    return;
  }
  QLabel::keyPressEvent(event);
}

TextBox::TextBox(QWidget* parent, TwipsRect at, std::optional<Rgb> background,
                 Qt::Alignment alignment)
    : QLineEdit(parent) {
  Place(*this, at);
  setAlignment(alignment | Qt::AlignVCenter);
  setTextMargins(0, 0, 0, 0);
  if (background) {
    SetColour(*this, QPalette::Base, *background);
  }
}

void TextBox::SetText(std::string_view text) {
  setText(ToQString(text));
}

std::string TextBox::Text() const {
  return ToUtf8(text());
}

Frame::Frame(QWidget* parent, TwipsRect at, std::string_view caption)
    : QGroupBox(ToQString(caption), parent) {
  Place(*this, at);
}

void Frame::SetCaptionColour(Rgb colour) {
  captionColour_ = colour;
  update();
}

void Frame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The top edge runs through the middle of the caption line, with or without a caption.
  const int top = metrics.height() / 2;
  const QRect outer(0, top, width() - 1, height() - top - 1);
  // Etched: a dark line with a light one just inside it.
  painter.setPen(ToQColor(kDarkGrey));
  painter.drawRect(outer.adjusted(0, 0, -1, -1));
  painter.setPen(ToQColor(kWhite));
  painter.drawRect(outer.adjusted(1, 1, 0, 0));
  const QString caption = mark_.isEmpty() ? title() : mark_ + title();
  if (!caption.isEmpty()) {
    QFont captionFont = font();
    captionFont.setBold(!mark_.isEmpty());
    painter.setFont(captionFont);
    const int left = 6;
    const QRect captionRect(left, 0, QFontMetrics(captionFont).horizontalAdvance(caption) + 4,
                            metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(ToQColor(captionColour_));
    painter.drawText(captionRect, Qt::AlignCenter, caption);
  }
}

void Frame::SetMarked(bool marked, std::string_view mark, std::string_view description) {
  mark_ = marked ? ToQString(mark) : QString();
  setAccessibleDescription(marked ? ToQString(description) : QString());
  // Screen readers speak a group's name as the focus enters it, not its description.
  setAccessibleName(marked ? title() + QStringLiteral("（") + ToQString(description) +
                                 QStringLiteral("）")
                           : QString());
  update();
}

OptionButton::OptionButton(QWidget* parent, std::string_view caption, TwipsRect at,
                           std::optional<Rgb> captionColour)
    : QRadioButton(ToQString(caption), parent) {
  Place(*this, at);
  if (captionColour) {
    SetColour(*this, QPalette::WindowText, *captionColour);
  }
  connect(this, &QAbstractButton::toggled, this, [this](bool selected) {
    if (selected)
      TakeTabStop();
  });
}

void OptionButton::TakeTabStop() {
  // The Tab key enters the group at its selected button, also when code selected it; the
  // arrow keys move within the group.
  for (OptionButton* sibling :
       parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly)) {
    sibling->setFocusPolicy(sibling == this ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool OptionButton::hitButton(const QPoint& pos) const {
  // The whole control takes the click, not only the circle and the caption.
  return rect().contains(pos);
}

VScrollBar::VScrollBar(QWidget* parent, TwipsRect at) : QScrollBar(Qt::Vertical, parent) {
  Place(*this, at);
  setSingleStep(1);
  setPageStep(1);
  // Qt's scroll bars take no focus; the classic one is a tab stop that the keys move.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QScrollBar::valueChanged, this, [this] { emit Change(); });
}

void VScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (hasFocus()) {
    // Around the thumb, as the classic scroll bar marks its focus.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    DrawFocusMark(*this, thumb.isValid() ? thumb : rect());
  }
}

void VScrollBar::SetMin(int16_t minimum) {
  setMinimum(minimum);
}

void VScrollBar::SetMax(int16_t maximum) {
  setMaximum(maximum);
}

ListBox::ListBox(QWidget* parent, TwipsRect at) : QListWidget(parent) {
  Place(*this, at);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A row wider than the list scrolls into view rather than being cut short; rows differ in
  // width, so the first one cannot stand for all.
  setTextElideMode(Qt::ElideNone);
  setUniformItemSizes(false);
  setSortingEnabled(false);
  SetColour(*this, QPalette::Base, kWhite);
  SetColour(*this, QPalette::Text, kBlack);
}

void ListBox::Clear() {
  clear();
  emit RowsChanged();
}

void ListBox::AddItem(std::string_view text) {
  addItem(ToQString(text));
  emit RowsChanged();
}

void ListBox::SetRows(const std::vector<std::string>& rows) {
  clear();
  for (const std::string& row : rows) {
    addItem(ToQString(row));
  }
  emit RowsChanged();
}

std::vector<std::string> ListBox::Rows() const {
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(count()));
  for (int row = 0; row < count(); ++row) {
    rows.push_back(Item(row));
  }
  return rows;
}

int ListBox::WidthForRows() const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  int widest = 0;
  int height = 0;
  for (int row = 0; row < count(); ++row) {
    const QSize hint = itemDelegate()->sizeHint(option, model()->index(row, 0));
    widest = std::max(widest, hint.width());
    height += hint.height();
  }
  int width = widest + 2 * frameWidth() + 2 * spacing();
  if (height > this->height() - 2 * frameWidth()) {
    width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  }
  return width;
}

std::string ListBox::Item(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry == nullptr ? std::string() : ToUtf8(entry->text());
}

int ListBox::ListIndex() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

bool ListBox::event(QEvent* event) {
  const bool handled = QListWidget::event(event);
  // The style marks a focused list by its current row only, and a list with nothing selected
  // has none: its frame shows the focus instead.
  if (event->type() == QEvent::Paint && hasFocus()) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  return handled;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  if (!indexAt(event->position().toPoint()).isValid()) {
    event->accept();  // the empty part below the rows keeps the selection as it is
    return;
  }
  QListWidget::mousePressEvent(event);
  // A press on a row selects it; pressing the selected row again is a click too.
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() &&
      ListIndex() >= 0) {
    MouseClick();  // last: the handler may unload this list's window
  }
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
  const int before = ListIndex();
  QListWidget::mouseMoveEvent(event);
  // Dragging with the button held moves the selection from row to row.
  if ((event->buttons() & Qt::LeftButton) && ListIndex() != before && ListIndex() >= 0) {
    MouseClick();
  }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    event->ignore();  // Qt would copy the current row alone; the window copies what it shows
    return;
  }
  if (IsEnterKey(*event) && ListIndex() >= 0) {
    event->accept();
    emit Click();  // last: the handler may unload this list's window
    return;
  }
  const int before = ListIndex();
  // With nothing selected an arrow key selects the first row. Qt may already have made that
  // row current (without selecting it) when the list took the focus, and would step past it.
  const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
  if (before < 0 && arrow && count() > 0 && event->modifiers() == Qt::NoModifier) {
    setCurrentRow(0);
    event->accept();
    KeyboardClick();
    return;
  }
  QListWidget::keyPressEvent(event);
  if (ListIndex() != before && ListIndex() >= 0) {
    KeyboardClick();
  }
}

void ListBox::keyboardSearch(const QString& search) {
  if (search.isEmpty() || count() == 0) {
    return;
  }
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - typedAt_ > QApplication::keyboardInputInterval()) {
    typedAhead_.clear();
  }
  typedAt_ = now;
  // The same key again steps to the next row that begins with it, as Qt's own search does.
  const bool repeated = typedAhead_.size() == 1 && typedAhead_ == search;
  if (!repeated) {
    typedAhead_ += search;
  }
  const int current = std::max(0, currentRow());
  const int first = typedAhead_.size() == 1 && currentRow() >= 0 ? current + 1 : current;
  for (int k = 0; k < count(); ++k) {
    const int row = (first + k) % count();
    const QString text = item(row)->text();
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks].isSpace()) {
      ++blanks;
    }
    if (QStringView(text).mid(blanks).startsWith(typedAhead_, Qt::CaseInsensitive)) {
      setCurrentRow(row);
      return;
    }
  }
}

void ListBox::MouseClick() {
  if (keepsFocus_) {
    KeyboardClick();
  } else {
    emit Click();
  }
}

void ListBox::KeyboardClick() {
  QWidget* own = window();
  const bool wasActive = own->isActiveWindow();
  {
    const FocusStays stays;
    emit Click();
  }
  // Where the platform activates every window it shows, the focus comes back. A handler that
  // unloaded this window has hidden it (it is deleted later).
  if (wasActive && own->isVisible()) {
    own->activateWindow();
  }
}

void ListBox::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // Qt makes the first row current when an unselected list takes the focus, and outlines it as
  // if it had been chosen: with nothing selected, no row is current either.
  if (ListIndex() < 0) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
}

void ListBox::SetRowToolTips(const std::vector<std::string>& tips) {
  for (int k = 0; k < count(); ++k) {
    const auto index = static_cast<std::size_t>(k);
    item(k)->setToolTip(index < tips.size() ? ToQString(tips[index]) : QString());
  }
}

std::string ListBox::RowToolTip(int row) const {
  return row >= 0 && row < count() ? ToUtf8(item(row)->toolTip()) : std::string();
}

void ListBox::SetRowReadings(const std::vector<std::string>& readings) {
  for (int k = 0; k < count(); ++k) {
    const auto index = static_cast<std::size_t>(k);
    item(k)->setData(Qt::AccessibleTextRole,
                     index < readings.size() ? QVariant(ToQString(readings[index])) : QVariant());
  }
}

std::string ListBox::RowReading(int row) const {
  if (row < 0 || row >= count()) {
    return {};
  }
  const QVariant reading = item(row)->data(Qt::AccessibleTextRole);
  return ToUtf8(reading.isValid() ? reading.toString() : item(row)->text());
}

void ListBox::AddRowCommand(std::string_view menuText, std::function<void(int row)> run,
                            std::function<RowMenuItem(int row)> shownFor) {
  rowCommands_.push_back({std::string(menuText), std::move(run), std::move(shownFor)});
}

std::vector<ListBox::RowMenuItem> ListBox::RowMenu(int row) const {
  std::vector<RowMenuItem> items;
  items.reserve(rowCommands_.size());
  for (const RowCommand& command : rowCommands_) {
    items.push_back(command.shownFor ? command.shownFor(row) : RowMenuItem{command.menuText});
  }
  return items;
}

std::vector<std::string> ListBox::RowCommandTexts() const {
  std::vector<std::string> texts;
  texts.reserve(rowCommands_.size());
  for (const RowCommand& command : rowCommands_) {
    texts.push_back(command.menuText);
  }
  return texts;
}

bool ListBox::RunRowCommand(std::string_view menuText, int row) {
  if (row < 0 || row >= count()) {
    return false;
  }
  for (const RowCommand& command : rowCommands_) {
    if (command.menuText == menuText) {
      command.run(row);  // last: the command may unload this list's window
      return true;
    }
  }
  return false;
}

void ListBox::contextMenuEvent(QContextMenuEvent* event) {
  const int row =
      event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()).row() : ListIndex();
  if (rowCommands_.empty() || row < 0) {
    event->ignore();  // the window's own menu, if it has one
    return;
  }
  QMenu menu(this);
  const std::vector<RowMenuItem> items = RowMenu(row);
  for (std::size_t k = 0; k < items.size(); ++k) {
    QAction* action = menu.addAction(ToQString(items[k].text));
    action->setData(static_cast<int>(k));
    action->setEnabled(items[k].enabled);
  }
  const QAction* chosen = menu.exec(event->globalPos());
  event->accept();
  if (chosen != nullptr) {
    const auto k = static_cast<std::size_t>(chosen->data().toInt());
    rowCommands_[k].run(row);  // last: the command may unload this list's window
  }
}

void MsgBox(std::string_view prompt, std::string_view title) {
  QMessageBox box(QMessageBox::Warning, ToQString(title), ToQString(prompt), QMessageBox::Ok);
  box.exec();
}

}  // namespace sorvela
