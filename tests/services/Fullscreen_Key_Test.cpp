// F11 from the keyboard, through the frame loop's SDL queue: each press switches between the window
// and the full screen, and the last choice is what the store keeps for the next start.

#include <gtest/gtest.h>

#include "engine/platform/Key_Value_Store.h"
#include "engine/runtime/App.h"
#include "services/config/Game_Settings.h"
#include "support/Screen_Fixture.h"
#include "support/Sdl_Device.h"

namespace {

class Fullscreen_Key_Test : public Screen_Fixture {
 protected:
  void TearDown() override {
    App::Ins().Set_Fullscreen_Listener(nullptr);
    if (App::Ins().config().fullscreen) App::Ins().Toggle_Fullscreen();
    Screen_Fixture::TearDown();
  }
  Sdl_Device device;
};

TEST_F(Fullscreen_Key_Test, F11_Switches_The_Full_Screen_And_The_Choice_Is_Kept) {
  EXPECT_FALSE(Game_Settings::Stored_Fullscreen()) << "a window until the player chooses";
  Game_Settings::Keep_Fullscreen_Choice();
  ASSERT_FALSE(App::Ins().config().fullscreen);

  device.Key(SDLK_F11);
  Step();
  EXPECT_TRUE(App::Ins().config().fullscreen);
  EXPECT_TRUE(Game_Settings::Stored_Fullscreen());
  Step();
  EXPECT_TRUE(App::Ins().config().fullscreen) << "one press, one switch";

  device.Key(SDLK_F11);
  Step();
  EXPECT_FALSE(App::Ins().config().fullscreen);
  EXPECT_FALSE(Game_Settings::Stored_Fullscreen());
  EXPECT_EQ(Key_Value_Store::Ins().Get_String("Fullscreen"), "0");
}

}  // namespace
