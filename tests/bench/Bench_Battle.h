#pragma once
// Set-up shared by the battle benchmarks: a fresh process state with the real battle screen loaded
// and running, and a field kept as busy as a real fight with effects and floating numbers.

#include <string>

class Game_Manager;

namespace Bench_Battle {
constexpr float FRAME = 1.0f / 60.0f;

// Fresh state (in-memory store, a new game changed by `prepare` when given, English, silence, no
// pre-battle offer, seed 1), then the screen "game" for this story stage or endless mode (no
// challenge), stepped until it runs. nullptr with `error` set when it does not start.
Game_Manager* Start(const std::string& stage, bool endless, void (*prepare)(), std::string& error);
// Effects and floating numbers replaced as they finish, up to `effects` at once.
void Keep_Busy(Game_Manager& gm, int effects);
}  // namespace Bench_Battle
