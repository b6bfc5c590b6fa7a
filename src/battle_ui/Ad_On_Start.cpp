/*
 * Wires four buttons to two ways out of the offer: Close starts the battle without a bonus, and
 * the other three pass a small grant function to Offer, which runs it once the video reports
 * success. Both ways close the menu and then call Game_Start, so a bonus is in place before the
 * battle begins.
 */
#include "battle_ui/Ad_On_Start.h"

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/ui/Button.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Ad_On_Start)

void Ad_On_Start::Load_Fields(Layout_Reader& reader) {
  reader.Ref("close_btn", close_btn);
  reader.Ref("skill_save_btn", skill_save_btn);
  reader.Ref("damage_btn", damage_btn);
  reader.Ref("cd_speed_btn", cd_speed_btn);
}

void Ad_On_Start::Awake() {
  if (close_btn) close_btn->Add_Listener([this] { Close(); });
  if (skill_save_btn) skill_save_btn->Add_Listener([this] { Skill_Save_Up(); });
  if (damage_btn) damage_btn->Add_Listener([this] { Damage_Up(); });
  if (cd_speed_btn) cd_speed_btn->Add_Listener([this] { CD_Speed_Up(); });
}

bool Ad_On_Start::Can_Show() { return Ad_Manager::Ins()->Has_Ad_Ready(); }

void Ad_On_Start::Close() {
  Game_UI_Root::Ins()->Close_Menu();
  Game_Manager::Ins()->Game_Start();
}

// The flag is shared with a pending video callback, which reads it instead of touching the dead
// screen.
void Ad_On_Start::On_Destroy() { *alive_ = false; }

void Ad_On_Start::Skill_Save_Up() {
  Offer(BUFF_RING_SKILL_SAVE, [](Game_Manager& gm) { gm.Skill_Save_Factor = 1; });
}

void Ad_On_Start::Damage_Up() {
  Offer(BUFF_RING_DAMAGE, [](Game_Manager& gm) { gm.Damage_Factor = 2; });
}

void Ad_On_Start::CD_Speed_Up() {
  Offer(BUFF_RING_CD_SPEED, [](Game_Manager& gm) { gm.Skill_CD_Factor = 2; });
}

// The callback holds its own copy of alive_ and the moved grant, and does not capture this, so it
// can run after the screen is destroyed.
void Ad_On_Start::Offer(int32_t buff_ring, std::function<void(Game_Manager&)> grant) {
  // The receiver may outlive the screen (a request without a loaded video waits for a later one).
  Ad_Manager::Ins()->Show_Ad([alive = alive_, buff_ring, grant = std::move(grant)](bool is_success) {
    if (!*alive) return;
    Game_UI_Root* ui = Game_UI_Root::Ins();
    Game_Manager* gm = Game_Manager::Ins();
    if (!ui || !gm) return;
    if (!is_success) {
      ui->Show_Float_Tip(Localization::Ins().Get("UI_Warming_Ad_Not_Complete"));
      return;
    }
    // The grant must precede Game_Start below; a missing Texture_Manager costs only the ring
    // picture, not the bonus.
    grant(*gm);
    if (const Texture_Manager* tm = Texture_Manager::Ins()) ui->Set_Ad_Buff(tm->At(tm->Buff_Ring, buff_ring));
    ui->Close_Menu();
    gm->Game_Start();
  });
}
