#pragma once
// A handle to one running tween, and the calls that start each kind: move, scale, rotate, punch, shake,
// jump, fade and tint of a graphic, a float or int through a getter and setter, and a plain delay.
// Starting values are taken when the tween begins (after its delay). A dead handle ignores every call.

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"

class Graphic;
class Node;
struct Tween_Record;

class Tween {
 public:
  enum class Loop_Mode : uint8_t { Restart, Yoyo };

  Tween() = default;

  // ---- transform of a node ----
  static Tween Move(Node* node, const Vec3& world_to, float duration);
  static Tween Move_X(Node* node, float world_x, float duration);
  static Tween Move_Y(Node* node, float world_y, float duration);
  static Tween Local_Move(Node* node, const Vec3& local_to, float duration);
  static Tween Local_Move_X(Node* node, float local_x, float duration);
  static Tween Local_Move_Y(Node* node, float local_y, float duration);
  static Tween Scale(Node* node, const Vec3& scale_to, float duration);
  static Tween Scale(Node* node, float uniform_to, float duration);
  // Local Euler angles in degrees, taken literally: 720 about z is two full turns.
  static Tween Rotate(Node* node, const Vec3& euler_to, float duration);

  // Swings away by `punch` and back, `vibrato` times over the whole tween, smaller each swing; the
  // swings to the far side reach `elasticity` (0..1) of the near ones. Ends exactly where it began.
  static Tween Punch_Position(Node* node, const Vec3& punch, float duration, int32_t vibrato = 10,
                              float elasticity = 1);
  static Tween Punch_Scale(Node* node, const Vec3& punch, float duration, int32_t vibrato = 10, float elasticity = 1);
  // Jitters x and y by up to `strength`, `vibrato` times over the tween; each swing turns about 180
  // degrees from the last, give or take `randomness` degrees. Snapping rounds positions to whole units;
  // fade-out lets the swings die down. Ends exactly where it began. Draws from the game's Random.
  static Tween Shake_Position(Node* node, float duration, float strength, int32_t vibrato = 10, float randomness = 90,
                              bool snapping = false, bool fade_out = true);
  static Tween Shake_Scale(Node* node, float duration, float strength, int32_t vibrato = 10, float randomness = 90,
                           bool fade_out = true);
  // Hops `jumps` times on the way to the end point, each hop `power` units high; lands exactly on it.
  static Tween Jump(Node* node, const Vec3& world_end, float power, int32_t jumps, float duration);
  static Tween Local_Jump(Node* node, const Vec3& local_end, float power, int32_t jumps, float duration);

  // ---- drawing ----
  static Tween Fade(Graphic* graphic, float alpha_to, float duration);
  static Tween Tint(Graphic* graphic, const Color& color_to, float duration);

  // ---- values ---- (owner: the node the value belongs to, so the tween dies with it; may be none)
  static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                     Node* owner = nullptr);
  static Tween Int(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t to, float duration,
                   Node* owner = nullptr);
  // Does nothing for a while, then completes.
  static Tween Delay(float seconds, Node* owner = nullptr);

  // ---- settings ---- Punch and shake start linear, every other kind with Ease::default_type.
  Tween& Set_Ease(Ease::Type ease);
  // Waits before it begins; only before it has begun.
  Tween& Set_Delay(float seconds);
  // Plays `count` times in all (-1: forever, never completes).
  Tween& Set_Loops(int32_t count, Loop_Mode mode = Loop_Mode::Restart);
  // Called once when the tween finishes (not when it is killed without completing, nor when its node dies).
  Tween& On_Complete(std::function<void()> callback);

  // Stops it; with complete it jumps to its end and calls back.
  void Kill(bool complete = false);
  bool Is_Active() const;
  uint64_t id() const { return id_; }

 private:
  friend class Tween_Engine;
  explicit Tween(uint64_t id) : id_(id) {}
  static Tween Start(Tween_Record record, const char* what);
  uint64_t id_ = 0;
};
