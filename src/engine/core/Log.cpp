/*
 * Hands each message to the installed sink or, when there is none, prints it to stderr; quiet mode
 * affects stderr alone, so a sink still receives Info messages.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
Log::Sink& Current_Sink() {
  static Log::Sink sink;
  return sink;
}
bool quiet_info = false;
}  // namespace

namespace Log {
void Write(Level level, std::string_view message) {
  if (const Sink& sink = Current_Sink()) {
    sink(level, message);
    return;
  }
  if (level == Level::Info && quiet_info) return;
  const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  // The explicit length is needed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}
void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
Sink Set_Sink(Sink sink) {
  Sink previous = std::move(Current_Sink());
  Current_Sink() = std::move(sink);
  return previous;
}
void Set_Quiet(bool quiet) { quiet_info = quiet; }
}  // namespace Log
