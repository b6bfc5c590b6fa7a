// The upgrade tab and pop-up of the factory window through their real layout.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Factory_Fixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Factory_Mgr.h"
#include "meta/Upgrade_Pop.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"

namespace {
// Skill_Lv counts from 0 while the texts count from 1: a stored 0 reads "Lv.1", and a stored 9,
// the last level, reads "Lv.Max".
Game_Data& Data() { return Game_Data::Ins(); }

// Steps shared by the tests: open the tab with upgrades allowed, open the pop-up of one item from
// its card, and wait for the animation, during which further upgrades are refused.
class Upgrade_Test : public Factory_Fixture {
 protected:
  static inline const std::string CARDS = WIN + "Panel/Upgrade_Tab/View/Content/";
  static inline const std::string POP = WIN + "Pops/Upgrade_Pop/";

  // Stage 11 is unlocked before the window opens, so that the cards are built with working upgrade
  // buttons.
  void Open_Upgrades() {
    Data().Stage_Lock.at("11").Unlock_Normal = true;
    Open_Factory();
    ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Upgrade"));
    ASSERT_TRUE(Shown(WIN + "Panel/Upgrade_Tab"));
  }
  void Open_Pop(const std::string& item) {
    ASSERT_TRUE(Tap_Node(CARDS + item + "/Upgrade"));
    ASSERT_TRUE(Shown(POP));
  }
  // A missing node, image or sprite gives an empty name, so a wrong path fails the comparison
  // instead of crashing the test.
  static std::string Sprite_Of(const std::string& path) {
    Node* n = Find(path);
    const Image* image = n ? n->Get_Component<Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
  }
  // Dereferences the result of Find unchecked, so the factory window has to be open before this is
  // called.
  static Upgrade_Pop& Pop() { return *Find(POP)->Get_Component<Upgrade_Pop>(); }
  // Until the upgrade animation has played out.
  void Finish_Animation() {
    ASSERT_TRUE(Run_Until([] { return !Pop().is_upgrading; }, 3));
  }
};

TEST_F(Upgrade_Test, Known_Items_First_Unknown_Ones_After_And_No_Non_Items) {
  // Fixes one item as known and one as unknown, so both groups are present whatever the new game
  // unlocks.
  Data().Skill_Lock.at("Firework") = true;
  Data().Skill_Lock.at("Plaster") = false;
  Open_Upgrades();
  Node* content = Find(CARDS);
  EXPECT_EQ(Find(CARDS + "Hand"), nullptr);
  EXPECT_EQ(Find(CARDS + "NoUse"), nullptr);
  bool unknown_seen = false;
  // Walks the cards in display order; once an unknown one has been seen, a known one may not
  // follow. A card whose name is missing from Skill_Lock makes at() throw.
  for (const auto& card : content->children()) {
    const bool known = Data().Skill_Lock.at(card->name());
    EXPECT_FALSE(known && unknown_seen) << card->name() << " after an unknown card";
    unknown_seen = unknown_seen || !known;
  }
  // Without an unknown card the loop above would pass without having tested the order.
  EXPECT_TRUE(unknown_seen);
  EXPECT_EQ(Text_Of(CARDS + "Plaster/Name"), "???");
  EXPECT_EQ(Text_Of(CARDS + "Plaster/Level"), "");
  EXPECT_FALSE(Shown(CARDS + "Plaster/Upgrade"));
  EXPECT_EQ(Text_Of(CARDS + "Swatter/Level"), "Lv.1");
  ASSERT_TRUE(Tap_Node(CARDS + "Plaster"));
  EXPECT_EQ(Text_Of(TIP), "You haven't found this item yet");
  // The first three rows of cards are in view; the mask hides the rest.
  Check_Texts("upgrade tab", Find(WIN + "Panel/Header"));
  for (size_t i = 0; i < 9 && i < content->Child_Count(); ++i) Check_Texts("upgrade tab", content->Child(i));
}

TEST_F(Upgrade_Test, Upgrades_Wait_For_Stage_11) {
  // Opens the window directly, because Open_Upgrades would unlock stage 11 first.
  Open_Factory();
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Upgrade"));
  ASSERT_TRUE(Tap_Node(CARDS + "Swatter/Upgrade"));
  EXPECT_FALSE(Shown(POP));
  EXPECT_EQ(Text_Of(TIP), "Win stage 10 to unlock this");
  EXPECT_EQ(Sprite_Of(CARDS + "Swatter/Upgrade"), "ui/Btn_Small_Grey_0") << "a refusing button looks locked";
  EXPECT_EQ(Sprite_Of(CARDS + "Swatter/Upgrade/Glyph"), "ui/Lock");

  Data().Stage_Lock.at("11").Unlock_Normal = true;
  // Opened again so that the cards are set up with the new lock state.
  Open_Factory();
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Upgrade"));
  EXPECT_EQ(Sprite_Of(CARDS + "Swatter/Upgrade"), "ui/Btn_Small_Green_0");
  EXPECT_EQ(Sprite_Of(CARDS + "Swatter/Upgrade/Glyph"), "ui/Arrow_Up");
}

TEST_F(Upgrade_Test, Gold_Upgrade_Raises_The_Level_Once_And_Asks_For_A_Save) {
  Data().Gold = 1'000;
  Open_Upgrades();
  Open_Pop("Swatter");
  EXPECT_EQ(Text_Of(POP + "Header/Name"), "Swatter");
  EXPECT_EQ(Text_Of(POP + "Data/Head/Lv_Before"), "Lv.1");
  EXPECT_EQ(Text_Of(POP + "Data/Head/Lv_After"), "Lv.2");
  EXPECT_EQ(Text_Of(POP + "Data/Titles"), "Damage");
  EXPECT_EQ(Text_Of(POP + "Data/After"), "24");
  EXPECT_EQ(Text_Of(POP + "Cost/Gold_Btn/Price"), "200");
  // The video price is 60 percent of the gold price: 200 x 0.6 = 120.
  EXPECT_EQ(Text_Of(POP + "Cost/Ad_Btn/Price"), "120");
  Check_Texts("upgrade pop", Find(WIN + "Pops"));
  const int32_t asked = Save_Load_Manager::Ins().Need_Save_Count;
  // Two quick taps: the second lands while the animation plays.
  ASSERT_TRUE(Tap_Node(POP + "Cost/Gold_Btn"));
  ASSERT_TRUE(Tap_Node(POP + "Cost/Gold_Btn"));
  // Level and gold change with the first tap, before the animation ends. Had the second tap
  // counted too, the level would be 2 and the gold well below 800.
  EXPECT_EQ(Data().Skill_Lv.at("Swatter"), 1);
  EXPECT_EQ(Data().Gold, 800);
  EXPECT_EQ(Save_Load_Manager::Ins().Need_Save_Count, asked + 1);
  EXPECT_TRUE(Shown(POP + "Effect"));
  Pop().Ad_Upgrade();  // refused as well while upgrading
  EXPECT_EQ(Data().Gold, 800);
  Finish_Animation();
  EXPECT_FALSE(Shown(POP + "Effect"));
  // Only after the animation does the pop-up move on to the next step, from Lv.2 at a price of
  // 310.
  EXPECT_EQ(Text_Of(POP + "Cost/Gold_Btn/Price"), "310");
  EXPECT_EQ(Text_Of(POP + "Data/Head/Lv_Before"), "Lv.2");
}

TEST_F(Upgrade_Test, The_Card_Reads_The_New_Level_However_The_Pop_Up_Closes) {
  // The cover is tapped 500 units away from its centre, so that the tap lands beside the pop-up
  // and not on it.
  const struct {
    const char* name;
    std::function<void()> close;
  } closes[] = {
      {"its own button", [this] { ASSERT_TRUE(Tap_Node(POP + "Close")); }},
      {"a tap on the cover beside it", [this] { Tap(Centre_Of(Find(WIN + "Pop_Cover")) + Vec2(0, 500)); }},
  };
  // Enough for both rounds, since each one buys an upgrade and the second goes on from the level
  // the first has reached.
  Data().Gold = 100'000;
  Open_Upgrades();
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    const int32_t level = Data().Skill_Lv.at("Swatter");
    Open_Pop("Swatter");
    ASSERT_TRUE(Tap_Node(POP + "Cost/Gold_Btn"));
    Finish_Animation();
    c.close();
    ASSERT_FALSE(Shown(POP));
    ASSERT_EQ(Data().Skill_Lv.at("Swatter"), level + 1);
    // One is added for the upgrade and one because the texts count from 1: the first round goes
    // from a stored 0 to 1 and reads "Lv.2".
    EXPECT_EQ(Text_Of(CARDS + "Swatter/Level"), "Lv." + std::to_string(level + 2));
  }
}

