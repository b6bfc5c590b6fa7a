#include "engine/platform/Frame_Loop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
std::function<bool()>& Current() {
  static std::function<bool()> frame;
  return frame;
}
void Browser_Frame() {
  if (!Current()()) emscripten_cancel_main_loop();
}
}  // namespace

void Frame_Loop::Run(std::function<bool()> frame) {
  Current() = std::move(frame);
  // Rate 0: the browser's animation frames, which wait for the display and stop in a hidden tab.
  emscripten_set_main_loop(Browser_Frame, 0, 1);
}

bool Frame_Loop::Paced_By_Display() { return true; }
#else
void Frame_Loop::Run(std::function<bool()> frame) {
  while (frame()) {}
}

bool Frame_Loop::Paced_By_Display() { return false; }
#endif
