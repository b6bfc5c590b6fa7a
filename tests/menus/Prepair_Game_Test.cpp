/*
 * Checks the window in which the player equips items before a battle, for story stages and for
 * endless mode. Each test writes stock, equipment and stage locks into Game_Data, opens the window
 * the way the menu does, and then taps storage tiles and slots. The outcome is read in two places:
 * the nodes on the screen and Equip_List, the list that the battle and the save share. Choosing a
 * stage clears the challenge flags, so tests that want them set do so after the window is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stage_Windows_Fixture.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "menus/Prepair_Game_Mgr.h"
#include "meta/Skill_Element.h"
#include "save/Save_Load_Manager.h"
#include "support/Offscreen_Renderer.h"

namespace {
class Prepair_Game_Test : public Stage_Windows_Fixture {
 protected:
  // k runs from 1 to 4 and matches the index in Equip_List, whose entry 0 is taken by "Hand". The
  // path ends at the tile inside the slot, which is hidden while the slot is empty.
  static std::string Slot(int32_t k) { return std::string(PREPAIR) + "/Slots/Slot_" + std::to_string(k) + "/Tile"; }
  static std::string Tile(const std::string& id) { return std::string(PREPAIR) + "/Storage/View/Content/Tile_" + id; }
  // Takes the full path of a tile, so it serves slots and storage alike.
  static std::string Count(const std::string& tile) { return Text_Of(tile + "/Badge/Amount"); }
  // Reads the icon's red channel: a tile counts as greyed once its tint falls below 0.9.
  static bool Greyed(const std::string& tile) {
    const Image* icon = Find(tile + "/Icon")->Get_Component<Image>();
    return icon->color.r < 0.9f;
  }
  // A reference to the live list, so tests can write equipment as well as read it. "NoUse" marks a
  // free place.
  static std::vector<std::string>& Equip() { return Game_Data::Ins().Equip_List; }

  // The preparation of story stage `id` opened as the stage map opens it.
  void Prepare_Stage(const std::string& id) {
    Open_Start();
    Start_UI_Root::Ins()->enter_stage(id);
    Step();
    ASSERT_TRUE(Shown(PREPAIR));
  }
  void Prepare_Endless() {
    // The unlock is set before the menu opens, as the endless button is the way in.
    Game_Data::Ins().Endless_Unlock = true;
    Open_Start();
    ASSERT_TRUE(Tap_Node("Canvas/Main/Endless_Btn"));
    ASSERT_TRUE(Shown(PREPAIR));
  }
  static void Stock(const std::string& id, int32_t n) { Game_Data::Ins().Skill_Storage[id] = n; }
};

// The tiles still exist in storage_list but are inactive, and the hint to equip something gives
// way to the message for an empty storage.
TEST_F(Prepair_Game_Test, With_Nothing_In_Stock_There_Is_Nothing_To_Equip) {
  Lock("1").Unlock_Normal = true;
  for (auto& [id, stock] : Game_Data::Ins().Skill_Storage) stock = 0;
  Prepare_Stage("1");
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Shown(Slot(k))) << k;
  for (const auto& [id, tile] : Prepair_Game_Mgr::Ins()->storage_list)
    EXPECT_FALSE(tile->node()->Active_In_Hierarchy()) << id;
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Equip_Tip"));
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Storage/Empty"));
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Stage_Title"), "Stage 1");
}

TEST_F(Prepair_Game_Test, Storage_Lists_Items_By_Priority_And_The_Hint_Asks_For_One) {
  Lock("1").Unlock_Normal = true;
  Stock("Mosquito_Net", 2);
  Stock("Swatter", 5);
  Stock("Coffee", 1);
  Prepare_Stage("1");
  std::vector<std::string> order;
  Node* content = Find(std::string(PREPAIR) + "/Storage/View/Content");
  for (const auto& child : content->children()) order.push_back(child->name());
  // front() and back() need a list that is not empty, so the test stops here if the tiles are
  // absent.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order.front(), "Tile_Swatter");  // priority 10 comes first, the net (130) last
  EXPECT_EQ(order.back(), "Tile_Mosquito_Net");
  EXPECT_EQ(Prepair_Game_Mgr::Ins()->storage_list.count("Hand"), 0u);
  EXPECT_EQ(Prepair_Game_Mgr::Ins()->storage_list.count("NoUse"), 0u);
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Equip_Tip"));
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Storage/Empty"));
  EXPECT_EQ(Count(Tile("Swatter")), "5");

  ASSERT_TRUE(Tap_Node(Tile("Swatter")));
  // Index 1 is the first place after "Hand", so the first item tapped lands there.
  EXPECT_EQ(Equip()[1], "Swatter");
  EXPECT_TRUE(Shown(Slot(1)));
  EXPECT_EQ(Count(Slot(1)), "5");
  EXPECT_EQ(Sprite_Of(Slot(1) + "/Icon"), "items/Swatter");
  EXPECT_TRUE(Greyed(Tile("Swatter")));
  EXPECT_EQ(Count(Tile("Swatter")), "0");  // nothing stays home in story mode
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Equip_Tip"));
  // Tapping an equipped item's tile again does nothing.
  ASSERT_TRUE(Tap_Node(Tile("Swatter")));
  EXPECT_EQ(Equip()[2], "NoUse");
  EXPECT_EQ(Float_Tip(), "");
}

// Five items compete for four slots: the fifth is refused with a tip and its tile stays ungreyed,
// until a slot is freed.
TEST_F(Prepair_Game_Test, Four_Slots_First_Free_Slot_Wins_And_Unequipping) {
  Lock("1").Unlock_Normal = true;
  for (const char* id : {"Swatter", "Firework", "Plaster", "Chili_Oil", "Coffee"}) Stock(id, 3);
  Prepare_Stage("1");
  for (const char* id : {"Swatter", "Firework", "Plaster", "Chili_Oil"}) ASSERT_TRUE(Tap_Node(Tile(id)));
  const std::vector<std::string> full = {"Hand", "Swatter", "Firework", "Plaster", "Chili_Oil"};
  EXPECT_EQ(Equip(), full);

  ASSERT_TRUE(Tap_Node(Tile("Coffee")));
  EXPECT_EQ(Equip(), full);
  EXPECT_EQ(Float_Tip(), Localization::Ins().Get("UI_Equip_Limit_Tip"));
  EXPECT_FALSE(Greyed(Tile("Coffee")));

  ASSERT_TRUE(Tap_Node(Slot(2)));
  // The place becomes "NoUse" and the later items do not move up, which is why Coffee then lands
  // in slot 2 while Plaster keeps slot 3.
  EXPECT_EQ(Equip()[2], "NoUse");
  EXPECT_FALSE(Shown(Slot(2)));
  EXPECT_FALSE(Greyed(Tile("Firework")));
  EXPECT_EQ(Count(Tile("Firework")), "3");

  ASSERT_TRUE(Tap_Node(Tile("Coffee")));
  EXPECT_EQ(Equip()[2], "Coffee");
  EXPECT_EQ(Equip()[3], "Plaster");
}

TEST_F(Prepair_Game_Test, A_Used_Up_Item_Leaves_Its_Slot) {
  Lock("1").Unlock_Normal = true;
  Stock("Swatter", 0);
  Stock("Coffee", 4);
  // Equipment left from an earlier battle; opening the window has to drop Swatter, whose stock is
  // 0, and leave Coffee in slot 3.
  Equip()[1] = "Swatter";
  Equip()[3] = "Coffee";
  Prepare_Stage("1");
  EXPECT_EQ(Equip()[1], "NoUse");
  EXPECT_FALSE(Shown(Slot(1)));
  EXPECT_TRUE(Shown(Slot(3)));
  EXPECT_FALSE(Shown(Tile("Swatter")));
}

// The slot shows the smaller of the stock and 30, the tile what stays home: 45 splits into 30 and
// 15, 10 into 10 and 0.
TEST_F(Prepair_Game_Test, Endless_Takes_At_Most_Thirty_Of_Each) {
  Stock("Swatter", 45);
  Stock("Coffee", 10);
  Equip()[1] = "Swatter";
  Equip()[2] = "Coffee";
  Prepare_Endless();
  EXPECT_EQ(Count(Slot(1)), "30");
  EXPECT_EQ(Count(Tile("Swatter")), "15");
  EXPECT_EQ(Count(Slot(2)), "10");
  EXPECT_EQ(Count(Tile("Coffee")), "0");
  EXPECT_TRUE(Greyed(Tile("Swatter")));

  // Coffee has nothing left at home, so tapping it again says nothing; Swatter still has 15, so
  // its tap explains the limit.
  ASSERT_TRUE(Tap_Node(Tile("Coffee")));
  EXPECT_EQ(Float_Tip(), "");
  ASSERT_TRUE(Tap_Node(Tile("Swatter")));
  EXPECT_EQ(Float_Tip(), Localization::Ins().Get("UI_Warming_Endless_Limit"));

  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Endless_Area"));
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Mode_Area"));
}

TEST_F(Prepair_Game_Test, Endless_Shows_The_Kill_Record) {
  // Written before the window opens, since the label is read right after.
  Game_Data::Ins().Kill_Record = 321;
  Prepare_Endless();
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Endless_Area/Record"), Localization::Ins().Get("UI_Kill_Record") + "321");
}

// Stage 1 is open but has not been won, so the mode button must leave the preparation in place.
TEST_F(Prepair_Game_Test, A_Never_Won_Stage_Keeps_Its_Modes_Locked) {
  Lock("1").Unlock_Normal = true;
  Prepare_Stage("1");
  EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Lock"));
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Group"));
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Tip"), Localization::Ins().Get("UI_Mode_Select_Tip_1"));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Mode_Area/Mode_Btn"));
  EXPECT_TRUE(Shown(PREPAIR));
  EXPECT_FALSE(Shown(MODES));
}

// Covers one, two and four modes. Chosen modes fill the icon places from the left and the rest
// show ui/Blood_Mode_0: Hp with Blind gives Hp, Blind and two blanks.
TEST_F(Prepair_Game_Test, Selected_Modes_And_Their_Factor) {
  Win_Stages(20);
  Prepare_Stage("3");
  EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Selected"));
  EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Tip"), Localization::Ins().Get("UI_Mode_Select_Tip_2"));
  struct Case {
    bool amount, hp, blind, blood;
    const char* count;
    const char* factor;
    std::vector<std::string> icons;
  };
  const Case cases[] = {
      {true,
       false,
       false,
       false,
       "1",
       "×135%",
       {"ui/Amount_Mode_4", "ui/Blood_Mode_0", "ui/Blood_Mode_0", "ui/Blood_Mode_0"}},
      {false,
       true,
       true,
       false,
       "2",
       "×180%",
       {"ui/Hp_Mode_4", "ui/Blind_Mode_4", "ui/Blood_Mode_0", "ui/Blood_Mode_0"}},
      {true,
       true,
       true,
       true,
       "4",
       "×300%",
       {"ui/Amount_Mode_4", "ui/Hp_Mode_4", "ui/Blind_Mode_4", "ui/Blood_Mode_4"}},
  };
  auto* mgr = Prepair_Game_Mgr::Ins();
  for (const Case& c : cases) {
    // The flags are written directly, without the challenge window, and Do_Show makes the open
    // window read them again. Going through enter_stage would clear them.
    Game_Manager::Is_Double_Amount = c.amount;
    Game_Manager::Is_Double_Hp = c.hp;
    Game_Manager::Is_Blind = c.blind;
    Game_Manager::Is_One_Blood = c.blood;
    mgr->Do_Show();
    EXPECT_TRUE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Selected"));
    EXPECT_FALSE(Shown(std::string(PREPAIR) + "/Mode_Area/Mode_Tip"));
    EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Count"), c.count);
    EXPECT_EQ(Text_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Selected/Factor"), c.factor);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Sprite_Of(std::string(PREPAIR) + "/Mode_Area/Mode_Group/Mode_" + std::to_string(i)), c.icons[i])
          << c.factor;
  }
}

TEST_F(Prepair_Game_Test, Start_Loads_The_Battle_With_The_Choice) {
  Win_Stages(20);
  Stock("Swatter", 6);
  Prepare_Stage("7");
  // Set after Prepare_Stage, because enter_stage clears the mode flags. Is_Tutorial is turned on
  // so that Start has something to reset.
  Game_Manager::Is_Double_Amount = true;
  Game_Manager::Is_Tutorial = true;
  ASSERT_TRUE(Tap_Node(Tile("Swatter")));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  EXPECT_EQ(Screen_Name(), "game");
  EXPECT_FALSE(Game_Manager::Is_Tutorial);
  EXPECT_FALSE(Game_Manager::Is_Endless);
  EXPECT_EQ(Game_Manager::Stage_Index, "7");
  EXPECT_TRUE(Game_Manager::Is_Double_Amount);
  EXPECT_EQ(Equip()[1], "Swatter");
}

TEST_F(Prepair_Game_Test, Start_In_Endless_Mode_Loads_The_Endless_Battle) {
  // More than the thirty that endless mode takes, and equipped before the window opens, so no tile
  // has to be tapped.
  Stock("Coffee", 40);
  Equip()[1] = "Coffee";
  Prepare_Endless();
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  EXPECT_EQ(Screen_Name(), "game");
  EXPECT_TRUE(Game_Manager::Is_Endless);
  EXPECT_FALSE(Game_Manager::Is_Tutorial);
  EXPECT_FALSE(Game_Manager::Is_Double_Amount || Game_Manager::Is_Double_Hp || Game_Manager::Is_Blind ||
               Game_Manager::Is_One_Blood);
}

// The stage map is opened first so that closing the preparation uncovers it; the save is expected
// once Close_Menu has shut that last window too.
TEST_F(Prepair_Game_Test, Equipment_Is_Written_When_The_Last_Window_Closes) {
  Lock("1").Unlock_Normal = true;
  Stock("Swatter", 3);
  Open_Start();
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Start_UI_Root::Ins()->enter_stage("1");
  Step();
  ASSERT_TRUE(Tap_Node(Tile("Swatter")));
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Frame/Close"));
  ASSERT_TRUE(Shown(STAGES));
  Start_UI_Root::Ins()->Close_Menu();
  Step();
  // Spoils the copy in memory, so "Swatter" can only come back from what Load_Game reads.
  Equip()[1] = "NoUse";
  ASSERT_TRUE(Save_Load_Manager::Ins().Load_Game()) << Save_Load_Manager::Ins().load_error();
  EXPECT_EQ(Equip()[1], "Swatter");
}

TEST_F(Prepair_Game_Test, Close_Goes_Back_To_The_Stage_Map) {
  Lock("1").Unlock_Normal = true;
  Open_Start();
  // The map must already be open underneath, or there would be nothing to go back to.
  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Start_UI_Root::Ins()->enter_stage("1");
  Step();
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Frame/Close"));
  EXPECT_FALSE(Shown(PREPAIR));
  EXPECT_TRUE(Shown(STAGES));
}
TEST_F(Prepair_Game_Test, Looks_Finished_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  const std::string view = std::string(PREPAIR) + "/Storage/View";
  Lock("1").Unlock_Normal = true;
  Shots("prepair_fresh", PREPAIR, view, [this] { Prepare_Stage("1"); });

  Win_Stages(30);
  for (const char* id : {"Swatter", "Firework", "Plaster", "Chili_Oil", "Scent_Bag", "Coffee", "Nunchucks",
                         "Closestool", "Electric_Racket", "Dry_Ice", "Vacuum_Cleaner", "Gas_Tank", "Mosquito_Net"})
    Stock(id, 25);
  // Follows the loop, which gave this item 25 as well; 1200 puts a four-digit count on a badge.
  Stock("Gas_Tank", 1200);
  // Leaves the last slot free, so the shot shows filled and empty slots together.
  Equip() = {"Hand", "Swatter", "Gas_Tank", "Coffee", "NoUse"};
  Shots("prepair_won", PREPAIR, view, [this] {
    Prepare_Stage("30");
    // Both flags go on after Prepare_Stage has cleared them, and Do_Show then redraws the window
    // with them.
    Game_Manager::Is_Double_Hp = Game_Manager::Is_One_Blood = true;
    Prepair_Game_Mgr::Ins()->Do_Show();
  });
  Shots("prepair_endless", PREPAIR, view, [this] { Prepare_Endless(); });
}
}  // namespace
