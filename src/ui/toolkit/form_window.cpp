// The base of every window.
#include "ui/toolkit/form_window.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QString>
#include <QWindowStateChangeEvent>

#include "ui/toolkit/form_slot.h"

namespace sorvela {

FormWindow::FormWindow(Program& program, Forms& forms)
    : QWidget(nullptr), program_(program), forms_(forms) {}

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

  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(design.background));
  setPalette(colours);
  setAutoFillBackground(true);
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

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  displayed_ = true;
}

}  // namespace sorvela
