#pragma once
// Test base of every suite that runs real screens headless: a fresh process state, an in-memory store
// holding a new game, the committed rules and terms (English), a null sound device, a seeded random
// source, frame stepping, and taps that reach the screen as ordinary pointer events.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "save/Game_Data.h"

class Date_Time;
class Node;
class Null_Audio_Device;

class Screen_Fixture : public ::testing::Test {
 public:
  // A power of two, so frame times add up to whole seconds without float residue.
  static constexpr float DT = 1.0f / 64.0f;
  static constexpr uint64_t SEED = 1;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads data/screens/<name>.json at once; its components start on the next Step.
  ::testing::AssertionResult Load_Screen(const std::string& name);

  void Step(int32_t frames = 1, float dt = DT);
  // Steps until `done` holds or `max_seconds` of frame time have passed; true when it held.
  bool Run_Until(const std::function<bool()>& done, float max_seconds, float dt = DT);

  // A node of the current screens by path from a screen root ("Canvas/Main/Story_Btn"), or nullptr.
  static Node* Find(const std::string& path);
  // The centre of a node's rectangle in canvas units.
  static Vec2 Centre_Of(const Node* node);
  // A press and release at a canvas point, routed by the next frame like a real one; steps two frames.
  void Tap(Vec2 at);
  // Taps the centre of the node at `path`; fails when it does not exist or is not shown.
  ::testing::AssertionResult Tap_Node(const std::string& path);
  // The text shown by the Text component of the node at `path` ("" when none).
  static std::string Text_Of(const std::string& path);
  // True when the node and all its parents are active.
  static bool Shown(const std::string& path);

  // Every shown text under `root` (every screen root when null) fits its box (best fit may shrink it,
  // but not to its floor) and lies on the canvas; texts in a list scrolled out of its mask are not
  // shown and skipped, and so are those `skip` names. Each also reads against what is behind it
  // (Text_Contrast). Failures name `frame` and the node's path.
  static void Check_Texts(const std::string& frame, Node* root = nullptr,
                          const std::function<bool(Node*)>& skip = nullptr);

  // The clips of the sound effects playing, in order.
  static std::vector<std::string> Sounds();

  // The game clock as if the network time server had just answered `now`.
  static void Network_Clock(const Date_Time& now);
  // The game record as the store holds it (a new one when none is stored).
  static Game_Data Stored();

  Null_Audio_Device* audio = nullptr;  // positions and plays of every sound
  std::vector<std::string> errors;     // the log's error lines during the test
};
