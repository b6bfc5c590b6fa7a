/*
 * Runs the clock and the state of a voice: stopped, waiting out a delay, or playing. Update either
 * counts the delay down or moves the position on, and the hooks are called only when what is heard
 * has to change. Starts from Play and from an expired delay both pass through Start_Playing;
 * wrapping and ending during play are decided in Advance.
 */
#include "engine/audio/Audio_Voice.h"

#include <algorithm>
#include <cmath>

namespace {
// Delays are summed from frame times; a residue below this is float noise, not time still to wait.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

void Audio_Voice::Set_Clip(const Audio_Clip* clip) {
  Stop();
  clip_ = clip;
}

float Audio_Voice::length() const { return clip_ ? static_cast<float>(clip_->length()) : 0.0f; }

void Audio_Voice::Set_Loop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (state_ == State::Playing) On_Start(time_);
}

void Audio_Voice::Set_Volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  On_Volume();
}

void Audio_Voice::Play() {
  if (!clip_ || state_ == State::Playing) return;
  Start_Playing(0.0);
}

void Audio_Voice::Play_Delayed(float seconds) {
  if (!clip_) return;
  if (seconds <= 0.0f) {
    if (state_ == State::Waiting) state_ = State::Stopped;
    Play();
    return;
  }
  // The position is kept, so a voice halted at 2 s sounds from 2 s again once the delay is over.
  if (state_ == State::Playing) On_Halt();
  state_ = State::Waiting;
  delay_ = seconds;
}

void Audio_Voice::Play_Once(const Audio_Clip* clip, float volume) {
  Set_Clip(clip);
  loop_ = false;
  Set_Volume(volume);
  Play();
}

void Audio_Voice::Stop() {
  const bool was_playing = state_ == State::Playing;
  state_ = State::Stopped;
  time_ = 0.0;
  delay_ = 0.0;
  if (was_playing) On_Halt();
}

void Audio_Voice::Set_Time(float seconds) {
  time_ = std::clamp(static_cast<double>(seconds), 0.0, clip_ ? clip_->length() : 0.0);
  if (state_ != State::Playing) return;
  // Advancing by zero settles a jump to the very end: in a 2 s clip, 5 clamps to 2, where a once
  // voice stops and a loop goes back to 0.
  if (!Advance(0.0)) return;
  On_Start(time_);
}

void Audio_Voice::Update(double dt) {
  if (dt <= 0.0) return;
  if (state_ == State::Waiting) {
    delay_ -= dt;
    if (delay_ > TIME_EPSILON) return;
    // The part of the frame beyond the delay counts as played: 0.010 s left and a frame of 0.016 s
    // start the clip 0.006 s in.
    const double elapsed = std::max(0.0, -delay_);
    delay_ = 0.0;
    Start_Playing(elapsed);
    return;
  }
  if (state_ == State::Playing) Advance(dt);
}

void Audio_Voice::Start_Playing(double elapsed) {
  if (!loop_ && time_ >= clip_->length()) time_ = 0.0;
  state_ = State::Playing;
  time_ += elapsed;
  // A start that is already past a once clip's end never sounds.
  if (!loop_ && time_ >= clip_->length()) {
    state_ = State::Stopped;
    time_ = 0.0;
    return;
  }
  if (loop_ && clip_->length() > 0.0) time_ = std::fmod(time_, clip_->length());
  On_Start(time_);
}

bool Audio_Voice::Advance(double dt) {
  const double length = clip_ ? clip_->length() : 0.0;
  time_ += dt;
  if (time_ < length) return true;
  if (loop_ && length > 0.0) {
    // The remainder copes with a step longer than the clip: in a 0.5 s loop, 0.4 plus 1.3 gives
    // 1.7, which wraps to 0.2. No hook is called, as the back end was started in loop mode.
    time_ = std::fmod(time_, length);
    return true;
  }
  state_ = State::Stopped;
  time_ = 0.0;
  On_Halt();
  return false;
}
