// Window slots: loading, showing and unloading one window.
#include "ui/toolkit/form_slot.h"

namespace sorvela {

FormSlotBase::FormSlotBase(Program& program, WindowRegistry& registry)
    : program_(program), registry_(registry) {
  registry_.SlotMade(*this);
}

FormSlotBase::~FormSlotBase() {
  registry_.SlotGone(*this);
  // At the end of the program nothing runs any more, so the window can go at once.
  if (window_ != nullptr) {
    window_->slot_ = nullptr;
    delete window_;
  }
}

void FormSlotBase::Adopt(FormWindow* window) {
  window_ = window;
  window->slot_ = this;
  registry_.WindowMade(*window);
  window->Load();
}

void FormSlotBase::Present() {
  if (window_ == nullptr) {
    return;  // its Load unloaded it again
  }
  if (FocusStays::Held()) {
    // Asked of the window manager as the window maps, so that it does not give it the focus.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->show();
    window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    window_->raise();
    return;
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void FormSlotBase::Unload() {
  FormWindow* window = window_;
  if (window == nullptr) {
    return;
  }
  window_ = nullptr;
  window->slot_ = nullptr;
  window->hide();
  window->deleteLater();
  registry_.WindowUnloaded();
}

}  // namespace sorvela
