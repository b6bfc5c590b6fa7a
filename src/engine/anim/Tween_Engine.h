#pragma once
// Runs every tween once per frame in creation order, so completions come in a fixed order. Tweens of a
// node die with it; killing from inside a callback is safe. Records sit in one flat array and the
// built-in kinds need no callback per frame, so ten thousand of them cost well under a millisecond.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Record.h"

class Tween_Engine {
 public:
  static Tween_Engine& Ins();
  ~Tween_Engine();
  Tween_Engine(const Tween_Engine&) = delete;
  Tween_Engine& operator=(const Tween_Engine&) = delete;

  // Called once per frame by the frame loop. Tweens started during the pass begin with the next one.
  void Advance(float dt);
  // Stops every tween without calling back.
  void Kill_All();
  // Stops the tweens of one node (transform tweens, fades of its graphics, values it owns); with
  // complete each jumps to its end and calls back. Returns how many were stopped.
  int32_t Kill(const Node* target, bool complete = false);
  bool Is_Tweening(const Node* target) const;
  // Running or waiting out a delay.
  size_t running_count() const { return live_; }

 private:
  friend class Tween;
  using Record = Tween_Record;
  using Kind = Tween_Record::Kind;
  static constexpr uint8_t all_axes = Tween_Record::all_axes;

  Tween_Engine();
  Tween Create(Record record);
  Record* Find(uint64_t id);
  const Record* Find(uint64_t id) const;
  void Begin(Record& r);
  void Apply(Record& r, float progress, bool finished);
  void Retire(Record& r);
  void Finish(Record& r);
  void Kill_Record(Record& r, bool complete);
  void On_Node_Destroyed(const Node* node);
  void Enter_Busy() { ++busy_; }
  // The outermost exit drops dead records and takes in the pending ones.
  void Leave_Busy();

  std::vector<Record> records_;  // creation order, ids ascending
  // Tweens started while user code runs inside a pass or a completing kill: kept apart (a deque never
  // moves its elements) so no record moves under a running callback, and appended, still in creation
  // order, when the outermost pass ends.
  std::deque<Record> pending_;
  std::unordered_map<const Node*, int32_t> live_per_node_;
  uint64_t next_id_ = 0;
  size_t live_ = 0;
  size_t dead_ = 0;
  int32_t busy_ = 0;
  static inline bool shut_down_ = false;
};
