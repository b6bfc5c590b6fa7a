// What a player sees at the big moments of a battle, rendered offscreen on the real battle screen with
// mosquitoes on the field: the eye thrown wide open by a bite in the dark, the vacuum dragging and
// swallowing, an area strike at its hit, a spore's conversion and the endless reinforcement panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/Blind_Eye.h"
#include "battle/Effect.h"
#include "battle/Game_Manager.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Area.h"
#include "battle/Skill_Swallow.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Reinforce_Element.h"
#include "battle_ui/Reinforce_Mgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/Vec2.h"
#include "engine/render/Render_System.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "rules/Monster_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

using State = Define::Mosquito_State;

// Tests drive one battle: Start opens the screen and empties the field, Place puts mosquitoes on
// it, then pictures taken before and after a moment are compared around the spot that matters.
// Fields such as the effect list and hit points are checked beside the pictures, so a change on
// screen is tied to its cause.
class Ability_Look_Test : public Battle_Fixture {
 protected:
  void SetUp() override {
    // The base fixture is set up before the renderer opens, and TearDown closes the renderer
    // before the base is taken down.
    Battle_Fixture::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Battle_Fixture::TearDown();
  }

  // The battle screen running with these items equipped (10 uses each at level 5) and no waves of its
  // own: the field holds only what a test puts there.
  void Start(const std::vector<std::string>& items, Battle_Options options = {}) {
    Game_Data& d = Game_Data::Ins();
    // Slot 0 stays the hand, so items[0] lands in slot 1, which is also its index in skill_list
    // and the number in its button's name. Five slots leave room for at most four items.
    d.Equip_List = {"Hand", "NoUse", "NoUse", "NoUse", "NoUse"};
    for (size_t i = 0; i < items.size(); ++i) {
      d.Equip_List[i + 1] = items[i];
      // Levels are stored from zero, so 4 is level 5. The at() calls throw on an item name the
      // save does not know, where operator[] would quietly add one.
      d.Skill_Lv.at(items[i]) = 4;
      d.Skill_Storage.at(items[i]) = 10;
    }
    ASSERT_TRUE(Load_Battle_Screen(options));
    Step();
    gm = Game_Manager::Ins();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->is_game_start);
    // Puts the next arrival far beyond the length of a test.
    gm->create_timer = 1e9f;
    // The first frame has already brought one in.
    for (Mosquito* m : std::vector<Mosquito*>(gm->mosquito_list))
      if (m) gm->Kill_Mosquito(m);
    // Clearing the field may have counted as kills, so the tallies restart from zero.
    gm->kills_count = gm->kill_reward = 0;
    stage = &Sys_Data::Ins().Stage.at(Game_Manager::Stage_Index);
  }

  // A mosquito of `kind` at a world point, this close, in this state.
  Mosquito* Place(const std::string& kind, Vec2 at, float dis, State state = State::Hung) {
    Mosquito* m = gm->Add_Mosquito(*stage, kind);
    EXPECT_NE(m, nullptr) << kind;
    if (!m) return nullptr;
    // Drops the protection of a fresh arrival, so hits and items can reach it at once.
    m->summon_timer = 0;
    // The closeness is set before Do_Scale so that the size is worked out from the new value. The
    // depth follows from the same number: dis 60 gives z 140, dis 100 gives z 100.
    m->dis = dis;
    m->Do_Scale();
    m->node()->Set_World_Position(Vec3(at, 200 - dis));
    m->mosquito_state = state;
    m->hung_timer = 1e9f;  // hovers where it was put
    return m;
  }

  // Mean brightness (0..255) of a canvas rectangle (centre, half sizes) of a shot.
  static double Brightness(const Screen_Shot& shot, Vec2 centre, Vec2 half) {
    // Canvas points have their origin in the middle with y upwards, while pixel rows run down from
    // the top, so y is flipped. On a canvas 800 wide shot at 400 pixels, sx is 0.5, and a centre x
    // of -170 with half width 50 covers columns 90 to 140.
    const Vec2 canvas = Render_System::Ins().canvas_size();
    const double sx = shot.width / canvas.x, sy = shot.height / canvas.y;
    const int x0 = static_cast<int>((centre.x - half.x + canvas.x / 2) * sx);
    const int x1 = static_cast<int>((centre.x + half.x + canvas.x / 2) * sx);
    const int y0 = static_cast<int>((canvas.y / 2 - centre.y - half.y) * sy);
    const int y1 = static_cast<int>((canvas.y / 2 - centre.y + half.y) * sy);
    double sum = 0;
    int n = 0;
    // The rectangle is cut to the picture. If nothing of it is left, n stays 0 and the result is 0
    // instead of a division by zero.
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x, ++n) {
        const uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
        // The mean of the three low bytes does not depend on which of them is red and which is
        // blue.
        sum += ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3.0;
      }
    return n ? sum / n : 0;
  }

  // Counts running effects whose animator is in this clip right now. Empty slots, hidden nodes and
  // effects without an animator are passed over.
  static int32_t Active_Effects(const std::string& clip) {
    int32_t n = 0;
    for (const Effect* e : Game_Manager::Ins()->effect_list)
      if (e && e->node()->Active_In_Hierarchy() && e->ani && e->ani->current_state() == clip) ++n;
    return n;
  }

  // Null until Start has loaded the screen.
  Game_Manager* gm = nullptr;
  const Rule::Stage_Data* stage = nullptr;
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Ability_Look_Test, A_Bite_In_The_Dark_Throws_The_Eye_Wide_Open_Over_The_Biter) {
  Battle_Options blind;
  blind.blind = true;
  Start({}, blind);
  Blind_Eye* eye = gm->blind_eye;
  ASSERT_NE(eye, nullptr);
  const Vec2 bite(-170, 60);  // off to the side of the eye's start over the pillow
  Mosquito* biter = Place("Normal_2", bite, 100, State::Drink);
  ASSERT_NE(biter, nullptr);
  // Leaves 0.2 on the bite's clock: time for the first picture, with the bite soon after the
  // battle resumes.
  biter->drink_timer = biter->bite_check_time - 0.2f;
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("look_blind_0_before");
  gm->Pause_Resume();

  const int32_t blood = gm->blood;
  ASSERT_TRUE(Run_Until([&] { return gm->blood < blood; }, 2)) << "the landed mosquito bites";
  // The eye has to travel to the bite after the blood is lost, so its arrival is a second wait.
  // The picture is taken once it is within 30 units.
  ASSERT_TRUE(Run_Until([&] { return Vec2::Distance(eye->node()->World_Position().xy(), bite) < 30; }, 1));
  gm->Pause();
  const Screen_Shot bitten = Screen_Shot::Take("look_blind_1_bitten");
  // A tenth of slack, because the eye may have begun to narrow by the time it arrives.
  EXPECT_GT(eye->node()->local_scale.x, 0.9f * Blind_Eye::WIDE_SCALE) << "still wide open";
  // A radius of 0.01 makes this nearly a point test: some collider must answer at the biter's very
  // centre.
  EXPECT_FALSE(Circle_Collider::Overlap_Circle(biter->node()->World_Position().xy(), 0.01f).empty())
      << "the biter stands in the light";
  EXPECT_GT(Screen_Shot::Changed(before, bitten, bite, Vec2(70, 70)), 0.3) << "the bite spot is lit now";
  // The bite's red flash tints the whole screen, but the darkness keeps everything the eye misses.
  EXPECT_GT(Brightness(bitten, bite, Vec2(50, 50)), 4 * Brightness(bitten, Vec2(200, -400), Vec2(60, 60)))
      << "the foot of the bed stays dark";
}

