#pragma once
// The battle camera (screen shake) and the blind challenge's darkness: a canvas-sized mask that the
// light camera punches with the light objects, and a full-screen light that animation events raise.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Camera;
class Darkness_Overlay;
class Node;
class Sprite_Renderer;

class Camera_Manager : public Component, public Instance_Slot<Camera_Manager> {
 public:
  Camera* camera = nullptr;
  Camera* light_camera = nullptr;  // draws the light layer into the darkness mask
  Darkness_Overlay* light_mask_render = nullptr;
  Node* light_obj = nullptr;  // root of the light objects
  Node* camera_trans = nullptr;
  Sprite_Renderer* light_sp = nullptr;  // full-screen light, faded by Set_Light_State
  int32_t light_on_count = 0;           // active light requests

  void Load_Fields(Layout_Reader& reader) override;
  // Registers. The engine's darkness already covers the whole canvas, so nothing is fitted here.
  void Awake() override;
  void On_Destroy() override;

  // Light requests forgotten, the light transparent; the light camera and the darkness (components
  // switched on or off) and the light objects (node) are there only in blind mode.
  void Set_LightMask(bool is_blind);
  // A shake restarts from the centre; the camera ends back at (0, 0, 0).
  void Shake_Screen(float last_time, float power, int32_t vibrato);
  // Only in blind mode: requests count, the last "off" fades the light out over 1 s.
  void Set_Light_State(bool is_on);
};
