#pragma once
// Objects of one kind put away for use again, each a component on its own node. Put away means
// switched off; handed out means switched on again. The last one put away is the first handed out,
// so a short burst reuses the same few nodes.

#include <cstddef>
#include <vector>

template <class T>
class Pool {
 public:
  // The last object put away, switched on, or nullptr when none waits: the caller makes a new one.
  T* Take() {
    if (free_.empty()) return nullptr;
    T* t = free_.back();
    free_.pop_back();
    t->node()->Set_Active(true);
    return t;
  }
  void Put(T* t) {
    t->node()->Set_Active(false);
    free_.push_back(t);
  }
  // The next one Take hands out; only while !empty().
  T* top() const { return free_.back(); }
  size_t size() const { return free_.size(); }
  bool empty() const { return free_.empty(); }
  // Forgets the waiting objects; their nodes stay where they are.
  void Clear() { free_.clear(); }

 private:
  std::vector<T*> free_;
};
