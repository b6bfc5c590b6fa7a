#include "services/config/Engine_Values.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Font_Library.h"

namespace {
[[maybe_unused]] const bool GIVEN = (Engine_Values::Give(), true);

// This file is built once for each kind of program. The installed game knows only the way from its
// own folder to its data, so the install tree may be moved or unpacked anywhere; the programs of a
// build tree (the game, its tools and tests) know the tree's committed and generated data folders.
std::vector<std::string> Data_Folders() {
#ifdef BUZZOFF_DATA_FROM_PROGRAM
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return {(program.parent_path() / BUZZOFF_DATA_FROM_PROGRAM).lexically_normal().string()};
#else
  return {BUZZOFF_SOURCE_DATA_DIR, BUZZOFF_BUILD_DATA_DIR};
#endif
}
}  // namespace

void Engine_Values::Give() {
  Resources::Set_Default_Roots("BUZZOFF_DATA_DIRS", Data_Folders());
  // The names the rules and layouts use for the data folders.
  Resources::Ins().Set_Aliases({{"Data/data", "rules"}, {"Csv/", "csv/"}, {"Prefabs/", "templates/"}});
  Key_Value_Store::Set_Default_Name("buzzoff/save.db");
  // Latin and CJK in one face.
  Font_Library::Set_Default_Font("BUZZOFF_FONT", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  Camera::Set_Darkness_Layers({LAYER_LIGHT, LAYER_BREAK_DARK});
}
