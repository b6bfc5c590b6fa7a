/*
 * Brings the main menu or the factory window to a known state through static flags, the shared
 * game data and the network clock, then loads the real screen. A test puts its data and login flag
 * in place first, because the screen acts on them as it opens.
 */
#include "Factory_Fixture.h"

#include "battle/Game_Manager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Scroll_View.h"
#include "save/Game_Data.h"
#include "services/ads/House_Video_Client.h"
#include "services/clock/Game_Timer.h"
#include "services/config/Game_Settings.h"

void Factory_Fixture::SetUp() {
  Screen_Fixture::SetUp();
  Game_Manager::Auto_Enter_Stage = false;
  Start_UI_Root::Is_Login = false;
  House_Video_Client::Override_Fill(Game_Settings::Ad_Fill::Always);
}

// The flags are static and outlive a test, so they are put back before the base teardown.
void Factory_Fixture::TearDown() {
  Game_Manager::Auto_Enter_Stage = true;
  Start_UI_Root::Is_Login = false;
  Screen_Fixture::TearDown();
}

void Factory_Fixture::Open_Main_Menu(bool network) {
  Game_Data::Ins().Stage_Lock.at("1").Unlock_Normal = true;
  // The clock is set before the screen loads, so its first frame already sees NOW.
  Game_Timer::GameTimer = NOW;
  Game_Timer::Has_Update_Time = network;
  ASSERT_TRUE(Load_Screen("start"));
  Step(2);
  ASSERT_NE(Start_UI_Root::Ins(), nullptr);
}

void Factory_Fixture::Open_Factory(bool network) {
  Open_Main_Menu(network);
  Root().Show_Menu(Start_UI_Root::Menu_Index::Factory);
  Step(2);
  ASSERT_TRUE(Shown(WIN));
}

float Factory_Fixture::Fill_Of(const std::string& bar_path) {
  Node* n = Find(bar_path + "/Fill");
  const Image* img = n ? n->Get_Component<Image>() : nullptr;
  // -1 lies outside the 0 to 1 range of a fill, so a missing bar is not mistaken for an empty one.
  return img ? img->fill_amount() : -1.0f;
}

void Factory_Fixture::Check_Factory_Texts(const std::string& frame) {
  for (const char* part :
       {"Panel/Header", "Panel/Tab_Factory", "Panel/Tab_Upgrade", "Panel/Tab_Storage", "Panel/Factory_Tab/Boosts"})
    Check_Texts(frame, Find(WIN + part));
  Scroll_View* view = Find(TAB + "View")->Get_Component<Scroll_View>();
  for (int i = 0; i < 6; ++i) {
    // Rows are 212 apart: row 3 comes to the top at 636. The step lets the layout follow before
    // the texts are read.
    view->Set_Content_Position(Vec2(0, 212.0f * static_cast<float>(i)));
    Step();
    Check_Texts(frame + " row " + std::to_string(i), Find(Row(i)));
  }
  // Back at the top, so that later taps and pictures find row 0 in view.
  view->Set_Content_Position(Vec2(0, 0));
  Step();
}
