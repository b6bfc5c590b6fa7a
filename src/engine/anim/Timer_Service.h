#pragma once
// Calls back after a number of seconds of frame time, on the main thread between frames, in the order
// the calls fall due (creation order for equal times). A call owned by a node dies with the node.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class Node;

class Timer_Service {
 public:
  using Id = uint64_t;

  static Timer_Service& Ins();
  ~Timer_Service();
  Timer_Service(const Timer_Service&) = delete;
  Timer_Service& operator=(const Timer_Service&) = delete;

  // Never 0, so 0 can stand for "no timer".
  Id Call_After(float seconds, std::function<void()> callback, const Node* owner = nullptr);
  // False when the call already ran or was cancelled.
  bool Cancel(Id id);
  void Cancel_All();
  // Cancels the calls owned by `root` or by any node under it; calls of other trees and calls with
  // no owner stay.
  void Cancel_Under(const Node* root);
  // Called once per frame by the frame loop. Calls made during the pass are due next pass at the earliest.
  void Advance(float dt);
  size_t pending_count() const { return live_; }

 private:
  Timer_Service();
  void On_Node_Destroyed(const Node* node);
  void Drop(size_t index);
  void Sweep();

  struct Entry {
    double due = 0;
    Id id = 0;
    const Node* owner = nullptr;
    bool dead = false;
    std::function<void()> callback;
  };
  std::vector<Entry> entries_;  // by due time, then id
  double now_ = 0;
  Id next_id_ = 0;
  size_t live_ = 0;
  bool advancing_ = false;
  static inline bool shut_down_ = false;
};
