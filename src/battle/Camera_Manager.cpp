/*
 * Shakes the battle camera and raises or fades the blind mode's light, working on the nodes and
 * components that Load_Fields wires in. Set_LightMask starts the light count from zero, and
 * Set_Light_State then moves it up and down with each request. References left null are skipped.
 */
#include "battle/Camera_Manager.h"

#include "battle/Game_Manager.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Darkness_Overlay.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Camera_Manager)

namespace {
constexpr float SHAKE_RANDOMNESS = 90;
constexpr float LIGHT_FADE_TIME = 1;
}  // namespace

void Camera_Manager::Load_Fields(Layout_Reader& reader) {
  reader.Ref("camera", camera);
  reader.Ref("light_camera", light_camera);
  reader.Ref("light_mask_render", light_mask_render);
  reader.Node_Ref("light_obj", light_obj);
  reader.Node_Ref("camera_trans", camera_trans);
  reader.Ref("light_sp", light_sp);
}

void Camera_Manager::Awake() { Claim_Instance(); }

void Camera_Manager::On_Destroy() { Release_Instance(); }

void Camera_Manager::Set_LightMask(bool is_blind) {
  // With the count at zero, an "off" still due from an earlier request is ignored by
  // Set_Light_State.
  light_on_count = 0;
  if (light_sp) light_sp->color = Color(0, 0, 0, 0);
  if (light_camera) light_camera->Set_Enabled(is_blind);
  if (light_mask_render) light_mask_render->Set_Enabled(is_blind);
  if (light_obj) light_obj->Set_Active(is_blind);
}

void Camera_Manager::Shake_Screen(float last_time, float power, int32_t vibrato) {
  Node* cam = camera_trans ? camera_trans : (camera ? camera->node() : nullptr);
  if (!cam) return;
  // A shake cut short would leave the node off centre, so the old tween goes before the position
  // is reset.
  Tween_Engine::Ins().Kill(cam);
  cam->local_position = Vec3(0, 0, 0);
  Tween::Shake_Position(cam, last_time, power, vibrato, SHAKE_RANDOMNESS, false).On_Complete([cam] {
    cam->local_position = Vec3(0, 0, 0);
  });
}

void Camera_Manager::Set_Light_State(bool is_on) {
  if (!Game_Manager::Is_Blind || !light_sp) return;
  if (is_on) {
    // Only the first holder turns the light white: two overlapping requests count 1, 2, 1, 0, and
    // the fade starts at 0.
    if (light_on_count <= 0) {
      Tween_Engine::Ins().Kill(light_sp->node());
      light_sp->color = Color::White();
    }
    ++light_on_count;
    return;
  }
  // An "off" with no request standing leaves no debt, or a later request would fade while still held.
  if (light_on_count <= 0) return;
  if (--light_on_count == 0) Tween::Fade(light_sp, 0, LIGHT_FADE_TIME);
}
