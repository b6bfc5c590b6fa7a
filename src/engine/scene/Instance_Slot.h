#pragma once
// The one registered instance of a component type, reached through T::instance and T::Ins(). A
// component claims the slot when it wakes and gives it back when it goes; only the holder clears it,
// so a second copy going away (the screen it came with, a stray duplicate) leaves the first in place.
// Used as a second base beside the component's: class X : public Component, public Instance_Slot<X>.

template <class T>
class Instance_Slot {
 public:
  static inline T* instance = nullptr;
  static T* Ins() { return instance; }

 protected:
  Instance_Slot() = default;
  ~Instance_Slot() = default;

  // Takes the slot, also from an earlier holder.
  void Claim_Instance() { instance = static_cast<T*>(this); }
  // Gives the slot back when this one holds it; says whether it did.
  bool Release_Instance() {
    if (instance != static_cast<T*>(this)) return false;
    instance = nullptr;
    return true;
  }
};
