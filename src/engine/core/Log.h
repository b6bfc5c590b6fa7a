#pragma once
// The debug log: one line per message on stderr, and an optional sink so tests can read it.

#include <functional>
#include <string>
#include <string_view>

namespace Log {
enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Replaces where lines go (nullptr restores stderr). Returns the previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink Set_Sink(Sink sink);
// Silences Info lines on stderr (headless runs and tests stay quiet); warnings and errors still show.
void Set_Quiet(bool quiet);
}  // namespace Log
