/*
 * Plays one animation state at a time and turns the clip's events into actions on the battle.
 * Do_Effect stores the callbacks and item data, then starts the state; On_Animation_Event sorts
 * the clip's events by name to the method that acts on them. Update_Position keeps a following
 * effect on its mosquito and ends it with the mosquito's life. Effect_End gives the object back
 * through Game_Manager and only then runs the end callback.
 */
#include "battle/Effect.h"

#include "battle/Camera_Manager.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "rules/Skill_Data.h"

REGISTER_COMPONENT(Effect)

namespace {
// An item's screen shake: one second, strong, fast.
constexpr float SHAKE_TIME = 1;
constexpr float SHAKE_POWER = 40;
constexpr int32_t SHAKE_VIBRATO = 20;
}  // namespace

void Effect::Load_Fields(Layout_Reader& reader) {
  reader.Ref("ani", ani);
  reader.Ref("sp", sp);
}

void Effect::On_Animation_Event(const std::string& name, const std::string& argument) {
  if (name == "Do_Event") {
    Do_Event(Int_Argument(argument));
  } else if (name == "Do_Shake_Screen") {
    Do_Shake_Screen();
  } else if (name == "Do_Light_On") {
    Do_Light_On();
  } else if (name == "Set_Light_State") {
    Set_Light_State(Int_Argument(argument) != 0);
  } else if (name == "Effect_End") {
    Effect_End();
  }
}

void Effect::Set_Follow_Target(Mosquito* mos, float scale) {
  mos_target = mos;
  scale_f = scale;
  // With no mosquito the stamp means nothing: Update_Position returns before it compares lives.
  follow_life = mos ? mos->life.Now() : 0;
}

void Effect::Do_Event(int32_t event_index) {
  if (event_index < 0 || event_index >= static_cast<int32_t>(event_callback_list.size())) return;
  // Moved out and emptied before the call, so a repeated event finds nothing to run, and the
  // callback may replay this effect, replacing the whole list, while it runs.
  Define::CallBack cb = std::move(event_callback_list[event_index]);
  event_callback_list[event_index] = nullptr;
  if (cb) cb();
}

void Effect::Do_Effect(const std::string& name, const Rule::Skill_Data* sk, Define::CallBack cb,
                       std::vector<Define::CallBack> event_list) {
  // A light still held from the last use is let go first; the state starts last, when all that its
  // events read is in place.
  Set_Light_State(false);
  end_callback = std::move(cb);
  event_callback_list = std::move(event_list);
  skill_data = sk;
  ani->Play(name);
}

void Effect::Update_Position() {
  if (!mos_target) return;
  // The life is compared as well as the blood: a mosquito that died and came back from the pool
  // has blood again but a new stamp.
  if (mos_target->hp <= 0 || !mos_target->life.Is_Now(follow_life)) {
    Effect_End();
    return;
  }
  const Node* target = mos_target->node();
  node()->Set_World_Position(target->World_Position());
  // A target scaled 0.5 with scale_f 2 gives an effect of scale 1.
  node()->local_scale = target->local_scale * scale_f;
}

void Effect::Effect_End() {
  mos_target = nullptr;
  Set_Light_State(false);
  if (Game_Manager* gm = Game_Manager::Ins()) gm->Kill_Effect(this);
  if (sp) {
    sp->Set_Enabled(true);
    sp->color = Color::White();
  }
  if (!end_callback) return;
  // The object is already in the pool here, so the callback may start a new effect that takes this
  // very object. Emptying end_callback before the call keeps the new use's callback from being
  // wiped.
  Define::CallBack cb = std::move(end_callback);
  end_callback = nullptr;
  cb();
}

void Effect::Do_Shake_Screen() {
  if (!skill_data || !skill_data->Shake_Screen) return;
  if (Camera_Manager* cm = Camera_Manager::Ins()) cm->Shake_Screen(SHAKE_TIME, SHAKE_POWER, SHAKE_VIBRATO);
}

void Effect::Do_Light_On() {
  if (!skill_data || skill_data->Light_Effect_Name.empty()) return;
  Game_Manager* gm = Game_Manager::Ins();
  if (!gm) return;
  // The x scale stands for both axes: 2 with a light scale of 1.5 gives 3 by 3. The light is an
  // effect of its own with its own slot, so it outlasts this one if its clip is longer.
  const float s = node()->local_scale.x * skill_data->Light_Effect_Scale;
  gm->Add_Light_Effect(node()->local_position, Vec3(), Vec3(s, s, 1), skill_data->Light_Effect_Name);
}

void Effect::Set_Light_State(bool is_on) {
  // Passes on changes only, so the camera gets one release for one request however often the clip
  // repeats the event.
  if (is_light_on == is_on) return;
  is_light_on = is_on;
  if (Camera_Manager* cm = Camera_Manager::Ins()) cm->Set_Light_State(is_on);
}
