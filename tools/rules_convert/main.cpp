// Converts the rule tables data/csv/{Monster,Skill,Stage,Weight}.csv into the rules text the game
// reads as "Data/data" (data/rules.json).
//   rules_convert [--data DIR] [--out FILE]

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/Resources.h"
#include "rules/Sys_Data.h"

// Returns 2 for a usage error and 1 when loading or saving fails, so a calling script can tell
// them apart.
int main(int argc, char** argv) {
  std::string data_dir = BUZZOFF_SOURCE_DATA_DIR;
  std::string out_file;
  for (int i = 1; i < argc; ++i) {
    // A flag given last, without its value, falls through to the usage message.
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--data") == 0 && has_value) {
      data_dir = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && has_value) {
      out_file = argv[++i];
    } else {
      std::fprintf(stderr, "usage: rules_convert [--data DIR] [--out FILE]\n");
      return 2;
    }
  }
  // Chosen after all arguments are read, so a "--data" in any position also moves the default
  // output.
  if (out_file.empty()) out_file = data_dir + "/rules.json";

  // The chosen directory is set as the root before the rules are loaded.
  Resources::Ins().Set_Roots({data_dir});
  Sys_Data rules;
  std::string error;
  if (!rules.load_res_data(&error)) {
    std::fprintf(stderr, "rules_convert: %s\n", error.c_str());
    return 1;
  }
  if (!rules.save_to_jason(out_file)) return 1;
  std::printf("rules_convert: %zu kinds, %zu items, %zu stages -> %s\n", rules.Monster.size(), rules.Skill.size(),
              rules.Stage.size(), out_file.c_str());
  return 0;
}
