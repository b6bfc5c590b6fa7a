#pragma once
// The lit spot of the blind challenge: it drifts over the sleeper, shrinks, rushes to bites and
// follows taps; its closing animations blink it shut now and then while nothing keeps it awake.

#include <string>

#include "engine/anim/Animation_Event_Receiver.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class Animator;
class Layout_Reader;

class Blind_Eye : public Component, public Animation_Event_Receiver {
 public:
  static constexpr float START_SPEED = 150;
  static constexpr float DRIFT_SPEED = 100;
  static constexpr float TAP_SPEED = 500;
  static constexpr float BITE_SPEED = 1500;
  static constexpr float WIDE_SCALE = 220;
  static constexpr float SHRUNK_SCALE = 180;
  static constexpr float SHRINK_TIME = 3;

  Animator* ani = nullptr;
  Vec2 target_pos;
  Vec2 speed_v2;
  float dodge_speed = START_SPEED;
  float acceleration = 1500;
  float bite_timer = 0;
  bool is_shrink = false;

  void Load_Fields(Layout_Reader& reader) override;
  void On_Animation_Event(const std::string& name, const std::string& argument) override;

  void Init();
  void Do_Update();
  void Be_Bite(const Vec2& pos);
  void Energy_Drink();
  void Tap_Pos(const Vec2& pos);
  void Ani_End();

  void Do_Scale();
  void Do_Move();
  void Set_Target();
  bool Is_In_Save_Area() const;

 private:
  bool Awake_Buff_Running() const;
  void Open_Wide();
  void Play(const std::string& clip);
};
