#include "engine/anim/Tween_Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace {
// Frame times summed in float fall a hair short of round durations (30 × 1/60 s); this keeps a
// half-second tween from spilling into a 31st frame.
constexpr float time_epsilon = 1e-5f;
constexpr float pi = std::numbers::pi_v<float>;

Vec3 Mix(const Vec3& a, const Vec3& b, float p) { return p == 1.0f ? b : a + (b - a) * p; }
float Mix(float a, float b, float p) { return p == 1.0f ? b : a + (b - a) * p; }

Vec3 Merge(const Vec3& base, const Vec3& v, uint8_t axes) {
  return {axes & 1 ? v.x : base.x, axes & 2 ? v.y : base.y, axes & 4 ? v.z : base.z};
}

// Swing k of `vibrato + 1` swings: out and back once, each smaller than the last, far-side swings
// scaled by the elasticity.
float Punch_Wave(float p, int32_t vibrato, float elasticity) {
  const int32_t swings = std::max(vibrato, 0) + 1;
  const float x = p * static_cast<float>(swings);
  const int32_t k = std::clamp(static_cast<int32_t>(x), 0, swings - 1);
  float amplitude = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
  if (k % 2 == 1) amplitude *= -elasticity;
  return amplitude * std::sin(pi * (x - static_cast<float>(k)));
}

float Unit_Noise(uint64_t seed, uint64_t index) {
  uint64_t z = seed + index * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(static_cast<double>(z >> 40) / 16777215.0) * 2.0f - 1.0f;  // -1..1
}

// The shake runs through the start, `vibrato` swing points and the start again. Point i turns about
// half a circle from point i - 1; its deviation comes from the tween's seed, so the path needs no
// storage and is the same on every run with the same seed.
Vec2 Shake_Point(int32_t i, int32_t points, float strength, float randomness, float base_angle, uint64_t seed,
                 bool fade_out) {
  if (i <= 0 || i > points) return {};
  const float angle =
      base_angle + 180.0f * static_cast<float>(i - 1) + randomness * Unit_Noise(seed, static_cast<uint64_t>(i));
  const float amplitude =
      fade_out ? strength * (1.0f - static_cast<float>(i - 1) / static_cast<float>(points)) : strength;
  const float radians = angle * (pi / 180.0f);
  return {amplitude * std::cos(radians), amplitude * std::sin(radians)};
}

Vec2 Shake_Offset(float p, int32_t vibrato, float strength, float randomness, float base_angle, uint64_t seed,
                  bool fade_out) {
  const int32_t points = std::max(vibrato, 1);
  const int32_t segments = points + 1;
  const float x = p * static_cast<float>(segments);
  const int32_t k = std::clamp(static_cast<int32_t>(x), 0, segments - 1);
  const float u = x - static_cast<float>(k);
  const Vec2 a = Shake_Point(k, points, strength, randomness, base_angle, seed, fade_out);
  const Vec2 b = Shake_Point(k + 1, points, strength, randomness, base_angle, seed, fade_out);
  return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

// Height of the hops at progress p, as a fraction of the jump power: a parabola per hop.
float Hop(float p, int32_t jumps) {
  const float x = p * static_cast<float>(std::max(jumps, 1));
  const float u = x - std::floor(x);
  return 4.0f * u * (1.0f - u);
}
}  // namespace

Tween_Engine& Tween_Engine::Ins() {
  static Tween_Engine engine;
  return engine;
}

Tween_Engine::Tween_Engine() {
  Node::Add_Destroy_Hook([](const Node* node) {
    // Nodes can outlive the engine when a static tree is torn down at exit.
    if (!shut_down_) Ins().On_Node_Destroyed(node);
  });
}

Tween_Engine::~Tween_Engine() { shut_down_ = true; }

Tween Tween_Engine::Create(Record record) {
  record.id = ++next_id_;
  if (record.node) ++live_per_node_[record.node];
  ++live_;
  const uint64_t id = record.id;
  if (busy_ > 0) pending_.push_back(std::move(record));
  else records_.push_back(std::move(record));
  return Tween(id);
}

