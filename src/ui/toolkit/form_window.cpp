// The base of every window.
#include "ui/toolkit/form_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QString>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_slot.h"

namespace sorvela {

FormWindow::FormWindow(Program& program, Forms& forms)
    : QWidget(nullptr), program_(program), forms_(forms) {
  // Shift+F10 opens the context menu the Menu key opens, where the focus is.
  auto* menuKeys = new QAction(this);
  menuKeys->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  menuKeys->setShortcutContext(Qt::WindowShortcut);
  connect(menuKeys, &QAction::triggered, this, &FormWindow::OpenContextMenuFromKeys);
  addAction(menuKeys);
}

void FormWindow::OpenContextMenuFromKeys() {
  QWidget* target = focusWidget() != nullptr ? focusWidget() : this;
  QPoint at = target->rect().center();
  // A list's menu is about its selected row; it opens beside that row, as the Menu key's does.
  if (auto* list = qobject_cast<QAbstractItemView*>(target)) {
    const QModelIndex current = list->currentIndex();
    if (current.isValid()) {
      target = list->viewport();
      at = list->visualRect(current).center();
    }
  }
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
  QCoreApplication::sendEvent(target, &event);
}

FormWindow::~FormWindow() = default;

void FormWindow::Design(const WindowDesign& design) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (design.minimiseButton) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  if (design.maximiseButton) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  setWindowFlags(flags);
  setWindowTitle(
      QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));

  // On a top-level widget the geometry is that of the client area, as the designs give it.
  const QRect area = ToPixels(design.clientArea);
  setGeometry(area);
  if (!design.sizable) {
    setFixedSize(area.size());
  }
  designedArea_ = area;
  sizable_ = design.sizable;
  escapeCloses_ = design.escapeCloses;

  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(design.background));
  setPalette(colours);
  setAutoFillBackground(true);
}

void FormWindow::AddCommand(std::string_view keys, std::string_view menuText,
                            std::function<void()> run) {
  auto* action = new QAction(ToQString(menuText), this);
  if (!keys.empty()) {
    action->setShortcut(QKeySequence(ToQString(keys), QKeySequence::PortableText));
    // Only while this window is active: every window binds its own.
    action->setShortcutContext(Qt::WindowShortcut);
  }
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  addAction(action);
  if (!menuText.empty()) {
    menuCommands_.push_back(action);
  }
}

bool FormWindow::HasKeys(std::string_view keys) const {
  const QKeySequence wanted(ToQString(keys), QKeySequence::PortableText);
  const QList<QAction*> added = actions();
  return std::any_of(added.begin(), added.end(),
                     [&wanted](const QAction* action) { return action->shortcut() == wanted; });
}

void FormWindow::contextMenuEvent(QContextMenuEvent* event) {
  // A window hides the items that do not apply to what it shows now.
  if (std::none_of(menuCommands_.begin(), menuCommands_.end(),
                   [](const QAction* action) { return action->isVisible(); })) {
    QWidget::contextMenuEvent(event);
    return;
  }
  QMenu menu(this);
  for (QAction* action : menuCommands_) {
    menu.addAction(action);
  }
  menu.exec(event->globalPos());
  event->accept();
}

void FormWindow::WidenForRows(ListBox* list) {
  widened_ = list;
  designedListWidth_ = list->width();
  connect(list, &ListBox::RowsChanged, this, &FormWindow::RequestFit);
}

void FormWindow::RequestFit() {
  if (fitPending_) {
    return;
  }
  fitPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (fitPending_) {
          FitToRows();
        }
      },
      Qt::QueuedConnection);
}

void FormWindow::FitToRows() {
  fitPending_ = false;
  if (widened_ == nullptr) {
    return;
  }
  const int designedWidth = designedArea_.width();
  int width = designedWidth + std::max(0, widened_->WidthForRows() - designedListWidth_);
  if (const QScreen* on = screen()) {
    const QRect available = on->availableGeometry();
    width = std::min(width, available.right() + 1 - geometry().left());
  }
  width = std::max(width, designedWidth);
  widened_->resize(designedListWidth_ + width - designedWidth, widened_->height());
  if (sizable_) {
    resize(width, height());
  } else {
    setFixedSize(width, height());
  }
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    const std::string text = CopyText();
    if (!text.empty()) {
      QGuiApplication::clipboard()->setText(
          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
      event->accept();
      return;
    }
  }
  if (escapeCloses_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    close();  // through closeEvent, so it unloads as the close box does
    return;
  }
  QWidget::keyPressEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The close box unloads. The slot lets go of the window now and deletes it later, after
  // Qt has finished with this event.
  event->accept();
  if (slot_ != nullptr) {
    slot_->Unload();
  }
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The size sent with the first display has no valid old size.
  if (displayed_ && event->oldSize().isValid() && event->oldSize() != event->size()) {
    Resize();
  }
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && displayed_) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (change->oldState() != windowState()) {
      Resize();
    }
  }
}

// `area` moved up and left as little as it takes to lie inside `available`, as far as it fits.
QRect KeepInside(QRect area, const QRect& available) {
  area.moveRight(std::min(area.right(), available.right()));
  area.moveBottom(std::min(area.bottom(), available.bottom()));
  area.moveLeft(std::max(area.left(), available.left()));
  area.moveTop(std::max(area.top(), available.top()));
  return area;
}

QRect ClearOf(const QRect& area, const std::vector<QRect>& taken, const QRect& available) {
  constexpr int kGap = 8;
  const auto covers = [&taken](const QRect& place) {
    return std::any_of(taken.begin(), taken.end(),
                       [&place](const QRect& window) { return place.intersects(window); });
  };
  if (!covers(area)) {
    return area;
  }
  const auto fits = [&](const QRect& place) { return available.contains(place) && !covers(place); };
  QRect beside = area;
  for (std::size_t step = 0; step < taken.size() && covers(beside); ++step) {
    int right = beside.left();
    for (const QRect& window : taken) {
      if (beside.intersects(window)) {
        right = std::max(right, window.right() + 1 + kGap);
      }
    }
    beside.moveLeft(right);
  }
  return fits(beside) ? beside : area;
}

// A design (at a large scale, on a small screen) may reach past the screen's edge; it opens
// inside, a window the user may size no larger than the screen. The frame counts once the window
// system has given it one.
void FormWindow::PlaceOnScreen() {
  const QScreen* on = screen();
  if (on == nullptr) {
    return;
  }
  const QRect available = on->availableGeometry();
  QRect frame = frameGeometry();
  if (sizable_) {
    const QSize over = (frame.size() - available.size()).expandedTo({0, 0});
    if (over.width() > 0 || over.height() > 0) {
      resize(size() - over);
      frame.setSize(frame.size() - over);
    }
  }
  QRect place = KeepInside(frame, available);
  if (clearOf_) {
    place = KeepInside(ClearOf(place, clearOf_(), available), available);
  }
  if (place != frame) {
    move(pos() + (place.topLeft() - frame.topLeft()));
  }
}

void FormWindow::showEvent(QShowEvent* event) {
  // Still hidden from the screen: a window filled in its Load opens at its fitted width.
  if (fitPending_) {
    FitToRows();
  }
  if (!displayed_) {
    PlaceOnScreen();
  }
  // The style marks the focused control only once the Tab key has moved the focus in a window;
  // a window opened from the keyboard shows where the keys go from the start.
  setAttribute(Qt::WA_KeyboardFocusChange);
  QWidget::showEvent(event);
  displayed_ = true;
}

}  // namespace sorvela