TEST_F(Upgrade_Test, The_Video_Lowers_The_Price_And_An_Early_Close_Charges_Nothing) {
  Data().Gold = 150;  // below the gold price 200, above the video price 120
  Open_Upgrades();
  Open_Pop("Swatter");
  EXPECT_EQ(Find(POP + "Cost/Gold_Btn/Price")->Get_Component<Text>()->color, Define::BUTTON_COLOR[1]);
  ASSERT_TRUE(Tap_Node(POP + "Cost/Gold_Btn"));
  EXPECT_EQ(Text_Of(TIP), "Not enough gold");
  // Calls the callback directly with the outcome of the video, so no video has to be played. Only
  // true charges the price: 150 - 120 = 30.
  Pop().Ad_Callback(false);
  EXPECT_EQ(Data().Gold, 150);
  EXPECT_EQ(Data().Skill_Lv.at("Swatter"), 0);
  Pop().Ad_Callback(true);
  EXPECT_EQ(Data().Gold, 30);
  EXPECT_EQ(Data().Skill_Lv.at("Swatter"), 1);
}

TEST_F(Upgrade_Test, The_Last_Level_Closes_The_Pop_Up_And_The_Card_Reads_Max) {
  Data().Gold = 100'000;
  // The stored 8 reads "Lv.9", one step below the last level. It is set before the tab opens so
  // that the card starts from it.
  Data().Skill_Lv.at("Swatter") = 8;
  Open_Upgrades();
  Open_Pop("Swatter");
  EXPECT_EQ(Text_Of(POP + "Data/Head/Lv_After"), "Lv.10");
  ASSERT_TRUE(Tap_Node(POP + "Cost/Gold_Btn"));
  Finish_Animation();
  EXPECT_EQ(Data().Skill_Lv.at("Swatter"), 9);
  EXPECT_EQ(Text_Of(TIP), "Fully upgraded!");
  EXPECT_FALSE(Shown(POP));
  EXPECT_FALSE(Shown(WIN + "Pop_Cover"));
  EXPECT_EQ(Text_Of(CARDS + "Swatter/Level"), "Lv.Max");
  EXPECT_FALSE(Shown(CARDS + "Swatter/Upgrade"));
  // Asked for anyway (from the item details), the pop-up declines and closes.
  Factory_Mgr::Ins()->Open_Upgrade("Swatter");
  // Gives the pop-up a frame to find that no level is left and to close itself together with the
  // cover.
  Step();
  EXPECT_FALSE(Shown(POP));
  EXPECT_FALSE(Shown(WIN + "Pop_Cover"));
  EXPECT_EQ(Data().Skill_Lv.at("Swatter"), 9);
}