const Tween_Engine::Record* Tween_Engine::Find(uint64_t id) const {
  if (id == 0) return nullptr;
  const auto by_id = [](const Record& r, uint64_t wanted) { return r.id < wanted; };
  const Record* found = nullptr;
  if (!pending_.empty() && id >= pending_.front().id) {
    auto it = std::lower_bound(pending_.begin(), pending_.end(), id, by_id);
    if (it != pending_.end() && it->id == id) found = &*it;
  } else {
    auto it = std::lower_bound(records_.begin(), records_.end(), id, by_id);
    if (it != records_.end() && it->id == id) found = &*it;
  }
  return found && !found->dead ? found : nullptr;
}

Tween_Engine::Record* Tween_Engine::Find(uint64_t id) {
  return const_cast<Record*>(static_cast<const Tween_Engine*>(this)->Find(id));
}

void Tween_Engine::Begin(Record& r) {
  r.started = true;
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump:
      r.from = r.world ? r.node->World_Position() : r.node->local_position;
      r.to = Merge(r.from, r.to, r.axes);
      break;
    case Kind::Punch_Position:
    case Kind::Shake_Position: r.from = r.node->local_position; break;
    case Kind::Scale:
    case Kind::Punch_Scale:
    case Kind::Shake_Scale: r.from = r.node->local_scale; break;
    case Kind::Rotate: r.from = r.node->local_euler; break;
    case Kind::Fade:
    case Kind::Tint: r.color_from = r.graphic->color; break;
    case Kind::Value: r.value_from = r.get_value ? r.get_value() : 0.0; break;
    case Kind::Delay: break;
  }
}

void Tween_Engine::Apply(Record& r, float p, bool finished) {
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump: {
      Vec3 v = Mix(r.from, r.to, p);
      if (r.kind == Kind::Jump) v.y += r.amount * Hop(p, r.vibrato);
      if (r.world) r.node->Set_World_Position(r.axes == all_axes ? v : Merge(r.node->World_Position(), v, r.axes));
      else r.node->local_position = Merge(r.node->local_position, v, r.axes);
      break;
    }
    case Kind::Scale: r.node->local_scale = Mix(r.from, r.to, p); break;
    case Kind::Rotate: r.node->local_euler = Mix(r.from, r.to, p); break;
    case Kind::Punch_Position:
      r.node->local_position = finished ? r.from : r.from + r.to * Punch_Wave(p, r.vibrato, r.amount);
      break;
    case Kind::Punch_Scale:
      r.node->local_scale = finished ? r.from : r.from + r.to * Punch_Wave(p, r.vibrato, r.amount);
      break;
    case Kind::Shake_Position:
    case Kind::Shake_Scale: {
      Vec3 v = r.from;
      if (!finished) {
        const Vec2 offset = Shake_Offset(p, r.vibrato, r.to.x, r.amount, r.base_angle, r.seed, r.fade_out);
        v.x += offset.x;
        v.y += offset.y;
        if (r.snapping) {
          v.x = std::round(v.x);
          v.y = std::round(v.y);
        }
      }
      if (r.kind == Kind::Shake_Position) r.node->local_position = v;
      else r.node->local_scale = v;
      break;
    }
    case Kind::Fade: r.graphic->color.a = Mix(r.color_from.a, r.color_to.a, p); break;
    case Kind::Tint: r.graphic->color = p == 1.0f ? r.color_to : Color::Lerp(r.color_from, r.color_to, p); break;
    case Kind::Value:
      if (r.set_value) r.set_value(p == 1.0f ? r.value_to : r.value_from + (r.value_to - r.value_from) * p);
      break;
    case Kind::Delay: break;
  }
}

void Tween_Engine::Retire(Record& r) {
  if (r.dead) return;
  r.dead = true;
  --live_;
  ++dead_;
  if (r.node) {
    auto it = live_per_node_.find(r.node);
    if (it != live_per_node_.end() && --it->second <= 0) live_per_node_.erase(it);
  }
}

void Tween_Engine::Finish(Record& r) {
  Retire(r);
  // Cleared before the call: a callback that starts the same kind of tween again must not be re-fired.
  std::function<void()> callback = std::move(r.on_complete);
  r.on_complete = nullptr;
  if (callback) callback();
}

