#pragma once
// One sound source (a player): a clip, a volume, looping, a position and a start delay. The voice
// keeps its own clock, advanced by the device's Update, so positions are exact on every back end;
// a back end only hears about starts, halts and volume changes through the hooks.

#include "engine/audio/Audio_Clip.h"

class Audio_Voice {
 public:
  Audio_Voice() = default;
  virtual ~Audio_Voice() = default;
  Audio_Voice(const Audio_Voice&) = delete;
  Audio_Voice& operator=(const Audio_Voice&) = delete;

  // Changing the clip stops the voice and rewinds it.
  void Set_Clip(const Audio_Clip* clip);
  const Audio_Clip* clip() const { return clip_; }
  // Seconds of the clip; 0 without one.
  float length() const;

  // A looping voice that is playing switches mode at once, keeping its position.
  void Set_Loop(bool loop);
  bool loop() const { return loop_; }
  // Clamped to [0, 1]; takes effect at once, also while playing or waiting.
  void Set_Volume(float volume);
  float volume() const { return volume_; }

  // Starts at the current position (from the start when a once voice sits at its end).
  // A voice that already plays carries on untouched. Nothing happens without a clip.
  void Play();
  // Waits `seconds` of Update time, then plays as Play does; a sounding voice falls silent while it waits.
  void Play_Delayed(float seconds);
  // Sets the clip, no looping, the volume, and plays from the start.
  void Play_Once(const Audio_Clip* clip, float volume);
  // Silences the voice, cancels a delay and rewinds to 0.
  void Stop();

  // Seconds into the clip, clamped to [0, length]; a playing voice jumps there at once.
  void Set_Time(float seconds);
  float time() const { return static_cast<float>(time_); }

  // True from Play until a once voice reaches its end or Stop; also while waiting out a delay.
  bool Is_Playing() const { return state_ != State::Stopped; }
  bool Is_Waiting() const { return state_ == State::Waiting; }
  float delay_left() const { return static_cast<float>(delay_); }

  // Advances the delay and the position by `dt` seconds. Called by the device once a frame.
  void Update(double dt);

 protected:
  // The sound must now be heard from `from` seconds on, with the current loop mode and volume,
  // replacing whatever this voice sounded before.
  virtual void On_Start(double from) {}
  // The sound must fall silent.
  virtual void On_Halt() {}
  virtual void On_Volume() {}

 private:
  enum class State { Stopped, Waiting, Playing };
  void Start_Playing(double elapsed);
  // Moves the position on by `dt`; wraps a loop, ends a once voice. False when the voice ended.
  bool Advance(double dt);

  const Audio_Clip* clip_ = nullptr;
  bool loop_ = false;
  float volume_ = 1.0f;
  State state_ = State::Stopped;
  double time_ = 0.0;
  double delay_ = 0.0;
};