TEST_F(Ability_Look_Test, The_Vacuum_Drags_Weak_Mosquitoes_To_Its_Mouth_And_Swallows_Them) {
  Start({"Vacuum_Cleaner"});
  const std::vector<Vec2> spots = {{-180, 250}, {160, 320}, {20, 420}};
  std::vector<Mosquito*> weak;
  for (const Vec2& p : spots) weak.push_back(Place("Normal_1", p, 60));
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("look_vacuum_0_before");
  gm->Pause_Resume();

  ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
  // The cast also proves that slot 1 holds the swallowing kind of skill; otherwise it gives null
  // and the test stops.
  auto* vacuum = dynamic_cast<Skill_Swallow*>(gm->skill_list[1]);
  ASSERT_NE(vacuum, nullptr);
  // Mid-drag: a few frames after the first one was taken.
  ASSERT_TRUE(Run_Until([&] { return !vacuum->target_list.empty(); }, 3));
  Step(5);
  // Checked again because the held mosquito could have been swallowed during the five frames, and
  // front() on an empty list is undefined.
  ASSERT_FALSE(vacuum->target_list.empty());
  gm->Pause();
  const Mosquito* held = vacuum->target_list.front();
  const Vec2 at = held->node()->World_Position().xy();
  const Screen_Shot dragged = Screen_Shot::Take("look_vacuum_1_dragged");
  EXPECT_GT(Screen_Shot::Changed(before, dragged, at, Vec2(20, 20)), 0.3) << "the held mosquito is drawn on its way";
  gm->Pause_Resume();

  // Read after the drag picture, so the wait ends at the next kill even if one was swallowed
  // earlier.
  const int32_t kills = gm->kills_count;
  ASSERT_TRUE(Run_Until([&] { return gm->kills_count > kills; }, 2)) << "one is swallowed";
  Step(8);  // into the gulp
  gm->Pause();
  const Screen_Shot swallowed = Screen_Shot::Take("look_vacuum_2_swallowed");
  const Vec2 mouth = gm->vacuum_trans->World_Position().xy();  // where the rolled-in machine has it
  // Compared with the mid-drag picture, not the first, so that what was already on screen during
  // the drag does not pass for the gulp.
  EXPECT_GT(Screen_Shot::Changed(dragged, swallowed, mouth, Vec2(90, 60)), 0.1) << "the nozzle gulps";
  // These compare with the untouched field. One swallow is enough to get here, but the other two
  // must have been pulled off their spots as well.
  for (size_t i = 0; i < spots.size(); ++i)
    EXPECT_GT(Screen_Shot::Changed(before, swallowed, spots[i], Vec2(25, 25)), 0.2)
        << "mosquito " << i << " left its spot";
}

