#pragma once
// Plays named clips (states) of the Animation_Library on its node and the node's children, and hands
// the clips' events to the Animation_Event_Receiver components on its node. Play restarts a state,
// Switch keeps it running when it is already current; "None" (without a clip of that name) stops.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation_Clip.h"
#include "engine/scene/Component.h"

class Graphic;

class Animator : public Component {
 public:
  // Set by the render code so clips naming a missing sprite are refused at load; unset: no check.
  static inline std::function<bool(const std::string& sprite_name)> sprite_exists;

  std::string default_state;  // played when the layout has built the tree
  float speed = 1;            // clip seconds per frame second
  // Moved only by Pose_At, never by frame time: for an owner that keeps the clip's clock itself.
  bool driven = false;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;

  void Play(const std::string& state);
  void Switch(const std::string& state);
  // Stops with no clip at all: a clip named "None" exists (it hides the portrait) and would be played.
  void Stop() { Play(""); }
  // Moves the playhead by dt × speed, poses the tracks, then fires the events passed on the way:
  // each once per pass over its time, also when dt jumps over it or over a loop's end; events at
  // time 0 fire on the first advance. A handler that plays another state ends this advance.
  void Advance(float dt);
  // Poses the current clip at t seconds of its own timeline (a looped clip at t modulo its length, one
  // that does not loop held at its ends) and fires no events.
  void Pose_At(float t);

  const std::string& current_state() const { return state_; }
  bool Is_Playing() const;  // a clip runs and either loops or has not reached its end
  float time() const { return time_; }
  float length() const;
  // Playhead over length within the current pass: 0 at the start, 1 at the end of a finished clip.
  float normalized_time() const;
  // Whether this node can play the state: the clip exists, each track's path resolves below the node
  // and colour, alpha and sprite tracks find a graphic there. error names the clip's file.
  bool Check(const std::string& state, std::string& error) const;

 private:
  Node* Track_Target(const Animation_Clip::Track& track) const;
  Graphic* Track_Graphic(Node* target) const;
  void Apply_Pose(float t);
  // false when a handler changed the state or switched the animator off.
  bool Fire_Events(const Animation_Clip& clip, float from, float to, bool include_from, uint64_t generation);

  std::shared_ptr<const Animation_Clip> clip_;
  std::string state_;
  float time_ = 0;
  bool started_ = false;     // the first advance of a state also fires the events at its start
  uint64_t generation_ = 0;  // bumped by every Play, so an advance notices a handler's Play
  Graphic* own_graphic_ = nullptr;
  std::vector<size_t> shown_sprite_;  // per track: the key last applied, so sprites swap only on change
};
