// The endless reinforcement panel on the real battle screen: it opens after every fifth endless
// wave over the paused battle, offers only items that spent uses, refills the one tapped in the
// battle and in storage, and lets the battle go on; and how it looks in both languages.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "battle/Game_Manager.h"
#include "battle/Skill.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Reinforce_Element.h"
#include "battle_ui/Reinforce_Mgr.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "rules/Skill_Data.h"
#include "save/Game_Data.h"
#include "support/Battle_Fixture.h"
#include "support/Offscreen_Renderer.h"
#include "support/Screen_Shot.h"

namespace {

// Plays the reinforcement panel on a loaded battle screen. A test first calls Open, which loads an
// endless battle with known uses left and fills ui and gm; Panel_Open and Choice read through
// those pointers, so they need it. Finish_Wave then puts the battle at the end of a wave and runs
// one frame, in which the panel may open. Slot 0 is the hand, so items are counted from 1 here
// while the panel's own list starts at 0. The look tests reuse the same steps with a renderer
// running.
class Reinforce_Test : public Battle_Fixture {
 protected:
  // An endless battle with four items, whose uses left are 30, 12, 0 and 30 of 30.
  void Open() {
    // Set before the screen loads, because the battle builds its skill list from these five names.
    Game_Data::Ins().Equip_List = {"Hand", "Swatter", "Firework", "Scent_Bag", "Dry_Ice"};
    Battle_Options endless;
    endless.endless = true;
    ASSERT_TRUE(Load_Battle_Screen(endless));
    Step();
    ui = Game_UI_Root::Ins();
    gm = Game_Manager::Ins();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(ui->reinforce_mgr, nullptr);
    ASSERT_EQ(gm->skill_list.size(), 5u);
    // The missing uses come to 0, 18, 30 and 0, so the panel meets full, partly spent and empty
    // items at once.
    const int32_t left[] = {30, 12, 0, 30};
    for (int32_t slot = 1; slot <= 4; ++slot) {
      ASSERT_NE(gm->skill_list[slot], nullptr) << slot;
      gm->skill_list[slot]->equip_limit = 30;
      gm->skill_list[slot]->equip_count = left[slot - 1];
    }
  }
  // Ends the wave `finished` with the field empty and runs the frame that moves on.
  void Finish_Wave(int32_t finished) {
    // The wave count, the Rest phase, a timer at 0 and an empty field together let the next frame
    // move on without playing the wave.
    gm->endless_stage_count = finished;
    gm->game_phase = Define::Game_Phase::Rest;
    gm->create_timer = 0;
    // The loop walks a copy, so it stays valid whatever Kill_Mosquito does to the list. Empty
    // slots are null.
    for (Mosquito* m : std::vector<Mosquito*>(gm->mosquito_list))
      if (m) gm->Kill_Mosquito(m);
    Step();
  }
  bool Panel_Open() const { return ui->reinforce_mgr->node()->Active_In_Hierarchy(); }
  // Slot 1 is element 0. A slot outside the panel's list throws from at().
  Reinforce_Element* Choice(int32_t slot) const { return ui->reinforce_mgr->ele_list.at(slot - 1); }

