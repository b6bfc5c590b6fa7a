// What the bites cost and the kills earn: the blood, the shield that takes bites first and hits
// back, the kill count and score, and the numbers shown over a hit mosquito.
#include "battle/Game_Manager.h"

#include "battle/Battle_View.h"
#include "battle/Blind_Eye.h"
#include "battle/Mosquito.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "save/Game_Data.h"
#include "services/assets/Audio_Manager.h"

// ---- blood and shield ----

bool Game_Manager::Lose_Blood(Mosquito* msq, int32_t damage) {
  // A second bite in the frame that emptied the blood must not take it below zero or flash again.
  if (is_game_end) return false;
  // The shield hits back before the bite is settled, and a biter killed by that costs no blood.
  // Hitting back also wears the shield by 1, so the tests below see what is left: a shield of 3
  // against a bite of 3 drops to 2, and 1 blood is lost.
  if (shield > 0) {
    Shield_Count(msq);
    if (msq->hp <= 0) return false;
  }
  Battle_View& view = Battle_View::Ins();
  Audio_Manager* audio = Audio_Manager::Ins();
  const bool through = msq->mosquito_data->Through_Shield;
  bool result = false;
  // A shield equal to the damage still blocks the whole bite. A biter that goes through takes its
  // full damage from the blood and leaves the shield as it was.
  if (shield < damage || through) {
    if (Is_Blind && blind_eye) blind_eye->Be_Bite(msq->node()->World_Position().xy());
    int32_t new_blood = blood - damage;
    if (!through) {
      // The rest of the shield pays its part: blood 9, damage 5 and shield 2 leave 6 blood.
      new_blood += shield;
      shield = 0;
    }
    blood = new_blood;
    view.Do_Red_Screen();
    if (audio) audio->play_se("Mosquito_SE_Bite");
    if (blood <= 0) {
      if (Is_Tutorial) {
        // The tutorial cannot be lost: the blood is filled up again.
        blood = blood_limit;
      } else {
        // Set before anything else reacts, so further bites in the same pass return at the top.
        is_game_end = true;
        Pause();
        view.Show_Failure_Stage();
      }
      return true;
    }
    result = true;
  } else {
    shield -= damage;
    view.Do_Gold_Screen();
    if (audio) audio->play_se("Shield_Block");
  }
  // A shield being built also stands at 0, so the building flag keeps it from counting as broken.
  // If Shield_Count already broke it, shield_skill is empty and the break is not shown twice.
  if (shield_skill && !is_shield_building && shield <= 0) {
    view.Shield_Break();
    shield_skill = nullptr;
  }
  return result;
}

// Any old shield is dropped at once, and nothing protects the sleeper until the building time has
// run out. Only the addresses of sd and sp are kept, so both must live as long as the shield does.
void Game_Manager::Set_Shield(const Rule::Skill_Data& sd, const Rule::Skill_Lv_Power& sp) {
  shield = 0;
  shield_counter_damage = 0;
  shield_skill = &sd;
  shield_power = &sp;
  is_shield_building = true;
  shield_building_timer = sp.Shield_Prepair_Time;
  Battle_View::Ins().Reset_Shield(sd);
}

void Game_Manager::Shield_Count(Mosquito* msq) {
  if (shield_counter_damage <= 0 || !shield_skill) return;
  const Rule::Skill_Data& sk = *shield_skill;
  if (!sk.Sound_Effect_Name.empty())
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se(sk.Sound_Effect_Name);
  float damage = static_cast<float>(shield_counter_damage);
  // Armor takes its share unless the item breaks it: 8 damage against a rate of 0.25 becomes 6.
  if (!sk.Is_Break_Armor) damage *= 1 - msq->mosquito_data->Protect_Rate;
  msq->Lose_Hp(damage, sk.Index, true);
  if (!sk.Effect_Name.empty()) {
    const Node* n = msq->node();
    const Vec3 pos(n->local_position.x, n->local_position.y, n->local_position.z - 1);
    const Vec3 angle(0, 0, static_cast<float>(Random::Ins().Range(0, 360)));
    const float s = n->local_scale.x * sk.Effect_Scale;
    Add_Effect(sk.Is_Break_Dark, pos, angle, Vec3(s, s, 1), sk.Effect_Name, &sk, nullptr, {});
  }
  // The price of hitting back, on top of what the bite itself will take.
  shield -= 1;
  if (shield <= 0) {
    Battle_View::Ins().Shield_Break();
    shield_skill = nullptr;
  }
}

void Game_Manager::Update_Shield_Building() {
  if (!is_shield_building) return;
  shield_building_timer -= Time::delta_time();
  if (shield_building_timer > 0) return;
  is_shield_building = false;
  // Both pointers are set here: Set_Shield fills them together with the flag, and while the flag
  // is on Lose_Blood does not clear shield_skill.
  shield = shield_power->Shield;
  shield_counter_damage = shield_power->Damage;
  Battle_View::Ins().Shield_Build_End(*shield_skill);
}

// ---- kills ----

void Game_Manager::Kill_Mosquito(Mosquito* mo) {
  // Only a mosquito on the field can die; a second call for the same death changes nothing.
  if (!Live_Slots::Holds(mosquito_list, mo)) return;
  const Rule::Monster_Data& md = *mo->mosquito_data;
  // A divided body leaves the field like any other but earns nothing. Tutorial kills are counted,
  // yet bring no score and no achievement progress.
  if (!mo->is_divide_body) {
    ++kills_count;
    if (!Is_Tutorial) {
      Saturating::Add_To(kill_reward, md.Score);
      Saturating::Add_To(Game_Data::Ins().Achieve_Kill_Type[md.Index], 1);
    }
  }
  Mosquito_Die(mo);
}

void Game_Manager::Show_Damage_Text(Mosquito* mo, int32_t value, bool is_poison) {
  Battle_View& view = Battle_View::Ins();
  const Vec3 p = mo->node()->World_Position();
  const float s = mo->node()->local_scale.x;
  if (is_poison) {
    view.Show_Posion_Damage_Text(Vec2(p.x, p.y), value, s);
  } else {
    view.Show_Normal_Damage_Text(Vec2(p.x, p.y), value, s);
  }
}

void Game_Manager::Show_Miss_Text(Mosquito* mo) {
  const Vec3 p = mo->node()->World_Position();
  Battle_View::Ins().Show_Miss_Text(Vec2(p.x, p.y), mo->node()->local_scale.x);
}
