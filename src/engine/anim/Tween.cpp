/*
 * Fills a Tween_Record for the requested kind and passes it through Start to the engine, which
 * runs it and answers with a handle. The record carries end values and timing; the engine reads
 * starting values in Begin, once any delay has run out. A handle holds an id and no pointer, so
 * each setting looks the record up again through Find and does nothing once the tween is dead.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Tween_Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace {
using Kind = Tween_Record::Kind;

Tween_Record Node_Record(Kind kind, Node* node, float duration) {
  Tween_Record r;
  r.kind = kind;
  r.node = node;
  r.duration = duration;
  return r;
}

Tween_Record Move_Record(Node* node, const Vec3& to, float duration, uint8_t axes, bool world) {
  Tween_Record r = Node_Record(Kind::Move, node, duration);
  r.to = to;
  r.axes = axes;
  r.world = world;
  return r;
}

Tween_Record Punch_Record(Kind kind, Node* node, const Vec3& punch, float duration, int32_t vibrato, float elasticity) {
  Tween_Record r = Node_Record(kind, node, duration);
  r.ease = Ease::Linear;  // the swings already have their own shape
  r.to = punch;
  r.vibrato = vibrato;
  r.amount = elasticity;
  return r;
}

Tween_Record Shake_Record(Kind kind, Node* node, float duration, float strength, int32_t vibrato, float randomness,
                          bool fade_out) {
  Tween_Record r = Node_Record(kind, node, duration);
  // Shake_Offset cuts progress into vibrato + 1 equal parts, so linear progress gives each the
  // same time: 10 swings over 1.1 s make 11 parts of 0.1 s.
  r.ease = Ease::Linear;
  r.to = Vec3(strength, strength, 0);
  r.vibrato = vibrato;
  r.amount = randomness;
  r.fade_out = fade_out;
  // Both draws happen before Start checks the node, so even a refused shake moves the shared
  // random sequence on. The record keeps them, so a looping shake repeats the same path.
  r.base_angle = Random::Ins().Range(0.0f, 360.0f);
  r.seed = Random::Ins().Next_U64();
  return r;
}

Tween_Record Jump_Record(Node* node, const Vec3& end, float power, int32_t jumps, float duration, bool world) {
  Tween_Record r = Node_Record(Kind::Jump, node, duration);
  r.to = end;
  r.amount = power;
  // With 2 jumps and power 3, progress 0.25 is the middle of the first hop and lifts y by 3; at
  // progress 1 the lift is 0.
  r.vibrato = jumps;
  r.world = world;
  return r;
}

Tween_Record Graphic_Record(Kind kind, Graphic* graphic, const Color& to, float duration) {
  // A null graphic leaves the node null too, so the check in Start refuses both cases.
  Tween_Record r = Node_Record(kind, graphic ? graphic->node() : nullptr, duration);
  r.graphic = graphic;
  r.color_to = to;
  return r;
}
}  // namespace

Tween Tween::Start(Tween_Record record, const char* what) {
  // Values and delays may have no owner; everything else needs the node it drives.
  if (!record.node && record.kind != Kind::Value && record.kind != Kind::Delay) {
    Log::Error(std::string("tween: ") + what + " without a target node");
    return Tween();
  }
  return Tween_Engine::Ins().Create(std::move(record));
}

Tween Tween::Move(Node* node, const Vec3& world_to, float duration) {
  return Start(Move_Record(node, world_to, duration, Tween_Record::all_axes, true), "Move");
}
Tween Tween::Move_X(Node* node, float world_x, float duration) {
  // Begin replaces the zeros with the node's own y and z, and Apply keeps those axes at their
  // current values, so Move_X and Move_Y can run on one node together.
  return Start(Move_Record(node, Vec3(world_x, 0, 0), duration, 1, true), "Move_X");
}
Tween Tween::Move_Y(Node* node, float world_y, float duration) {
  return Start(Move_Record(node, Vec3(0, world_y, 0), duration, 2, true), "Move_Y");
}
Tween Tween::Local_Move(Node* node, const Vec3& local_to, float duration) {
  return Start(Move_Record(node, local_to, duration, Tween_Record::all_axes, false), "Local_Move");
}
Tween Tween::Local_Move_X(Node* node, float local_x, float duration) {
  return Start(Move_Record(node, Vec3(local_x, 0, 0), duration, 1, false), "Local_Move_X");
}
Tween Tween::Local_Move_Y(Node* node, float local_y, float duration) {
  return Start(Move_Record(node, Vec3(0, local_y, 0), duration, 2, false), "Local_Move_Y");
}

Tween Tween::Scale(Node* node, const Vec3& scale_to, float duration) {
  Tween_Record r = Node_Record(Kind::Scale, node, duration);
  r.to = scale_to;
  return Start(std::move(r), "Scale");
}
Tween Tween::Scale(Node* node, float uniform_to, float duration) {
  return Scale(node, Vec3(uniform_to, uniform_to, uniform_to), duration);
}

Tween Tween::Rotate(Node* node, const Vec3& euler_to, float duration) {
  Tween_Record r = Node_Record(Kind::Rotate, node, duration);
  // Each angle is mixed on its own, without seeking the shorter way: from 350 to 10 degrees it
  // turns back through 340.
  r.to = euler_to;
  return Start(std::move(r), "Rotate");
}

Tween Tween::Punch_Position(Node* node, const Vec3& punch, float duration, int32_t vibrato, float elasticity) {
  return Start(Punch_Record(Kind::Punch_Position, node, punch, duration, vibrato, elasticity), "Punch_Position");
}
Tween Tween::Punch_Scale(Node* node, const Vec3& punch, float duration, int32_t vibrato, float elasticity) {
  return Start(Punch_Record(Kind::Punch_Scale, node, punch, duration, vibrato, elasticity), "Punch_Scale");
}

Tween Tween::Shake_Position(Node* node, float duration, float strength, int32_t vibrato, float randomness,
                            bool snapping, bool fade_out) {
  Tween_Record r = Shake_Record(Kind::Shake_Position, node, duration, strength, vibrato, randomness, fade_out);
  // The start plus the offset is rounded, not the offset alone; the last step restores the
  // unrounded start.
  r.snapping = snapping;
  return Start(std::move(r), "Shake_Position");
}
Tween Tween::Shake_Scale(Node* node, float duration, float strength, int32_t vibrato, float randomness, bool fade_out) {
  return Start(Shake_Record(Kind::Shake_Scale, node, duration, strength, vibrato, randomness, fade_out), "Shake_Scale");
}

Tween Tween::Jump(Node* node, const Vec3& world_end, float power, int32_t jumps, float duration) {
  return Start(Jump_Record(node, world_end, power, jumps, duration, true), "Jump");
}
Tween Tween::Local_Jump(Node* node, const Vec3& local_end, float power, int32_t jumps, float duration) {
  return Start(Jump_Record(node, local_end, power, jumps, duration, false), "Local_Jump");
}

Tween Tween::Fade(Graphic* graphic, float alpha_to, float duration) {
  // Only the alpha is read for a fade; the white is a filler and the graphic keeps its own red,
  // green and blue.
  return Start(Graphic_Record(Kind::Fade, graphic, Color(1, 1, 1, alpha_to), duration), "Fade");
}
Tween Tween::Tint(Graphic* graphic, const Color& color_to, float duration) {
  return Start(Graphic_Record(Kind::Tint, graphic, color_to, duration), "Tint");
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                   Node* owner) {
  Tween_Record r = Node_Record(Kind::Value, owner, duration);
  // Without a getter the value starts from 0. Whatever the functions capture must outlive the
  // tween, which an owner node helps to ensure by ending it.
  if (getter) r.get_value = [getter = std::move(getter)] { return static_cast<double>(getter()); };
  if (setter) r.set_value = [setter = std::move(setter)](double v) { setter(static_cast<float>(v)); };
  r.value_to = to;
  return Start(std::move(r), "Float");
}

Tween Tween::Int(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t to, float duration,
                 Node* owner) {
  Tween_Record r = Node_Record(Kind::Value, owner, duration);
  if (getter) r.get_value = [getter = std::move(getter)] { return static_cast<double>(getter()); };
  // Rounding to nearest gives 2 for 1.5 halfway from 0 to 3; a plain cast would give 1 and hold
  // back the 3 until the very end.
  if (setter) r.set_value = [setter = std::move(setter)](double v) { setter(static_cast<int32_t>(std::lround(v))); };
  r.value_to = to;
  return Start(std::move(r), "Int");
}

// The wait is the tween's duration, so Set_Delay adds to it and Set_Loops repeats it.
Tween Tween::Delay(float seconds, Node* owner) { return Start(Node_Record(Kind::Delay, owner, seconds), "Delay"); }

// ---- settings ----

Tween& Tween::Set_Ease(Ease::Type ease) {
  if (Tween_Record* r = Tween_Engine::Ins().Find(id_)) r->ease = ease;
  return *this;
}

Tween& Tween::Set_Delay(float seconds) {
  // Advance counts a delay down before anything else, so one set after the start would freeze the
  // tween midway. While waiting, a new delay replaces what is left of the old one.
  if (Tween_Record* r = Tween_Engine::Ins().Find(id_); r && !r->started) r->delay = seconds;
  return *this;
}

Tween& Tween::Set_Loops(int32_t count, Loop_Mode mode) {
  if (Tween_Record* r = Tween_Engine::Ins().Find(id_)) {
    // Any negative count becomes -1 and 0 becomes 1, since the engine takes only counts above 0 as
    // finite.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loop_mode = mode;
  }
  return *this;
}

Tween& Tween::On_Complete(std::function<void()> callback) {
  if (Tween_Record* r = Tween_Engine::Ins().Find(id_)) r->on_complete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  Tween_Engine& engine = Tween_Engine::Ins();
  // Completing a tween that has not begun reads its start values first. A yoyo with 2 loops ends
  // back at its start, and the callback runs before Kill returns.
  if (Tween_Record* r = engine.Find(id_)) engine.Kill_Record(*r, complete);
}

// True during the delay, but already false inside the tween's own completion callback.
bool Tween::Is_Active() const { return Tween_Engine::Ins().Find(id_) != nullptr; }