  Game_UI_Root* ui = nullptr;
  Game_Manager* gm = nullptr;
};

TEST_F(Reinforce_Test, Opens_After_Every_Fifth_Wave_Over_The_Paused_Battle) {
  Open();
  Finish_Wave(4);
  EXPECT_FALSE(Panel_Open()) << "not after the fourth wave";
  EXPECT_TRUE(gm->is_game_start);
  Finish_Wave(5);
  EXPECT_TRUE(Panel_Open());
  EXPECT_FALSE(gm->is_game_start);
  EXPECT_TRUE(ui->point_blocker->active_self());
  ASSERT_EQ(ui->reinforce_mgr->ele_list.size(), 4u);
  const bool offered[] = {false, true, true, false};
  // An amount is the uses missing: 30 - 12 = 18 and 30 - 0 = 30. The full items are hidden, so
  // their text is not compared.
  const char* amount[] = {"", "+18", "+30", ""};
  for (int32_t slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    ASSERT_NE(Choice(slot), nullptr);
    EXPECT_EQ(Choice(slot)->node()->active_self(), offered[slot - 1]);
    // Hidden choices are bound to their skill too, so an element's place always matches its slot.
    EXPECT_EQ(Choice(slot)->skill, gm->skill_list[slot]);
    if (offered[slot - 1]) { EXPECT_EQ(Choice(slot)->amount_txt->text(), amount[slot - 1]); }
  }
}

TEST_F(Reinforce_Test, One_Choice_Refills_Its_Item_In_Battle_And_Storage_And_Resumes) {
  Open();
  Finish_Wave(10);
  ASSERT_TRUE(Panel_Open());
  Skill* chosen = gm->skill_list[2];
  Skill* other = gm->skill_list[3];
  auto& storage = Game_Data::Ins().Skill_Storage;
  // Stock is kept by the item's Index. Both values are copied before the tap, to measure the
  // change.
  const int32_t chosen_stock = storage.at(chosen->skill_data->Index);
  const int32_t other_stock = storage.at(other->skill_data->Index);
  Choice(2)->Click();
  EXPECT_EQ(chosen->equip_count, 30);
  // Storage grows by the 18 uses refilled; it is not set to the limit of 30.
  EXPECT_EQ(storage.at(chosen->skill_data->Index), chosen_stock + 18);
  EXPECT_FALSE(Panel_Open());
  EXPECT_FALSE(ui->point_blocker->active_self());
  EXPECT_TRUE(gm->is_game_start);
  // The panel is closed by now, so this calls the element directly and must change nothing.
  Choice(3)->Click();
  EXPECT_EQ(other->equip_count, 0) << "one refill per reinforcement";
  EXPECT_EQ(storage.at(other->skill_data->Index), other_stock);
  Step(10);
  EXPECT_TRUE(gm->is_game_start);
  EXPECT_FALSE(gm->is_game_end);
}

TEST_F(Reinforce_Test, The_Autoplayer_Reads_The_Panel_Then_Taps_A_Choice) {
  Open();
  ASSERT_NE(Autoplayer::Enable(""), nullptr);
  Finish_Wave(5);
  ASSERT_TRUE(Panel_Open());
  // 18 + 30 = 48 uses are missing. Either choice lowers the sum, to 30 or to 18, so the test need
  // not know which one is tapped.
  const int32_t spent = gm->skill_list[2]->Get_Refill_Count() + gm->skill_list[3]->Get_Refill_Count();
  Step(5);
  EXPECT_TRUE(Panel_Open()) << "a person reads the panel first";
  // The autoplayer waits in real time, as a reader does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Frames go on while real time passes, and the deadline ends the loop if no choice is ever
  // tapped.
  while (Panel_Open() && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(Panel_Open());
  EXPECT_TRUE(gm->is_game_start);
  EXPECT_LT(gm->skill_list[2]->Get_Refill_Count() + gm->skill_list[3]->Get_Refill_Count(), spent)
      << "one item refilled";
}

class Reinforce_Look_Test : public Reinforce_Test {
 protected:
  // The renderer starts after the base set-up and is dropped before the base tear-down, so it
  // lives inside the fixture's own span.
  void SetUp() override {
    Reinforce_Test::SetUp();
    renderer.emplace();
    ASSERT_TRUE(renderer->Started());
  }
  void TearDown() override {
    renderer.reset();
    Reinforce_Test::TearDown();
  }
  std::optional<Offscreen_Renderer> renderer;  // open from SetUp to TearDown
};

TEST_F(Reinforce_Look_Test, The_Panel_In_Both_Languages_Fits_Its_Texts) {
  for (const char* language : {"简体中文", "English"}) {
    SCOPED_TRACE(language);
    // Chosen before Open, so the screen is loaded in this language.
    Localization::Ins().Set_Language(language);
    Open();
    Finish_Wave(5);
    ASSERT_TRUE(Panel_Open());
    Step();
    Screen_Shot::Take(std::string("reinforce_") + (std::string(language) == "English" ? "en" : "zh"));
    for (const char* path : {"Header/Title", "Des"}) {
      // Keeps what follows the last slash: "Header/Title" gives "Title". For "Des" rfind returns
      // npos, and npos + 1 wraps to 0, which keeps the whole name.
      Node* n = ui->reinforce_mgr->node()->Find_Deep(std::string(path).substr(std::string(path).rfind('/') + 1));
      ASSERT_NE(n, nullptr) << path;
      Text* text = n->Get_Component<Text>();
      ASSERT_NE(text, nullptr) << path;
      EXPECT_FALSE(text->text().empty()) << path;
      // A size above the minimum means the text fitted before shrinking ran out of room.
      EXPECT_GT(text->Effective_Font_Size(), text->min_size) << path << " shrank to its floor";
    }
  }
}

}  // namespace
