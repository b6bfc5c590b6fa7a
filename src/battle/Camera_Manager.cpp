#include "battle/Camera_Manager.h"

#include "engine/render/Camera.h"
#include "engine/render/Darkness_Overlay.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"

REGISTER_COMPONENT(Camera_Manager)

void Camera_Manager::Load_Fields(Layout_Reader& reader) {
  reader.Ref("camera", camera);
  reader.Ref("light_camera", light_camera);
  reader.Ref("light_mask_render", light_mask_render);
  reader.Node_Ref("light_obj", light_obj);
  reader.Node_Ref("camera_trans", camera_trans);
  reader.Ref("light_sp", light_sp);
}

void Camera_Manager::Awake() { instance = this; }

void Camera_Manager::On_Destroy() {
  if (instance == this) instance = nullptr;
}

void Camera_Manager::Set_LightMask(bool is_blind) {}
void Camera_Manager::Shake_Screen(float last_time, float power, int32_t vibrato) {}
void Camera_Manager::Set_Light_State(bool is_on) {}
