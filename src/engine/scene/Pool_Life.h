#pragma once
// The lives of one pooled object. Every hand-out and take-back starts a new life; a callback bound to
// a life (a tween's completion, a timer, a clip's end) is dropped once that life is over, so an object
// handed out again, or gone with its screen, never receives what was meant for the last one.

#include <cstdint>
#include <functional>
#include <memory>

class Pool_Life {
 public:
  using Stamp = uint64_t;

  Pool_Life();
  // The object is gone: its last life is over too.
  ~Pool_Life();
  Pool_Life(const Pool_Life&) = delete;
  Pool_Life& operator=(const Pool_Life&) = delete;

  // Ends the present life and begins the next.
  void Renew();
  Stamp Now() const { return *count_; }
  bool Is_Now(Stamp stamp) const { return *count_ == stamp; }
  // f, run only while the present life lasts; later calls do nothing.
  std::function<void()> Bind(std::function<void()> f) const;

 private:
  // Shared with the bound callbacks, which may outlive the object.
  std::shared_ptr<Stamp> count_;
};
