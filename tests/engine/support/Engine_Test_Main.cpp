#include <gtest/gtest.h>

#include <cstdlib>

#include "../Ui_Test_Support.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Font_Library.h"

// The engine's tests run without the game, so they give the engine what a game would: data folders
// (some tests read the particle effect kept there for them), a typeface with Latin and CJK in it, and
// the layers a darkness draws apart.
int main(int argc, char** argv) {
  // Tests never open a window or a sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Resources::Set_Default_Roots("", {BUZZOFF_SOURCE_DATA_DIR, BUZZOFF_BUILD_DATA_DIR});
  Font_Library::Set_Default_Font("", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  Camera::Set_Darkness_Layers({ui_test::LIGHT_LAYER, ui_test::ABOVE_DARKNESS_LAYER});
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