TEST_F(Upgrade_Test, Comparison_Lines_Follow_The_Item_Kind) {
  for (const char* item : {"Plaster", "Mosquito_Net", "Firework", "Vacuum_Cleaner", "Coffee"})
    Data().Skill_Lock.at(item) = true;
  Open_Upgrades();
  struct Case {
    const char* item;
    const char* titles;
  };
  for (const Case& c :
       {Case{"Plaster", "Blood back"}, Case{"Mosquito_Net", "Shield\nSet-up time\nCooldown faster\nLasts"},
        Case{"Firework", "Area damage\nRadius\nLasts"}, Case{"Vacuum_Cleaner", "Suction\nMosquitoes taken\nLasts"},
        Case{"Coffee", "Cooldown faster\nLasts"}}) {
    // Opened through the manager instead of the card, which may lie below the rows in view.
    Factory_Mgr::Ins()->Open_Upgrade(c.item);
    Step();
    EXPECT_EQ(Text_Of(POP + "Data/Titles"), c.titles) << c.item;
    Check_Texts(c.item, Find(WIN + "Pops"));
    // Pop-ups stack and the one below returns when the top one closes, so each is closed before
    // the next opens.
    Factory_Mgr::Ins()->Close_Pop();
  }
  Factory_Mgr::Ins()->Open_Upgrade("Coffee");
  Step();
  // The values stand line by line beside the titles: 35% for "Cooldown faster" and 6s for "Lasts".
  EXPECT_EQ(Text_Of(POP + "Data/After"), "35%\n6s");
}
TEST_F(Upgrade_Test, A_Card_Opens_The_Details_Which_Lead_To_The_Upgrade_And_Back) {
  Data().Gold = 1'000;
  Open_Upgrades();
  ASSERT_TRUE(Tap_Node(CARDS + "Swatter"));
  const std::string details = WIN + "Pops/Package_Pop/";
  ASSERT_TRUE(Shown(details));
  ASSERT_TRUE(Tap_Node(details + "Upgrade"));
  EXPECT_TRUE(Shown(POP));
  EXPECT_FALSE(Shown(details));
  ASSERT_TRUE(Tap_Node(POP + "Close"));
  EXPECT_FALSE(Shown(POP));
  EXPECT_TRUE(Shown(details));  // the pop-up below shows again
  // The cover stays as long as a pop-up remains on the stack, here the item details.
  EXPECT_TRUE(Shown(WIN + "Pop_Cover"));
}
}  // namespace
