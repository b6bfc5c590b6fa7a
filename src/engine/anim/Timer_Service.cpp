#include "engine/anim/Timer_Service.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace {
// Frame times summed in float land a hair short of round times (120 × 1/60 s); a call due at 2 s
// still runs in the 120th frame.
constexpr double time_epsilon = 1e-5;
}  // namespace

Timer_Service& Timer_Service::Ins() {
  static Timer_Service service;
  return service;
}

Timer_Service::Timer_Service() {
  Node::Add_Destroy_Hook([](const Node* node) {
    // Nodes can outlive the service when a static tree is torn down at exit.
    if (!shut_down_) Ins().On_Node_Destroyed(node);
  });
}

Timer_Service::~Timer_Service() { shut_down_ = true; }

Timer_Service::Id Timer_Service::Call_After(float seconds, std::function<void()> callback, const Node* owner) {
  Entry entry;
  entry.due = now_ + std::max(0.0f, seconds);
  entry.id = ++next_id_;
  entry.owner = owner;
  entry.callback = std::move(callback);
  // After every entry due at the same time or earlier: equal times run in creation order.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.due,
                             [](double due, const Entry& e) { return due < e.due; });
  entries_.insert(at, std::move(entry));
  ++live_;
  return next_id_;
}

void Timer_Service::Drop(size_t index) {
  Entry& e = entries_[index];
  if (e.dead) return;
  e.dead = true;
  --live_;
}

bool Timer_Service::Cancel(Id id) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id != id) continue;
    if (entries_[i].dead) return false;
    Drop(i);
    // Outside a pass nothing walks the list, so the entry can go now; inside, the pass sweeps it.
    if (!advancing_) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

void Timer_Service::Cancel_All() {
  for (size_t i = 0; i < entries_.size(); ++i) Drop(i);
  if (!advancing_) entries_.clear();
}

void Timer_Service::Cancel_Under(const Node* root) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // A live entry's owner is alive (its destruction drops the entry); a dead one's may not be.
    if (entries_[i].dead) continue;
    for (const Node* n = entries_[i].owner; n; n = n->parent()) {
      if (n != root) continue;
      Drop(i);
      break;
    }
  }
  if (!advancing_) Sweep();
}

void Timer_Service::Sweep() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

void Timer_Service::Advance(float dt) {
  if (advancing_) return;  // a callback cannot run the frame's pass again
  advancing_ = true;
  now_ += dt;
  const Id first_new = next_id_ + 1;
  // A call made by a callback is due no earlier than now and sorts after every entry already due, so
  // it lands behind this index and the walk stays in order.
  for (size_t i = 0; i < entries_.size() && entries_[i].due <= now_ + time_epsilon; ++i) {
    if (entries_[i].dead || entries_[i].id >= first_new) continue;
    Drop(i);
    std::function<void()> callback = std::move(entries_[i].callback);
    entries_[i].callback = nullptr;
    if (callback) callback();
  }
  Sweep();
  advancing_ = false;
}

void Timer_Service::On_Node_Destroyed(const Node* node) {
  if (live_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].owner == node) Drop(i);
  if (!advancing_) Sweep();
}
