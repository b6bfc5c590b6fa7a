/*
 * Runs components in creation order from a list that may change in the middle of a pass.
 * Unregister only blanks an entry, so positions hold while Update_All or Broadcast_Focus walks the
 * list, and Update_All removes the blanks after its pass. A component gets neither updates nor
 * focus changes before Call_Awake has run.
 */
#include "engine/scene/Component_Runner.h"

#include <algorithm>

#include "engine/scene/Component.h"

Component_Runner& Component_Runner::Ins() {
  static Component_Runner runner;
  return runner;
}

void Component_Runner::Register(Component* component) {
  components_.push_back({component->creation_order(), component});
  ++live_;
}

void Component_Runner::Unregister(Component* component) {
  const uint64_t order = component->creation_order();
  // Order numbers only grow and new entries go to the back, so a binary search works.
  auto it = std::lower_bound(components_.begin(), components_.end(), order,
                             [](const Entry& e, uint64_t o) { return e.order < o; });
  if (it == components_.end() || it->component != component) return;
  it->component = nullptr;
  --live_;
  ++holes_;
}

void Component_Runner::Call_Awake(Component* component) {
  if (component->awake_called_) return;
  component->awake_called_ = true;
  component->Awake();
  if (component->Is_Active_And_Enabled()) component->On_Enable();
}

void Component_Runner::Update_All() {
  // The count is fixed and entries are read by index because a component made during the pass may
  // reallocate the vector.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i].component;
    if (!c || !c->awake_called_ || !c->Is_Active_And_Enabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may destroy or deactivate it.
      if (components_[i].component != c || !c->Is_Active_And_Enabled()) continue;
    }
    c->Update();
  }
  // With 70 holes, a list of 130 is compacted and one of 200 is not.
  if (holes_ > 64 && holes_ * 2 > components_.size()) Compact();
}

void Component_Runner::Broadcast_Focus(bool focused) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = components_[i].component; c && c->awake_called_) c->On_Application_Focus(focused);
}

void Component_Runner::Compact() {
  std::erase_if(components_, [](const Entry& e) { return e.component == nullptr; });
  holes_ = 0;
}
