#pragma once
// Keeps every live component in creation order and runs them: Awake once attached, Start before the
// first Update, Update each frame while active and enabled, focus changes to all.

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

class Component_Runner {
 public:
  static Component_Runner& Ins();

  void Register(Component* component);
  void Unregister(Component* component);
  // One frame of Start/Update. Components added during the pass start next frame.
  void Update_All();
  void Broadcast_Focus(bool focused);
  size_t live_count() const { return live_; }

  // While a layout is being built, Awake waits until the tree is bound; the builder calls Awake itself.
  void Begin_Deferred_Awake() { ++defer_awake_; }
  void End_Deferred_Awake() { --defer_awake_; }
  bool deferring_awake() const { return defer_awake_ > 0; }
  static void Call_Awake(Component* component);

  uint64_t Next_Order() { return ++order_; }

 private:
  Component_Runner() = default;
  void Compact();
  struct Entry {
    uint64_t order;
    Component* component;  // nullptr once removed
  };
  std::vector<Entry> components_;  // sorted by creation order
  size_t live_ = 0;
  size_t holes_ = 0;
  int defer_awake_ = 0;
  uint64_t order_ = 0;
};
