// What a window slot needs of the registry it belongs to; the windows layer provides it.
#pragma once

namespace sorvela {

class FormSlotBase;
class FormWindow;

class WindowRegistry {
 public:
  // A slot made with this registry, and the same slot going.
  virtual void SlotMade(FormSlotBase& slot) = 0;
  virtual void SlotGone(FormSlotBase& slot) = 0;
  // A window has just been built into a slot, before its Load: the commands every window has
  // are added here.
  virtual void WindowMade(FormWindow& window) = 0;
  // A slot has unloaded its window.
  virtual void WindowUnloaded() = 0;

 protected:
  ~WindowRegistry() = default;
};

}  // namespace sorvela
