// The store file (save.db) as Key_Value_Store opens it. A file that is refused is left as it was; in a
// file that opens, a value written reads back, and the progress in it loads or is refused cleanly.

#include <filesystem>

#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Resources.h"
#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"
#include "save/Save_Load_Manager.h"

namespace {
void Run(const uint8_t* data, size_t size) {
  static const bool prepared = (Fuzz_Game::Prepare(), true);
  (void)prepared;
  Fuzz_Game::Reset();
  Key_Value_Store& store = Key_Value_Store::Ins();
  store.Close();
  const std::string path = Fuzz_Game::Scratch_Dir() + "/save.db";
  std::error_code ec;
  for (const char* extra : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + extra, ec);
  const std::string bytes = Fuzz_Game::Text(data, size);
  Fuzz_Game::Write_File(path, bytes);

  if (!store.Open(path)) {
    Fuzz_Target::Check(!store.error().empty(), "a refused store file gives no reason");
    Fuzz_Target::Check(Resources::Read_File(path) == bytes, "a refused store file was changed");
    return;
  }
  Save_Load_Manager::Ins().Load_Configure();
  Save_Load_Manager::Ins().Load_Game();
  if (store.Set_String("Fuzz_Probe", "written")) {
    Fuzz_Target::Check(store.Get("Fuzz_Probe") == std::optional<std::string>("written"),
                       "a value written to the store reads back otherwise");
  }
  store.Close();
}
}  // namespace

FUZZ_TARGET("store", Run)
