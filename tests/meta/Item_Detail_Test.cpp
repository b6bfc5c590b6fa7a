/*
 * Checks the item detail pop-up at two levels. Package_Pop::Build_Stats is called directly with
 * made-up items to compare its two parallel texts, titles and values, line by line. The other
 * tests open the pop-up inside the factory, from a storage tile or through
 * Factory_Mgr::Open_Package, and follow paging, closing and the upgrade button. Those tests change
 * stock, locks and levels in the shared Game_Data, and the pop-up has to be opened or returned to
 * before it shows them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "meta/Factory_Mgr.h"
#include "meta/Package_Pop.h"
#include "meta/Shop_Fixture.h"
#include "rules/Define.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"

namespace {
const std::string FACTORY = "Canvas/Windows/Factory/";
// Built from FACTORY, so it must stay below it. Both paths end in a slash, so that a child's path
// can be added directly.
const std::string DETAIL = FACTORY + "Pops/Package_Pop/";

class Item_Detail_Test : public Shop_Fixture {
 protected:
  static Game_Data& Data() { return Game_Data::Ins(); }
  // The main menu with the factory open on its storage tab.
  void Open_Factory_Storage() {
    Game_Timer::Has_Update_Time = false;  // the factory then opens on its storage tab
    ASSERT_TRUE(Load_Screen("start"));
    Step(2);
    ASSERT_TRUE(Tap_Node("Canvas/Main/Row_1/Factory"));
    ASSERT_TRUE(Shown(FACTORY + "Panel/Storage_Tab"));
  }
  static std::string Name() { return Text_Of(DETAIL + "Header/Name"); }
  static std::string Name_Of(const std::string& key) { return Term(Sys_Data::Ins().Skill.at(key).Name_Key); }
  // An item with no numbers of its own, whose lines each case adds.
  static Rule::Skill_Data Plain(Define::Skill_Target_Type type) {
    // Starts from a real item so that the remaining fields hold usable values, then clears
    // whatever would add a line or a note. The single empty level means that only level index 0
    // may be asked for.
    Rule::Skill_Data sd = Sys_Data::Ins().Skill.at("Swatter");
    sd.Target_Type = type;
    sd.Is_Always_Hit = sd.Is_Break_Armor = sd.Can_Awake = sd.Can_Dispel = sd.Can_Mosquito_Mad = false;
    sd.Use_Delay = 0;
    sd.Level_Power.assign(1, Rule::Skill_Lv_Power{});
    return sd;
  }
};

TEST_F(Item_Detail_Test, Stat_Lines_Follow_The_Kind_Of_Item) {
  using Type = Define::Skill_Target_Type;
  const std::string armour = "(" + Define::TEXT_COLOR[1] + Term("UI_Break_Armor") + Define::COLOR_END + ")";
  const std::string cd = Term("UI_Cool_Down");
  struct Case {
    const char* what;
    Type type;
    // Receives the item and its only level, since some lines come from the item itself and others
    // from the level's numbers.
    std::function<void(Rule::Skill_Data&, Rule::Skill_Lv_Power&)> set;
    std::string titles, values;
  };
  // The table is built inside the test body, so Term() runs after the fixture has been set up.
  const Case cases[] = {
      {"area item breaking armour", Type::Area,
       [](Rule::Skill_Data& sd, Rule::Skill_Lv_Power& p) {
         // Radius 150 gets its own line, and the armour note is attached to the damage: "12(...)".
         p.Damage = 12, p.Radius = 150, sd.Is_Break_Armor = true, sd.Use_Delay = 3;
       },
       Term("UI_Area_Damage") + "\n" + Term("UI_Area_Radius") + "\n" + cd, "12" + armour + "\n150\n3s"},
      {"area item without damage keeps its radius", Type::Area,
       [](Rule::Skill_Data&, Rule::Skill_Lv_Power& p) { p.Radius = 90; }, Term("UI_Area_Radius") + "\n" + cd,
       "90\n" + Term("UI_None_CD")},
      {"point item always hitting and breaking armour", Type::Point,
       [](Rule::Skill_Data& sd, Rule::Skill_Lv_Power& p) {
         // Two notes share one pair of brackets, separated by a slash, each with its own colour.
         // The half second must keep its decimal: "0.5s".
         p.Damage = 30, sd.Is_Always_Hit = sd.Is_Break_Armor = true, sd.Use_Delay = 0.5f;
       },
       Term("UI_Single_Damage") + "\n" + cd,
       "30(" + Define::TEXT_COLOR[0] + Term("UI_Always_Hit") + Define::COLOR_END + "/" + Define::TEXT_COLOR[1] +
           Term("UI_Break_Armor") + Define::COLOR_END + ")\n0.5s"},
      {"shield with reflection, set-up time and healing", Type::Player,
       [](Rule::Skill_Data&, Rule::Skill_Lv_Power& p) {
         // For a Player item, Damage is listed as reflection, not as an attack, and stands between
         // the shield and the set-up time.
         p.Shield = 3, p.Damage = 5, p.Shield_Prepair_Time = 1.5f, p.Recover_Hp = 2;
       },
       Term("UI_Protect") + "\n" + Term("UI_Reflect") + "\n" + Term("UI_Prepair_Time") + "\n" + Term("UI_Recover_Hp") +
           "\n" + cd,
       "3\n5\n1.5s\n2\n" + Term("UI_None_CD")},
      {"vacuum", Type::Swallow,
       [](Rule::Skill_Data&, Rule::Skill_Lv_Power& p) { p.Special_Ability = 2.5f, p.Special_Ability_2 = 4; },
       Term("UI_Vacuum_Power") + "\n" + Term("UI_Vacuum_Target") + "\n" + cd, "2.5\n4\n" + Term("UI_None_CD")},
      {"poison, slowing, a slower cool-down and a duration", Type::All,
       [](Rule::Skill_Data&, Rule::Skill_Lv_Power& p) {
         // Fractions are shown as percentages: 0.35 becomes "35%". The negative cool-down change
         // of -0.2 becomes "-20%" and is coloured, sign included.
         p.Posion = 2, p.Slow = 0.35f, p.Speed_Up_CD = -0.2f, p.Last_Time = 8;
       },
       Term("UI_Last_Damage") + "\n" + Term("UI_Slow") + "\n" + Term("UI_CD_Speed_Up") + "\n" + Term("UI_Last_Time") +
           "\n" + cd,
       "2/s(" + Define::TEXT_COLOR[2] + Term("UI_Poison") + Define::COLOR_END + ")\n35%\n" + Define::TEXT_COLOR[3] +
           "-20%" + Define::COLOR_END + "\n8s\n" + Term("UI_None_CD")},
      {"special functions, the last without its comma", Type::All,
       [](Rule::Skill_Data& sd, Rule::Skill_Lv_Power&) { sd.Can_Awake = sd.Can_Dispel = true; },
       Term("UI_Special_Function") + "\n" + cd,
       Term("UI_Special_Function_Awake") + Term("UI_Comma") + Term("UI_Special_Function_Dispel") + "\n" +
           Term("UI_None_CD")},
  };
  for (const Case& c : cases) {
    Rule::Skill_Data sd = Plain(c.type);
    // The second argument refers into sd.Level_Power, so a case must not resize that list. A fresh
    // Plain() item for each case keeps numbers from leaking into the next.
    c.set(sd, sd.Level_Power[0]);
    std::string titles, values;
    Package_Pop::Build_Stats(sd, 0, titles, values);
    EXPECT_EQ(titles, c.titles) << c.what;
    EXPECT_EQ(values, c.values) << c.what;
  }
}

TEST_F(Item_Detail_Test, Storage_Details_Page_Through_The_Items_In_Stock_And_Wrap) {
  Open_Factory_Storage();
  // Counts are set to zero instead of being erased, so the at() calls below still find their keys.
  // Exactly three items are left to page through.
  for (auto& [key, count] : Data().Skill_Storage) count = 0;
  Data().Skill_Storage.at("Swatter") = 4;
  Data().Skill_Storage.at("Coffee") = 2;
  Data().Skill_Storage.at("Mosquito_Net") = 1;
  Factory_Mgr::Ins()->Click_Storage();  // the tiles follow the new stock
  Step();
  ASSERT_TRUE(Tap_Node(FACTORY + "Panel/Storage_Tab/View/Content/Mosquito_Net"));
  ASSERT_TRUE(Shown(DETAIL));
  EXPECT_EQ(Name(), Name_Of("Mosquito_Net"));
  EXPECT_EQ(Text_Of(DETAIL + "Count"), Term("UI_In_Storage") + "1");
  EXPECT_TRUE(Shown(DETAIL + "Left") && Shown(DETAIL + "Right"));

  ASSERT_TRUE(Tap_Node(DETAIL + "Right"));
  EXPECT_EQ(Name(), Name_Of("Swatter")) << "past the last item with stock to the first";
  ASSERT_TRUE(Tap_Node(DETAIL + "Right"));
  EXPECT_EQ(Name(), Name_Of("Coffee")) << "items without stock are skipped";
  // The first tap goes from Coffee back to Swatter, the second wraps from the first item to
  // Mosquito_Net, the last.
  ASSERT_TRUE(Tap_Node(DETAIL + "Left"));
  ASSERT_TRUE(Tap_Node(DETAIL + "Left"));
  EXPECT_EQ(Name(), Name_Of("Mosquito_Net"));
  EXPECT_EQ(Text_Of(DETAIL + "Count"), Term("UI_In_Storage") + "1");
  Check_Texts("item details", Find(DETAIL));

  Tap({0, 540});
  EXPECT_FALSE(Shown(DETAIL)) << "a tap beside it closes it";
}

TEST_F(Item_Detail_Test, Upgrade_Button_Needs_Stage_Eleven_An_Unlocked_Item_And_A_Level_To_Go) {
  Open_Factory_Storage();
  Data().Skill_Storage.at("Swatter") = 3;
  // True means unlocked here; the last case sets false to lock the item. With stock, lock and
  // level in order, only the closed stage can hide the button.
  Data().Skill_Lock.at("Swatter") = true;
  const std::vector<Rule::Skill_Data> list = {Sys_Data::Ins().Skill.at("Swatter")};
  Factory_Mgr* factory = Factory_Mgr::Ins();

  factory->Open_Package("Swatter", Package_Pop::UPGRADE, -1, list);
  Step();
  EXPECT_EQ(Text_Of(DETAIL + "Icon_Frame/Lv_Bg/Lv"), "Lv.1");
  EXPECT_FALSE(Shown(DETAIL + "Upgrade")) << "stage 11 not open";
  factory->Close_Pop();

  // Stage 11 stays open from here on, so each later case is decided by the level or the lock
  // alone.
  Data().Stage_Lock.at("11").Unlock_Normal = true;
  // Stored levels count from zero: 0 is shown as "Lv.1", 2 is level 3, and 9 is the top, shown as
  // "Lv.Max".
  Data().Skill_Lv.at("Swatter") = 9;
  factory->Open_Package("Swatter", Package_Pop::UPGRADE, -1, list);
  Step();
  EXPECT_EQ(Text_Of(DETAIL + "Icon_Frame/Lv_Bg/Lv"), "Lv.Max");
  EXPECT_FALSE(Shown(DETAIL + "Upgrade")) << "nothing left to upgrade";
  factory->Close_Pop();

  // Level 3: the button leads to the upgrade pop-up, and the details come back refreshed after it.
  Data().Skill_Lv.at("Swatter") = 2;
  factory->Open_Package("Swatter", Package_Pop::UPGRADE, -1, list);
  Step();
  ASSERT_TRUE(Shown(DETAIL + "Upgrade"));
  ASSERT_TRUE(Tap_Node(DETAIL + "Upgrade"));
  EXPECT_FALSE(Shown(DETAIL));
  ASSERT_TRUE(Shown(FACTORY + "Pops/Upgrade_Pop"));
  EXPECT_EQ(Text_Of(FACTORY + "Pops/Upgrade_Pop/Header/Name"), Name_Of("Swatter"));
  Data().Skill_Lv.at("Swatter") = 3;  // as an upgrade there leaves it
  // Closing the upgrade pop-up returns to the details instead of closing both. The level was
  // changed in the data alone, so "Lv.4" proves that the details are read again on return.
  factory->Close_Pop();
  Step();
  ASSERT_TRUE(Shown(DETAIL));
  EXPECT_EQ(Text_Of(DETAIL + "Icon_Frame/Lv_Bg/Lv"), "Lv.4");

  // A locked item shows no button.
  factory->Close_Pop();
  // Stage 11 is open and the stored level 3 is below the top, so the lock is the only thing left
  // to hide the button.
  Data().Skill_Lock.at("Swatter") = false;
  factory->Open_Package("Swatter", Package_Pop::UPGRADE, -1, list);
  Step();
  EXPECT_FALSE(Shown(DETAIL + "Upgrade"));
}
}  // namespace
