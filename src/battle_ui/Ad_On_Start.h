#pragma once
// The pre-battle video offer, window 0 of the battle screen: three bonuses for one watched video
// (no item use spent, double damage, double cool-down speed), or decline and play.

#include <cstdint>
#include <functional>
#include <memory>

#include "windows/Menu_Manager.h"

class Button;
class Game_Manager;

class Ad_On_Start : public Menu_Manager {
 public:
  // Texture_Manager::Buff_Ring pictures of the three bonuses.
  static constexpr int32_t BUFF_RING_SKILL_SAVE = 0;
  static constexpr int32_t BUFF_RING_DAMAGE = 1;
  static constexpr int32_t BUFF_RING_CD_SPEED = 2;

  void Load_Fields(Layout_Reader& reader) override;
  // Binds the four buttons.
  void Awake() override;
  void On_Destroy() override;

  // Opens only while a video is ready.
  bool Can_Show() override;
  // The decline button: close the offer and start the battle.
  void Close();
  void Skill_Save_Up();
  void Damage_Up();
  void CD_Speed_Up();

 private:
  // Shows a video; watched to the end, it grants the bonus, shows its ring, closes the offer and
  // starts the battle; otherwise a tip and the offer stays.
  void Offer(int32_t buff_ring, std::function<void(Game_Manager&)> grant);

  // Cleared when the offer dies, so a late video result finds nothing to change.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The wiring of the panel's buttons to the four operations above.
  Button* close_btn = nullptr;
  Button* skill_save_btn = nullptr;
  Button* damage_btn = nullptr;
  Button* cd_speed_btn = nullptr;
};
