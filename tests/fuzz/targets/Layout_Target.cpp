// The layout text (data/screens, data/templates). A layout either builds or fails with a reason naming
// its source; one that builds is shown as a screen over a new game for a few frames, so its components
// wake and run.

#include "engine/scene/Layout.h"
#include "engine/scene/Screen_Manager.h"
#include "fuzz/harness/Fuzz_Game.h"
#include "fuzz/harness/Fuzz_Target.h"
#include "save/Game_Data.h"

namespace {
constexpr const char* SOURCE = "fuzz layout";

void Run(const uint8_t* data, size_t size) {
  static const bool prepared = (Fuzz_Game::Prepare(), true);
  (void)prepared;
  const Fuzz_Game::Round round;
  Fuzz_Game::Reset();
  Fuzz_Game::Start_Network_Clock();
  // The screens' components read the progress as a player's game has it.
  Game_Data::New_Data();
  const Layout::Json json = Layout::Json::parse(Fuzz_Game::Text(data, size), nullptr, false);
  if (json.is_discarded()) return;
  std::string error;
  std::unique_ptr<Node> root = Layout::Build(json, SOURCE, error);
  if (!root) {
    Fuzz_Target::Check(error.find(SOURCE) != std::string::npos, "a refused layout gives no reason naming it: " + error);
    return;
  }
  Screen_Manager::Ins().Set_Screen("fuzz", std::move(root));
  Fuzz_Game::Step(3);
}
}  // namespace

FUZZ_TARGET("layout", Run)
