#pragma once
// The developer overlay (--fps): the measured frame rate, whether the game clock comes from the
// network, and the game clock itself, in a line at the foot of every screen.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Text;

class ShowFPS : public Component {
 public:
  float f_UpdateInterval = 0.5f;  // seconds between measurements
  float f_LastInterval = 0.0f;    // real time of the last measurement
  int32_t i_Frames = 0;           // frames since then
  float f_Fps = 0.0f;             // the last measured rate
  Text* fontStyle = nullptr;      // the overlay's line

  // Puts the overlay on the persistent root, so it stays over every screen.
  static ShowFPS* Attach_Overlay();

  // "FPS:59.94 NetWork:True Timer:2026-12-23 13:10:12"
  std::string Overlay_Text() const;

  void Load_Fields(Layout_Reader& reader) override;
  void Start() override;
  void Update() override;
};
