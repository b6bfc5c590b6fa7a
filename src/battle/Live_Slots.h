#pragma once
// The occupied slots of a pool list, in slot order. Pool lists only grow during a battle (a slot is
// never handed out again), so a walk over the whole list would cost every object the battle ever
// showed; walking this index costs what is alive now.

#include <cstddef>
#include <cstdint>
#include <stack>
#include <vector>

class Live_Slots {
 public:
  // The occupied slots of `list` as it is now, in ascending order: slots appended since the last call
  // are taken in and emptied ones dropped. The result holds until the next call; a walk that may lead
  // to another call (an object's turn that spawns or kills) walks a copy, and checks each slot, which
  // the turns may have emptied, as it comes to it.
  template <class T>
  const std::vector<int32_t>& Refresh(const std::vector<T*>& list) {
    if (rescan_ || list.size() < seen_) Clear();
    size_t kept = 0;
    for (const int32_t slot : slots_)
      if (static_cast<size_t>(slot) < list.size() && list[slot]) slots_[kept++] = slot;
    slots_.resize(kept);
    for (size_t slot = seen_; slot < list.size(); ++slot)
      if (list[slot]) slots_.push_back(static_cast<int32_t>(slot));
    seen_ = list.size();
    return slots_;
  }
  // A slot was filled again below the end of the list (taken back from an idle stack): the next call
  // looks at the whole list once.
  void Rescan() { rescan_ = true; }
  void Clear();
  // Puts `t` in the slot last left idle, or a new one at the end, and records it in t->in_list_id.
  template <class T>
  void Fill(std::vector<T*>& list, std::stack<int32_t>& idle, T* t) {
    if (!idle.empty()) {
      t->in_list_id = idle.top();
      idle.pop();
      list[t->in_list_id] = t;
      Rescan();
    } else {
      t->in_list_id = static_cast<int32_t>(list.size());
      list.push_back(t);
    }
  }
  // Whether `t` sits in the slot it records: an object already taken out is taken out only once.
  template <class T>
  static bool Holds(const std::vector<T*>& list, const T* t) {
    return t->in_list_id >= 0 && t->in_list_id < static_cast<int32_t>(list.size()) && list[t->in_list_id] == t;
  }

 private:
  std::vector<int32_t> slots_;
  size_t seen_ = 0;  // slots below this were looked at by an earlier call
  bool rescan_ = false;
};
