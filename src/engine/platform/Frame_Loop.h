#pragma once
// Who drives the frames: a plain loop on the desktop, the browser's animation frames on the web.
// On the web Run never returns (the page lives on after main), and the display paces the frames.

#include <functional>

class Frame_Loop {
 public:
  // Calls `frame` until it returns false.
  static void Run(std::function<bool()> frame);
  // True where each frame already waits for the display, so the game must not wait as well.
  static bool Paced_By_Display();
};
