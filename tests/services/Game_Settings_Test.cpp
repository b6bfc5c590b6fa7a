// The built-in player's profiles: the shipped ones, a profile chosen by name, and a file whose
// profiles are wrong in parts, which keeps what it can and says what it did not take.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "services/config/Game_Settings.h"
#include "support/Run_Game.h"

namespace {

// Choosing a profile switches the values that `autoplay()` returns, so the reaction time goes from
// 0.25 to 0.45. A refused name returns false, lists the valid names in the error and leaves the
// earlier choice in force.
TEST(Game_Settings_Test, Ships_Three_Player_Profiles_And_Plays_As_The_Engaged_One) {
  Game_Settings settings;
  EXPECT_EQ(settings.autoplay_profiles(), (std::vector<std::string>{"casual", "engaged", "expert"}));
  EXPECT_EQ(settings.autoplay_profile(), "engaged");
  EXPECT_FLOAT_EQ(settings.autoplay().reaction_time, 0.25f);
  std::string error;
  ASSERT_TRUE(settings.Choose_Autoplay_Profile("casual", error)) << error;
  EXPECT_FLOAT_EQ(settings.autoplay().reaction_time, 0.45f);
  EXPECT_FLOAT_EQ(settings.autoplay().taps_per_second, 3.0f);
  EXPECT_FLOAT_EQ(settings.autoplay().aim_error, 25.0f);
  EXPECT_FALSE(settings.Choose_Autoplay_Profile("sleepy", error));
  EXPECT_EQ(error, "no player profile \"sleepy\" in settings.json (it has casual engaged expert)");
  EXPECT_EQ(settings.autoplay_profile(), "casual") << "a refused name changes nothing";
}

TEST(Game_Settings_Test, A_Profile_Out_Of_Range_Keeps_Its_Default_And_An_Unknown_Choice_Falls_To_The_First) {
  const std::string root = Run_Game::Make_Temp_Dir("buzzoff_settings_");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the settings read it.
  std::ofstream(root + "/settings.json") << R"({"autoplay": {"profile": "nobody", "profiles": {
      "fast": {"reaction_time": 0.1, "taps_per_second": 100},
      "slow": {"reaction_time": 1.5, "aim_error": "wide"}}}})";
  // A copy, because the resource roots are shared by the whole process and must be put back for
  // later tests.
  const std::vector<std::string> roots = Resources::Ins().roots();
  Resources::Ins().Set_Roots({root});
  std::string log;
  const Log::Sink previous =
      Log::Set_Sink([&log](Log::Level, std::string_view line) { log += std::string(line) + "\n"; });
  // Reading and complaining both happen in the constructor, so only this line needs the temporary
  // root and the capturing sink.
  const Game_Settings settings;
  Log::Set_Sink(previous);
  Resources::Ins().Set_Roots(roots);

  // One bad value does not cost a profile its place: "slow" stays listed despite its text
  // `aim_error`, and "fast" keeps its valid 0.1 while 100 taps fall back to the default.
  EXPECT_EQ(settings.autoplay_profiles(), (std::vector<std::string>{"fast", "slow"}));
  EXPECT_EQ(settings.autoplay_profile(), "fast");
  EXPECT_FLOAT_EQ(settings.autoplay().reaction_time, 0.1f);
  EXPECT_FLOAT_EQ(settings.autoplay().taps_per_second, Game_Settings::Autoplay{}.taps_per_second);
  EXPECT_NE(log.find("\"autoplay.profiles.fast.taps_per_second\" must be"), std::string::npos) << log;
  EXPECT_NE(log.find("\"autoplay.profiles.slow.aim_error\" must be"), std::string::npos) << log;
  EXPECT_NE(log.find("\"autoplay.profile\" must be"), std::string::npos) << log;
}

}  // namespace
