#pragma once
// The frame loop: poll input and focus, route pointer events (and the hover, the confirm key and the
// full-screen key), fire due timers, advance tweens, update
// components in creation order, apply deferred destruction and screen loads, render, present.
// Headless runs use a fixed frame time and never sleep.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Input.h"

class Audio_Device;
class Pointer_Cursor;
union SDL_Event;

struct App_Config {
  bool headless = false;
  int64_t frames = -1;  // run this many frames, then quit (-1: until the player quits)
  float fixed_dt = 1.0f / 60.0f;
  bool use_fixed_dt = false;  // headless always uses the fixed frame time
  std::string screenshot;     // PNG of the last frame
  int window_width = 450;
  int window_height = 800;
  bool fullscreen = false;
  std::string title;  // of the window; the game names it
};

class App {
 public:
  static App& Ins();

  // Opens the video back end (window, offscreen or none). False with a message on failure.
  bool Init(const App_Config& config, std::string& error);
  // Runs frames until Quit() or the frame budget ends. Returns the process exit status.
  int Run();
  // One frame with the given frame time (tests drive screens with it).
  void Step(float dt);
  void Quit(int exit_status = 0);
  void Shutdown();

  bool focused() const { return focused_; }
  bool quitting() const { return quit_; }
  const App_Config& config() const { return config_; }
  // The sound device: SDL_mixer in a window, the null device headless. Always present after Init;
  // tests without Init install one with Set_Audio_Device (a null device is made on first use otherwise).
  Audio_Device& audio();
  void Set_Audio_Device(std::unique_ptr<Audio_Device> device);

  // Called once when the frame loop ends (the window closed, Quit, the frame budget), while the
  // screens still exist: the game writes what must not be lost.
  void Add_Quit_Service(std::function<void()> service);

  // F11 switches between a window and the full screen; the listener hears each switch (the game
  // keeps the choice for the next start).
  void Toggle_Fullscreen();
  void Set_Fullscreen_Listener(std::function<void(bool)> listener) { fullscreen_listener_ = std::move(listener); }

 private:
  App();
  ~App();
  void Poll_Events();
  void Handle_Event(const SDL_Event& e);
  bool Save_Screenshot();
  // One frame of Run: false once the loop should end. `frame` counts from 0.
  bool Run_Frame(int64_t frame, uint64_t& last, uint64_t& frame_deadline, bool& screenshot_taken);
  // A shown frame lasts at least 1 / Time's target frame rate: a back end that does not wait for the
  // display would otherwise draw as fast as the machine can, for nothing. `deadline` is when the
  // frame just shown may end, in performance-counter ticks.
  static void Keep_Frame_Rate(uint64_t& deadline);
  void Set_Focus(bool focused);

  App_Config config_;
  bool initialised_ = false;
  bool focused_ = true;
  bool quit_ = false;
  int exit_status_ = 0;
  double real_time_ = 0;
  std::vector<std::function<void()>> quit_services_;
  std::unique_ptr<Audio_Device> audio_;
  std::unique_ptr<Pointer_Cursor> cursor_;  // in a window only
  std::function<void(bool)> fullscreen_listener_;
  std::vector<Pointer_Event> frame_events_;  // this frame's pointer events, as routing began
};