void Tween_Engine::Kill_Record(Record& r, bool complete) {
  if (r.dead) return;
  if (!complete) {
    Retire(r);
    return;
  }
  Enter_Busy();
  if (!r.started) Begin(r);
  if (!r.dead) {
    const bool ends_reversed = r.loop_mode == Tween::Loop_Mode::Yoyo && r.loops > 0 && (r.loops - 1) % 2 == 1;
    Apply(r, ends_reversed ? 0.0f : 1.0f, true);
  }
  if (!r.dead) Finish(r);
  Leave_Busy();
}

void Tween_Engine::Advance(float dt) {
  if (busy_ > 0) return;  // a callback cannot run the frame's pass again
  Enter_Busy();
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[i];  // records_ cannot grow while busy, so this stays valid
    if (r.dead) continue;
    float step = dt;
    if (r.delay > 0) {
      r.delay -= step;
      if (r.delay > 0) continue;
      step = -r.delay;  // the part of the frame after the delay ran out
      r.delay = 0;
    }
    if (!r.started) {
      Begin(r);
      if (r.dead) continue;
    }
    r.elapsed += step;
    bool finished = false;
    if (r.duration <= 0) {
      finished = true;
    } else if (r.elapsed + time_epsilon >= r.duration) {
      const int64_t passes = static_cast<int64_t>((r.elapsed + time_epsilon) / r.duration);
      if (r.loops > 0 && r.loop_index + passes >= r.loops) {
        finished = true;
        r.loop_index = r.loops - 1;
      } else {
        // Forever loops only need the parity of the pass count.
        r.loop_index = static_cast<int32_t>(r.loops > 0 ? r.loop_index + passes : (r.loop_index + passes) % 2);
        r.elapsed = std::max(0.0f, r.elapsed - static_cast<float>(passes) * r.duration);
      }
    }
    const bool reversed = r.loop_mode == Tween::Loop_Mode::Yoyo && r.loop_index % 2 == 1;
    float raw = finished ? 1.0f : std::clamp(r.elapsed / r.duration, 0.0f, 1.0f);
    if (reversed) raw = 1.0f - raw;
    Apply(r, Ease::Evaluate(r.ease, raw), finished);
    if (finished && !r.dead) Finish(r);
  }
  Leave_Busy();
}

void Tween_Engine::Leave_Busy() {
  if (--busy_ > 0) return;
  if (dead_ > 0) {
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return r.dead; }),
                   records_.end());
  }
  for (Record& r : pending_)
    if (!r.dead) records_.push_back(std::move(r));
  pending_.clear();
  dead_ = 0;
}

void Tween_Engine::Kill_All() {
  for (Record& r : records_) Retire(r);
  for (Record& r : pending_) Retire(r);
}

int32_t Tween_Engine::Kill(const Node* target, bool complete) {
  if (!target || !live_per_node_.count(target)) return 0;
  int32_t killed = 0;
  // Completing calls back into user code; while busy, nothing is dropped or moved under this loop.
  if (complete) Enter_Busy();
  // Sizes taken first: tweens that completing callbacks start on the same node are not this kill's.
  const size_t count = records_.size();
  const size_t pending_count = pending_.size();
  for (size_t i = 0; i < count; ++i) {
    if (records_[i].dead || records_[i].node != target) continue;
    Kill_Record(records_[i], complete);
    ++killed;
  }
  for (size_t i = 0; i < pending_count; ++i) {
    if (pending_[i].dead || pending_[i].node != target) continue;
    Kill_Record(pending_[i], complete);
    ++killed;
  }
  if (complete) Leave_Busy();
  return killed;
}

bool Tween_Engine::Is_Tweening(const Node* target) const { return target && live_per_node_.count(target) > 0; }

void Tween_Engine::On_Node_Destroyed(const Node* node) {
  if (!live_per_node_.count(node)) return;
  for (Record& r : records_)
    if (r.node == node) Retire(r);
  for (Record& r : pending_)
    if (r.node == node) Retire(r);
}
