// Every screen on the window shapes a desktop gives, landscape and portrait, in both languages: the
// title, the main menu and each of its windows, the stage map, the preparation, a battle and its
// result. Texts fit their boxes and read against what is behind them, every button takes its tap, and
// the pictures are kept for a person to look at (BUZZOFF_SHOT_DIR).

#include <gtest/gtest.h>

#include <string>

#include "save/Configure_Data.h"
#include "scenarios/Menu_Flow_Fixture.h"

namespace {

struct Shape {
  int32_t width;
  int32_t height;
  const char* language;
};

class Window_Shapes_Test : public Menu_Flow_Fixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    Menu_Flow_Fixture::SetUp();
    const Shape& s = GetParam();
    renderer.reset();
    renderer.emplace(s.width, s.height);
    ASSERT_TRUE(renderer->Started());
    // The language the settings hold, as the title reads it at the start.
    Configure_Data::Ins().Language = s.language;
    ASSERT_TRUE(Save_Load_Manager::Ins().Save_Configure());
    shot_suffix = "_" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                  (std::string(s.language) == "English" ? "_en" : "_zh");
  }
};

TEST_P(Window_Shapes_Test, Every_Screen_Fits_Reads_And_Takes_Its_Taps) {
  ASSERT_NO_FATAL_FAILURE(Store_Progress(6, 5000));
  ASSERT_NO_FATAL_FAILURE(Enter_From_Title("60_title"));
  Shot("61_menu");
  Check_Buttons("menu", MAIN);
  const char* const windows[] = {"Shop", "Factory", "Gym", "Setting", "Handbook", "Achievement", "Sign_In"};
  for (const std::string name : windows) {
    SCOPED_TRACE(name);
    const std::string row = name == "Handbook" || name == "Achievement" || name == "Sign_In" ? "Row_2" : "Row_1";
    ASSERT_TRUE(Tap_Node(std::string(MAIN) + "/" + row + "/" + name));
    Step(30);
    ASSERT_EQ(Top_Window(), "Canvas/Windows/" + name);
    Shot("62_window_" + name);
    Check_Buttons(name, "Canvas/Windows/" + name);
    Press(Key::Escape);
    Step(20);
    ASSERT_EQ(Top_Window(), "");
  }

  ASSERT_TRUE(Tap_Node("Canvas/Main/Story_Btn"));
  Step(20);
  ASSERT_EQ(Top_Window(), STAGES);
  Shot("63_stage_map");
  ASSERT_TRUE(Tap_Node(std::string(STAGES) + "/View/Content/Stage_2"));
  Step(20);
  ASSERT_EQ(Top_Window(), PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Storage/View/Content/Tile_Swatter"));
  Shot("64_preparation");
  Check_Buttons("preparation", PREPAIR);
  ASSERT_TRUE(Tap_Node(std::string(PREPAIR) + "/Start"));
  ASSERT_TRUE(Arrive("game"));
  ASSERT_NO_FATAL_FAILURE(Decline_Battle_Offer());
  Step(400);
  Shot("65_battle");
  ASSERT_TRUE(Play_To_The_Result());
  Step(60);
  Shot("66_result");
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
}

std::string Shape_Name(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (std::string(info.param.language) == "English" ? "_English" : "_Chinese");
}

// 16:9 in two sizes, 21:9, 4:3, and the portrait shapes the game was drawn for, at two sizes.
INSTANTIATE_TEST_SUITE_P(Shapes, Window_Shapes_Test,
                         ::testing::Values(Shape{1280, 720, "English"}, Shape{1280, 720, "简体中文"},
                                           Shape{1920, 1080, "English"}, Shape{1920, 1080, "简体中文"},
                                           Shape{2560, 1080, "English"}, Shape{2560, 1080, "简体中文"},
                                           Shape{1024, 768, "English"}, Shape{1024, 768, "简体中文"},
                                           Shape{540, 960, "English"}, Shape{540, 960, "简体中文"},
                                           Shape{1080, 1920, "English"}, Shape{1080, 1920, "简体中文"}),
                         Shape_Name);

}  // namespace
