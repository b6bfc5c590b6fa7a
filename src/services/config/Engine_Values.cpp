#include "services/config/Engine_Values.h"

#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Font_Library.h"

namespace {
[[maybe_unused]] const bool GIVEN = (Engine_Values::Give(), true);
}  // namespace

void Engine_Values::Give() {
  Resources::Set_Default_Roots("BUZZOFF_DATA_DIRS", {BUZZOFF_SOURCE_DATA_DIR, BUZZOFF_BUILD_DATA_DIR});
  // The names the rules and layouts use for the data folders.
  Resources::Ins().Set_Aliases({{"Data/data", "rules"}, {"Csv/", "csv/"}, {"Prefabs/", "templates/"}});
  Key_Value_Store::Set_Default_Name("buzzoff/save.db");
  // Latin and CJK in one face.
  Font_Library::Set_Default_Font("BUZZOFF_FONT", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  Camera::Set_Darkness_Layers({LAYER_LIGHT, LAYER_BREAK_DARK});
}