TEST_F(Ability_Look_Test, An_Area_Strike_Covers_The_Group_At_Its_Hit) {
  Start({"Firework"});
  const Vec2 group(60, 220);
  const std::vector<Vec2> offsets = {{0, 0}, {-60, 30}, {50, -40}, {20, 70}};
  std::vector<Mosquito*> crowd;
  for (const Vec2& o : offsets) {
    Mosquito* m = Place("Africa_3", group + o, 70);
    ASSERT_NE(m, nullptr);
    crowd.push_back(m);
  }
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("look_area_0_before");
  gm->Pause_Resume();

  ASSERT_TRUE(Tap_Node("Canvas/Hud_Bottom/Skill_1"));
  auto* firework = dynamic_cast<Skill_Area*>(gm->skill_list[1]);
  ASSERT_NE(firework, nullptr);
  // The frame of the hit: the first moment anyone in the group has lost hit points.
  ASSERT_TRUE(Run_Until(
      [&] {
        // Polled after the strike is launched; the battle is paused as soon as one of the four
        // shows a loss.
        for (const Mosquito* m : crowd)
          if (m->hp < m->max_hp) return true;
        return false;
      },
      3));
  gm->Pause();
  const Screen_Shot hit = Screen_Shot::Take("look_area_1_hit");
  const Vec2 aim = firework->target_pos.xy();
  // The outer three stand about 64, 67 and 73 units from the group point, so an aim centred on one
  // of them would fail. The mean of the four positions is about 15 away and passes.
  EXPECT_LT(Vec2::Distance(aim, group), 60.0f) << "aimed at the group";
  // One blast serves the whole group, not one for each target.
  EXPECT_EQ(Active_Effects(firework->skill_data->Effect_Name), 1) << "the blast is on screen at its hit";
  EXPECT_GT(Screen_Shot::Changed(before, hit, aim, Vec2(90, 90)), 0.3) << "the blast covers the group";
  // The battle is paused at the first loss seen, so this also demands that the strike reached the
  // four of them together.
  for (size_t i = 0; i < crowd.size(); ++i) EXPECT_LT(crowd[i]->hp, crowd[i]->max_hp) << "mosquito " << i;
}

