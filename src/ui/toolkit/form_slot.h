// One slot per window: load, show and unload it, and reach its controls, loading on demand.
#pragma once

#include "ui/toolkit/form_window.h"
#include "ui/toolkit/window_registry.h"

namespace sorvela {

// The part of a slot that does not need the window's class: ask whether it is loaded, and
// unload it. Code that only unloads a window needs no more than forms.h.
class FormSlotBase {
 public:
  // Registers with `registry`, which must outlive the slot.
  FormSlotBase(Program& program, WindowRegistry& registry);
  ~FormSlotBase();
  FormSlotBase(const FormSlotBase&) = delete;
  FormSlotBase& operator=(const FormSlotBase&) = delete;

  bool IsLoaded() const { return window_ != nullptr; }
  // The loaded window, or nullptr.
  FormWindow* Window() const { return window_; }

  // Destroys the window with all its contents; nothing if it is not loaded. The slot forgets
  // the window at once, so the next Load builds a new one from the design and runs its Load
  // again. The widgets themselves are deleted when control is back in the event loop, so a
  // window may unload itself from one of its own handlers.
  void Unload();

  // Puts a window built elsewhere into this slot, as if Load had built it, and runs its Load.
  // For tests that need some window loaded in a slot whose own class is not at hand.
  void AdoptStandIn(FormWindow* window) {
    Unload();
    Adopt(window);
  }

 protected:
  // Takes a freshly built window, then runs its Load event.
  void Adopt(FormWindow* window);
  void Present();

  Program& program_;
  WindowRegistry& registry_;
  FormWindow* window_ = nullptr;
};

// Slot of a window class T, which derives from FormWindow and is constructed from
// (Program&, Registry&). Declaring the slot needs only a forward declaration of T; loading or
// showing it, or touching its controls, needs T's header.
template <typename T, typename Registry = Forms>
class FormSlot : public FormSlotBase {
 public:
  FormSlot(Program& program, Registry& forms) : FormSlotBase(program, forms), forms_(forms) {}

  // Creates the window from its design and runs its Load; nothing if it is loaded.
  T& Load() {
    if (window_ != nullptr) {
      return static_cast<T&>(*window_);
    }
    T* window = new T(program_, forms_);
    Adopt(window);
    return *window;
  }

  // Loads the window if needed, then shows, raises and activates it; never modal.
  T& Show() {
    T& window = Load();
    Present();
    return window;
  }

  // Reaching a control of an unloaded window loads it without showing it:
  // forms.Form4->Label1->SetCaption(...).
  T* operator->() { return &Load(); }

  // The loaded window, or nullptr; for reading without loading.
  T* Loaded() const { return static_cast<T*>(window_); }

 private:
  Registry& forms_;
};

}  // namespace sorvela
