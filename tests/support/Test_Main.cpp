#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Tests never open a window or a sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The game binary of this build tree, for the tests that run it.
  setenv("BUZZOFF_BINARY", BUZZOFF_GAME_BINARY, 0);
  // No suite may reach the real time servers; the clock tests start their own on loopback.
  setenv("BUZZOFF_TIME_SERVERS", "127.0.0.1:9", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
