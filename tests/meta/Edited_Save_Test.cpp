// Saves edited outside the game, loaded the way a start loads them, then played in the factory
// window: what the check at load repaired never reaches a window as an index it cannot use.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Factory_Fixture.h"
#include "engine/platform/Key_Value_Store.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"

namespace {
class Edited_Save_Test : public Factory_Fixture {
 protected:
  // A new game's stored text with one member replaced, read as the start reads it.
  static void Load_Edited(const std::string& pointer, const nlohmann::json& value) {
    nlohmann::ordered_json text = nlohmann::ordered_json::parse(JsonHelper::SerializeObject(Game_Data::Ins()));
    text[nlohmann::ordered_json::json_pointer(pointer)] = value;
    Key_Value_Store::Ins().Set_String(Define::SAVE_NAME, text.dump());
    ASSERT_TRUE(Save_Load_Manager::Ins().Load_Game()) << Save_Load_Manager::Ins().load_error();
  }
};

TEST_F(Edited_Save_Test, A_Line_Making_An_Unknown_Item_Starts_Idle) {
  Load_Edited("/Factory_Lines/0/Item_Index", "Bogus");
  Open_Factory();  // the network clock is there: the lines run at once
  Step(64);
  EXPECT_TRUE(Shown(Row(0) + "Unlock/Inactive/Choose"));
  EXPECT_EQ(Game_Data::Ins().Factory_Lines[0], Factory_Line());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Edited_Save_Test, An_Item_Level_Below_Its_Table_Opens_The_Upgrade_At_Level_One) {
  Load_Edited("/Skill_Lv/Swatter", -1);
  Game_Data::Ins().Stage_Lock.at("11").Unlock_Normal = true;
  Game_Data::Ins().Gold = 1'000;
  Open_Factory();
  const std::string pop = WIN + "Pops/Upgrade_Pop/";
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Tab_Upgrade"));
  ASSERT_TRUE(Tap_Node(WIN + "Panel/Upgrade_Tab/View/Content/Swatter/Upgrade"));
  ASSERT_TRUE(Shown(pop));
  EXPECT_EQ(Text_Of(pop + "Data/Head/Lv_Before"), "Lv.1");
  EXPECT_EQ(Text_Of(pop + "Data/Head/Lv_After"), "Lv.2");
  ASSERT_TRUE(Tap_Node(pop + "Cost/Gold_Btn"));
  EXPECT_EQ(Game_Data::Ins().Skill_Lv.at("Swatter"), 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace
