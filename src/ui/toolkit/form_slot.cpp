// Window slots: loading, showing and unloading one window.
#include "ui/toolkit/form_slot.h"

#include <vector>

#include "ui/windows/forms.h"

namespace sorvela {

FormSlotBase::FormSlotBase(Program& program, Forms& forms) : program_(program), forms_(forms) {
  forms_.slots_.push_back(this);
}

FormSlotBase::~FormSlotBase() {
  std::erase(forms_.slots_, this);
  // At the end of the program nothing runs any more, so the window can go at once.
  if (window_ != nullptr) {
    window_->slot_ = nullptr;
    delete window_;
  }
}

void FormSlotBase::Adopt(FormWindow* window) {
  window_ = window;
  window->slot_ = this;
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
  forms_.WindowUnloaded();
}

}  // namespace sorvela
