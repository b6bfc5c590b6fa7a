/*
 * Turns a clip's playhead into values on nodes and graphics. Play looks the clip up, resets the
 * playhead and poses it at 0; after that either frame time through Advance or an owner through
 * Pose_At moves it. Both end in Apply_Pose, and only Advance goes on to Fire_Events. Handlers may
 * call back into Play, so a running Advance compares generations to notice that its clip is no
 * longer current.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/anim/Animation_Library.h"
#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(Animator)

namespace {
// Frame times summed in float fall a hair short of round lengths; the end still arrives on time.
constexpr float time_epsilon = 1e-5f;
// Marks a sprite track not applied since Play. No key index equals it, so the first pose always
// gets past the unchanged-key test.
constexpr size_t no_key = std::numeric_limits<size_t>::max();

// Pooled effects play the same faulty state again and again; one line per state is enough.
void Report_Once(const std::string& key, const std::string& message) {
  static std::set<std::string> reported;
  if (reported.insert(key).second) Log::Error(message);
}

bool Is_Graphic_Property(Animation_Clip::Property p) {
  return p == Animation_Clip::Property::Color || p == Animation_Clip::Property::Alpha ||
         p == Animation_Clip::Property::Sprite;
}
}  // namespace

void Animator::Load_Fields(Layout_Reader& reader) {
  default_state = reader.String("default_state", default_state);
  speed = reader.Float("speed", speed);
  driven = reader.Bool("driven", driven);
}

void Animator::Awake() {
  if (!default_state.empty()) Play(default_state);
}

void Animator::Update() {
  if (!driven) Advance(Time::delta_time());
}

// The counter goes up for a stop or an unknown state too, so either ends an Advance in progress.
// state_ keeps the name even without a clip, so Switch to the same missing state returns without
// another look-up.
void Animator::Play(const std::string& state) {
  ++generation_;
  state_ = state;
  time_ = 0;
  started_ = false;
  clip_ = state.empty() ? nullptr : Animation_Library::Ins().Find(state);
  if (!clip_) {
    if (!state.empty() && state != "None")
      Report_Once("state " + state, "animator on " + (node() ? node()->Path() : std::string("?")) +
                                        ": no animation clip \"" + state + "\"");
    return;
  }
  if (clip_->Empty()) {
    clip_ = nullptr;
    return;
  }
  if (!node()) return;
  std::string error;
  // A failed check is only reported: the clip still plays, and Apply_Pose skips what has no target
  // or graphic.
  if (!Check(state, error)) Report_Once("bind " + state + " " + node()->Path(), "anim: " + error);
  own_graphic_ = node()->Get_Component<Graphic>();
  // Apply_Pose indexes this by track, so it must fit the new clip before the first pose.
  shown_sprite_.assign(clip_->tracks.size(), no_key);
  Apply_Pose(0);
}

void Animator::Switch(const std::string& state) {
  if (state == state_) return;
  Play(state);
}

bool Animator::Is_Playing() const { return clip_ && (clip_->loop || time_ < clip_->length); }

float Animator::length() const { return clip_ ? clip_->length : 0.0f; }

float Animator::normalized_time() const {
  return clip_ && clip_->length > 0 ? std::clamp(time_ / clip_->length, 0.0f, 1.0f) : 0.0f;
}

bool Animator::Check(const std::string& state, std::string& error) const {
  const auto clip = Animation_Library::Ins().Find(state);
  if (!clip) {
    error = "no animation clip \"" + state + "\"";
    return false;
  }
  if (!node()) {
    error = clip->source + ": clip \"" + state + "\": the animator is on no node";
    return false;
  }
  for (const Animation_Clip::Track& track : clip->tracks) {
    Node* target = Track_Target(track);
    if (!target) {
      error = clip->source + ": clip \"" + state + "\": node \"" + node()->Path() + "\" has no child \"" + track.path +
              "\"";
      return false;
    }
    // Asks the target directly, not through Track_Graphic, because Play runs this check before it
    // refreshes own_graphic_.
    if (Is_Graphic_Property(track.property) && !target->Get_Component<Graphic>()) {
      error = clip->source + ": clip \"" + state + "\": node \"" + target->Path() + "\" has no graphic for its " +
              Animation_Clip::Property_Name(track.property) + " track";
      return false;
    }
  }
  return true;
}

Node* Animator::Track_Target(const Animation_Clip::Track& track) const {
  // Children are looked up each time: one may have been destroyed since the last frame.
  return track.path.empty() ? node() : node()->Find(track.path);
}

Graphic* Animator::Track_Graphic(Node* target) const {
  return target == node() ? own_graphic_ : target->Get_Component<Graphic>();
}

void Animator::Apply_Pose(float t) {
  using Property = Animation_Clip::Property;
  for (size_t i = 0; i < clip_->tracks.size(); ++i) {
    const Animation_Clip::Track& track = clip_->tracks[i];
    Node* target = Track_Target(track);
    if (!target) continue;
    if (track.property == Property::Sprite) {
      const size_t key = Animation_Clip::Key_At(track, t);
      const size_t shown = shown_sprite_[i];
      if (key == shown) continue;
      shown_sprite_[i] = key;
      // A new key with the same sprite name is recorded but not applied: with keys a, b, a, a jump
      // from key 0 to key 2 sets nothing.
      if (shown != no_key && track.keys[shown].sprite == track.keys[key].sprite) continue;
      if (Graphic* g = Track_Graphic(target)) g->Set_Sprite_By_Name(track.keys[key].sprite);
      continue;
    }
    const std::array<float, 4> v = Animation_Clip::Sample(track, t);
    // Bit i lets value i through, so a position track with mask 3 writes x and y and leaves z
    // alone.
    const uint8_t mask = track.components;
    const auto write = [&](Vec3& out) {
      if (mask & 1) out.x = v[0];
      if (mask & 2) out.y = v[1];
      if (mask & 4) out.z = v[2];
    };
    switch (track.property) {
      case Property::Position: write(target->local_position); break;
      case Property::Rotation: write(target->local_euler); break;
      case Property::Scale: write(target->local_scale); break;
      case Property::Color:
      case Property::Alpha:
        if (Graphic* g = Track_Graphic(target)) {
          if (mask & 1) g->color.r = v[0];
          if (mask & 2) g->color.g = v[1];
          if (mask & 4) g->color.b = v[2];
          if (mask & 8) g->color.a = v[3];
        }
        break;
      case Property::Sprite: break;
    }
  }
}

bool Animator::Fire_Events(const Animation_Clip& clip, float from, float to, bool include_from, uint64_t generation) {
  for (const Animation_Clip::Event& event : clip.events) {
    if (event.time > to) break;
    if (event.time < from || (event.time == from && !include_from)) continue;
    // By index: a handler may add components to the node.
    for (size_t i = 0; i < node()->components().size(); ++i)
      if (auto* receiver = dynamic_cast<Animation_Event_Receiver*>(node()->components()[i].get()))
        receiver->On_Animation_Event(event.name, event.argument);
    // Tested after the inner loop, so every receiver hears the event that changed the state, but
    // no later event fires.
    if (generation_ != generation || !Is_Active_And_Enabled()) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!clip_ || !node()) return;
  // Held here: a handler that plays another state drops the animator's hold on this clip.
  const std::shared_ptr<const Animation_Clip> clip = clip_;
  const uint64_t generation = generation_;
  const float length = clip->length;
  // A looped clip of length 0 is treated as not looping, which keeps zero out of fmod and lets the
  // loop below end.
  const bool loops = clip->loop && length > 0;
  float from = time_;
  bool include_from = !started_;
  started_ = true;
  float to = time_ + std::max(0.0f, dt * speed);
  // With length 1.2, a playhead at 1.199995 becomes 1.2, so events at the end fire in this frame.
  if (to < length && to + time_epsilon >= length) to = length;
  if (!loops) to = std::min(to, length);
  if (to == from && !include_from) return;  // a finished clip stays as it ended; nothing to redo
  // Stored before any handler runs and not written again below, so a handler's Play keeps its own
  // playhead. With length 1, going from 0.9 to 2.3 stores 0.3, and the loop fires the events after
  // 0.9 up to 1, then 0 to 1, then 0 to 0.3.
  time_ = loops && to >= length ? std::fmod(to, length) : to;
  Apply_Pose(time_);
  while (true) {
    if (!Fire_Events(*clip, from, loops ? std::min(to, length) : to, include_from, generation)) return;
    if (!loops || to < length) return;
    // The next pass over the loop starts at 0 and fires the events there as well.
    to -= length;
    from = 0;
    include_from = true;
  }
}

void Animator::Pose_At(float t) {
  if (!clip_ || !node()) return;
  const float length = clip_->length;
  // For length 1.2 and t 3, a looped clip lands at about 0.6 and any other stays at 1.2. A looped
  // clip at exactly its length shows its start.
  time_ = clip_->loop && length > 0 ? std::fmod(t, length) : std::clamp(t, 0.0f, length);
  started_ = true;
  Apply_Pose(time_);
}
