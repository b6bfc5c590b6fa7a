/*
 * Opens the settings window from the main menu by taps, moves its sliders and language buttons,
 * and compares three places: what the window shows, what Configure_Data holds, and what the
 * key-value store has written. A change reaches the first two at once and the store only when the
 * window closes. To imitate a new start, the tests unload the screens, reset the game's state and
 * add a fresh Init_Game, which has to take the language from the stored settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/Game_Manager.h"
#include "engine/audio/Audio_Voice.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Slider.h"
#include "rules/Define.h"
#include "rules/JsonHelper.h"
#include "save/Configure_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "services/config/Init_Game.h"
#include "support/Offscreen_Renderer.h"
#include "support/Reset_For_Tests.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"

namespace {
const std::string WINDOW = "Canvas/Windows/Setting";
const std::string SETTING_BTN = "Canvas/Main/Row_1/Setting";

class Setting_Test : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Manager::Auto_Enter_Stage = false;  // as from the title screen
  }
  ::testing::AssertionResult Open() {
    // The main menu is loaded only when it is not already up, so a test can open and close the
    // window many times over the same menu.
    if (Screen_Manager::Ins().current_name() != "start") {
      if (auto loaded = Load_Screen("start"); !loaded) return loaded;
      Step();
    }
    if (auto tapped = Tap_Node(SETTING_BTN); !tapped) return tapped;
    // A tap can land without the window opening, so this is checked apart from the tap and gets
    // its own message.
    if (!Shown(WINDOW)) return ::testing::AssertionFailure() << "the settings window did not open";
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Close() { return Tap_Node(WINDOW + "/Frame/Close"); }
  // Gives null when the node is missing or has no Slider. The tests call it while the window is
  // open.
  static Slider* Slider_At(const std::string& name) {
    Node* n = Find(WINDOW + "/Frame/" + name);
    return n ? n->Get_Component<Slider>() : nullptr;
  }
  // A tap on a slider's track at a share of its length, like a finger would.
  void Tap_Slider(const std::string& name, float share) {
    Vec2 corners[4];
    // Corners 0 and 2 lie diagonally opposite, so they give both the width and the middle height.
    // With x running from 100 to 500, a share of 0.75 taps at 100 + 400 * 0.75 = 400.
    Rect_Transform::Of(Find(WINDOW + "/Frame/" + name + "/Fill_Area"))->World_Corners(corners);
    Tap({corners[0].x + (corners[2].x - corners[0].x) * share, (corners[0].y + corners[2].y) * 0.5f});
  }
  // The stored text as it is, not parsed, so comparing two of them covers the whole of the
  // settings at once.
  static std::string Stored_Settings() { return Key_Value_Store::Ins().Get_String(Define::CONFIGURE_NAME); }
  static std::string Term(const std::string& key) { return Localization::Ins().Get(key); }
};

TEST_F(Setting_Test, Sliders_Show_The_Stored_Volumes_Rounded_Halves_To_Even) {
  struct Case {
    float volume;
    int shown;
  };
  // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
  // up to 38, both even. Rounding halves up would show 13 for the first. 0.756 and 0.004 are
  // ordinary cases, 75.6 to 76 and 0.4 to 0.
  const Case cases[] = {{0.756f, 76}, {0.125f, 12}, {0.375f, 38}, {0.5f, 50}, {0.0f, 0}, {1.0f, 100}, {0.004f, 0}};
  for (const Case& c : cases) {
    // Set while the window is closed, because the volumes have to be picked up at its opening. The
    // Close at the end of each round makes the next Open show the next case.
    Configure_Data::Ins().Bgm_Volume = c.volume;
    Configure_Data::Ins().Se_Volume = c.volume;
    ASSERT_TRUE(Open()) << c.volume;
    EXPECT_EQ(Slider_At("Music_Slider")->value(), c.shown) << c.volume;
    EXPECT_EQ(Slider_At("Sound_Slider")->value(), c.shown) << c.volume;
    EXPECT_EQ(Text_Of(WINDOW + "/Frame/Music/Value"), std::to_string(c.shown)) << c.volume;
    EXPECT_EQ(Text_Of(WINDOW + "/Frame/Sound/Value"), std::to_string(c.shown)) << c.volume;
    EXPECT_EQ(Configure_Data::Ins().Bgm_Volume, c.volume) << "showing a volume does not store it rounded";
    EXPECT_EQ(Configure_Data::Ins().Se_Volume, c.volume);
    ASSERT_TRUE(Close());
  }
}

TEST_F(Setting_Test, Moving_A_Slider_Acts_At_Once_And_Is_Written_Only_At_Close) {
  Configure_Data::Ins().Bgm_Volume = 0.756f;
  Configure_Data::Ins().Se_Volume = 0.2f;
  // Saved first so that the text compared later is a real set of settings and not an empty entry.
  ASSERT_TRUE(Save_Load_Manager::Ins().Save_Configure());
  const std::string before = Stored_Settings();
  ASSERT_TRUE(Open());
  Step(90);  // the menu music has started after its switch delay
  // With exactly one voice in the list, front() below is sure to be the menu music.
  ASSERT_EQ(Audio_Manager::Ins()->normal_bgm_list.size(), 1u);

  // The shares 0.5 and 0.75 are exact as floats, so the resulting volumes can be compared without
  // a tolerance.
  Tap_Slider("Music_Slider", 0.5f);
  EXPECT_EQ(Slider_At("Music_Slider")->value(), 50);
  EXPECT_EQ(Configure_Data::Ins().Bgm_Volume, 0.5f);
  EXPECT_EQ(Text_Of(WINDOW + "/Frame/Music/Value"), "50");
  EXPECT_FLOAT_EQ(Audio_Manager::Ins()->normal_bgm_list.front()->volume(), 0.5f) << "the music follows at once";
  Tap_Slider("Sound_Slider", 0.75f);
  EXPECT_EQ(Configure_Data::Ins().Se_Volume, 0.75f);
  EXPECT_EQ(Text_Of(WINDOW + "/Frame/Sound/Value"), "75");
  EXPECT_EQ(Stored_Settings(), before) << "nothing is written while the window is open";

  ASSERT_TRUE(Close());
  EXPECT_FALSE(Shown(WINDOW));
  auto stored = Save_Load_Manager::Ins().GetObject<Configure_Data>(Define::CONFIGURE_NAME);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Bgm_Volume, 0.5f);
  EXPECT_EQ(stored->Se_Volume, 0.75f);
}

// The choice changes every shown text at once, is written with the settings and wins over the
// start-up default at the next start.
TEST_F(Setting_Test, The_Language_Choice_Applies_At_Once_And_Persists) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(Localization::Ins().language(), "English");
  EXPECT_EQ(Text_Of(WINDOW + "/Frame/Header/Title"), "Settings");
  // Language_2 is the English button and Language_1 the Chinese one. The mark has to move with the
  // choice, so both are checked each time.
  EXPECT_TRUE(Shown(WINDOW + "/Frame/Language_2/Mark"));
  EXPECT_FALSE(Shown(WINDOW + "/Frame/Language_1/Mark"));

  ASSERT_TRUE(Tap_Node(WINDOW + "/Frame/Language_1"));
  EXPECT_EQ(Localization::Ins().language(), "简体中文");
  EXPECT_EQ(Configure_Data::Ins().Language, "简体中文");
  EXPECT_EQ(Text_Of(WINDOW + "/Frame/Header/Title"), "设置") << "the window's own captions change in the same tap";
  EXPECT_EQ(Text_Of(WINDOW + "/Frame/Language_2/Label"), "English") << "each language keeps its own name";
  EXPECT_TRUE(Shown(WINDOW + "/Frame/Language_1/Mark"));
  EXPECT_FALSE(Shown(WINDOW + "/Frame/Language_2/Mark"));
  ASSERT_TRUE(Close());
  EXPECT_EQ(Text_Of("Canvas/Main/Story_Btn/Label"), Term("UI_Main_Story")) << "the main view follows too";
  // The search finds the name only if the settings keep its characters as they are and not as
  // escape codes.
  EXPECT_NE(Stored_Settings().find("简体中文"), std::string::npos);

  ASSERT_TRUE(Open());
  ASSERT_TRUE(Tap_Node(WINDOW + "/Frame/Language_2"));
  EXPECT_EQ(Text_Of(WINDOW + "/Frame/Header/Title"), "Settings");
  ASSERT_TRUE(Close());
  EXPECT_EQ(Text_Of("Canvas/Main/Story_Btn/Label"), Term("UI_Main_Story"));

  // The next start: the default would be 简体中文, the stored choice wins.
  Screen_Manager::Ins().Unload_All();
  // Stands in for a restart: the screens go first, then the state in memory. The stored settings
  // have to outlast both, since the choice can only come back from there.
  Reset_For_Tests();
  auto cover = std::make_unique<Node>("Cover");
  // No frame is stepped before the checks, so Init_Game must have applied the language by the time
  // Add_Component returns.
  cover->Create_Child("Init")->Add_Component<Init_Game>();
  EXPECT_EQ(Localization::Ins().language(), "English");
  EXPECT_EQ(Configure_Data::Ins().Language, "English");
}

TEST_F(Setting_Test, Without_A_Choice_The_Start_Up_Language_Stays_Chinese) {
  // A placeholder from older settings is no language of the table.
  for (const char* stored : {"", "Simple Chinese", "Klingon"}) {
    // Only the language is made unusable; new_data fills in the rest, so nothing else in the
    // settings can be the cause of the fallback.
    Configure_Data settings;
    settings.new_data();
    settings.Language = stored;
    // Written straight to the store, because the window offers just its two languages and could
    // not produce these values.
    ASSERT_TRUE(Key_Value_Store::Ins().Set_String(Define::CONFIGURE_NAME, JsonHelper::SerializeObject(settings)));
    Screen_Manager::Ins().Unload_All();
    Reset_For_Tests();
    // Switched to English so that the Chinese found below must have been set by Init_Game and is
    // not simply left over.
    Localization::Ins().Set_Language("English");
    auto cover = std::make_unique<Node>("Cover");
    cover->Create_Child("Init")->Add_Component<Init_Game>();
    EXPECT_EQ(Localization::Ins().language(), "简体中文") << stored;
  }
}

// The window as a player sees it, in both languages (BUZZOFF_SHOT_DIR keeps the pictures).
TEST_F(Setting_Test, Reads_In_Both_Languages) {
  const Offscreen_Renderer renderer;
  ASSERT_TRUE(renderer.Started());
  Configure_Data::Ins().Bgm_Volume = 0.35f;
  Configure_Data::Ins().Se_Volume = 0.5f;
  ASSERT_TRUE(Open());
  for (const char* button : {"Language_2", "Language_1"}) {
    ASSERT_TRUE(Tap_Node(WINDOW + "/Frame/" + button));
    Step(2);
    // "Language_" has nine characters, so index 9 is the digit that tells the two buttons apart.
    const std::string frame = std::string("setting_") + (button[9] == '2' ? "en" : "zh");
    Screen_Shot::Take(frame);
    Check_Texts(frame);
    // Term looks the key up in the language just chosen, so the same line holds for both rounds.
    EXPECT_EQ(Text_Of(WINDOW + "/Frame/Music/Label"), Term("UI_Setting_Music")) << frame;
    EXPECT_EQ(Text_Of(WINDOW + "/Frame/Music/Value"), "35") << frame;
  }
}
}  // namespace