TEST_F(Ability_Look_Test, A_Spore_Turns_Its_Host_Into_A_Final_Boss_1_Before_The_Players_Eyes) {
  Start({});
  Mosquito* mother = Place("Final_Boss_2", Vec2(-150, 300), 60);
  Mosquito* host = Place("Normal_2", Vec2(140, 180), 70);
  ASSERT_NE(mother, nullptr);
  ASSERT_NE(host, nullptr);
  // A mosquito's kind is a pointer into this table, so comparing addresses tells which record it
  // runs on.
  const Rule::Monster_Data& spore_kind = Sys_Data::Ins().Monster.at("Final_Boss_1");
  gm->Pause();
  const Screen_Shot before = Screen_Shot::Take("look_spore_0_before");
  const std::string old_sprite = host->sp && host->sp->sprite ? host->sp->sprite->name : "";

  mother->Do_Spore();
  EXPECT_EQ(Active_Effects("spore"), 1) << "the cloud rises from the caster";
  // The host is the only mosquito besides the caster, so the random pick has one candidate.
  ASSERT_TRUE(Run_Until([&] { return host->mosquito_data == &spore_kind; }, 3)) << "the spores land";
  Step(6);
  const Screen_Shot converted = Screen_Shot::Take("look_spore_1_converted");
  EXPECT_EQ(host->ani_key, spore_kind.Ani_Key);
  ASSERT_NE(host->sp, nullptr);
  ASSERT_NE(host->sp->sprite, nullptr);
  EXPECT_NE(host->sp->sprite->name, old_sprite) << "the host wears the new kind's body";
  // A different name alone could be another frame of the old body; finding the new kind's
  // animation key in it ties the sprite to that kind.
  EXPECT_NE(host->sp->sprite->name.find(spore_kind.Ani_Key), std::string::npos) << host->sp->sprite->name;
  EXPECT_EQ(Active_Effects("convert"), 1) << "the conversion flash follows the host";
  EXPECT_GT(Screen_Shot::Changed(before, converted, host->node()->World_Position().xy(), Vec2(40, 40)), 0.3)
      << "the conversion flash covers the host";
  // The flash has to be gone before the last picture, or it would count as the change of body.
  ASSERT_TRUE(Run_Until([&] { return Active_Effects("convert") == 0; }, 3));
  const Screen_Shot after = Screen_Shot::Take("look_spore_2_new_body");
  EXPECT_GT(Screen_Shot::Changed(before, after, host->node()->World_Position().xy(), Vec2(30, 30)), 0.2)
      << "the host looks different";
}

TEST_F(Ability_Look_Test, The_Reinforcement_Panel_Offers_The_Spent_Items_Over_The_Paused_Field) {
  Battle_Options endless;
  endless.endless = true;
  Start({"Swatter", "Firework", "Scent_Bag", "Dry_Ice"}, endless);
  // Start gave ten uses to each item: the first is left with 6, the third with 0, and the other
  // two stay full.
  gm->skill_list[1]->equip_count -= 4;
  gm->skill_list[3]->equip_count -= 10;
  const Screen_Shot before = Screen_Shot::Take("look_reinforce_0_before");
  // The fifth wave ends with the field empty.
  gm->endless_stage_count = 5;
  // Resting with the timer run out makes the next step move on from the wave, which is where the
  // panel comes up.
  gm->game_phase = Define::Game_Phase::Rest;
  gm->create_timer = 0;
  Step();
  Game_UI_Root* ui = Game_UI_Root::Ins();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->reinforce_mgr->node()->Active_In_Hierarchy());
  EXPECT_FALSE(gm->is_game_start) << "the field waits behind the panel";
  Step(30);  // the panel's entrance has played
  const Screen_Shot panel = Screen_Shot::Take("look_reinforce_1_panel");
  std::vector<std::string> offered;
  float middle = 0;
  for (Reinforce_Element* e : ui->reinforce_mgr->ele_list)
    if (e->node()->Active_In_Hierarchy()) {
      offered.push_back(e->amount_txt->text());
      // Sums the centres of the visible choices. Divided by their number it gives the middle of
      // the row: centres at -60 and 60 would give 0.
      middle += Centre_Of(e->node()).x;
    }
  // The amounts are what was used up, 10 - 6 and 10 - 0, in slot order. The two full items are not
  // offered.
  EXPECT_EQ(offered, (std::vector<std::string>{"+4", "+10"}));
  // The hidden choices leave no gaps: what is offered sits in the middle of the panel.
  EXPECT_NEAR(middle / static_cast<float>(offered.size()), Centre_Of(ui->reinforce_mgr->node()).x, 2.0f);
  EXPECT_GT(Screen_Shot::Changed(before, panel, Vec2(0, 0), Vec2(200, 150)), 0.5) << "the panel covers the middle";
  Check_Texts("reinforce panel", ui->reinforce_mgr->node());
}

}  // namespace
