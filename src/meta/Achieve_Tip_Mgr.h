#pragma once
// Counts of the achievements that can be claimed now, one per tab of the achievements window; the
// main menu's red dot, the tabs' red dots and the tab the window opens on follow them.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"

class Achieve_Tip_Mgr : public Component, public Instance_Slot<Achieve_Tip_Mgr> {
 public:
  // Ins(): the counter of the open main menu; nullptr outside it.

  // The progress needed for level `level` (0..4) of threshold row `row`; 0 outside the table.
  static int32_t Threshold(int32_t row, int32_t level);

  int32_t stage_active_count = 0;
  int32_t kill_active_count = 0;
  int32_t item_active_count = 0;

  void ReCheck_All();
  void ReCheck_Stage();
  void ReCheck_Kill();
  // Production and upgrades change these at any time, so this also runs every frame.
  void ReCheck_Item();
  bool Achieve_Need_Tip() const;

  // Registers and counts at once, so the main menu's first frame already reads true counts.
  void Awake() override;
  void Update() override;
  void On_Destroy() override;
};
