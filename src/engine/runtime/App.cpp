/*
 * Starts SDL, drawing and sound, runs the frame loop and takes everything down again. Init comes
 * first, then Run, then Shutdown. In a frame, Run_Frame picks the time step and calls Step, which
 * feeds SDL events through Input to the router and then advances timers, tweens and components;
 * with a window the frame is then drawn and presented. Quit just sets a flag that Run_Frame reads,
 * so a frame under way is completed before the loop ends.
 */
#include "engine/runtime/App.h"

#include <SDL.h>

#include <algorithm>

#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/audio/Audio_Device.h"
#include "engine/core/Log.h"
#include "engine/platform/Frame_Loop.h"
#include "engine/platform/Pointer_Cursor.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Component_Runner.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input_Router.h"

App& App::Ins() {
  static App app;
  return app;
}

App::App() = default;
App::~App() = default;

// Works without Init too: the first call then opens a device the way a headless run does. Init
// puts its own device in its place, so the reference must not be kept across it.
Audio_Device& App::audio() {
  if (!audio_) audio_ = Audio_Device::Open(true);
  return *audio_;
}

// The former device is destroyed here. Call it after Init, which would replace the device; after a
// null one, audio() opens a device again when next asked.
void App::Set_Audio_Device(std::unique_ptr<Audio_Device> device) { audio_ = std::move(device); }

bool App::Init(const App_Config& config, std::string& error) {
  config_ = config;
  // A headless run advances by fixed_dt per frame, so its game time does not depend on the
  // machine's speed.
  if (config_.headless) config_.use_fixed_dt = true;
  Render_Config render;
  // A headless run needs real pixels just for a screenshot; without one the null back end is
  // enough.
  render.backend = !config_.headless            ? Render_Config::Backend::Window
                   : config_.screenshot.empty() ? Render_Config::Backend::Null
                                                : Render_Config::Backend::Offscreen;
  render.window_width = config_.window_width;
  render.window_height = config_.window_height;
  render.fullscreen = config_.fullscreen;
  render.title = config_.title;
  // No SDL timer callbacks are used (frame times come from the performance counter), so the timer
  // subsystem and the thread it keeps waiting until exit are not started.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return false;
  }
  if (!Render_System::Ins().Init(render, error)) return false;
  audio_ = Audio_Device::Open(config_.headless);
  if (!config_.headless) cursor_ = std::make_unique<Pointer_Cursor>();
  initialised_ = true;
  return true;
}

void App::Add_Quit_Service(std::function<void()> service) { quit_services_.push_back(std::move(service)); }

// When called more than once, the last status counts.
void App::Quit(int exit_status) {
  quit_ = true;
  exit_status_ = exit_status;
}

void App::Set_Focus(bool focused) {
  // Repeated reports of the same state are dropped, so components hear of changes alone.
  if (focused_ == focused) return;
  focused_ = focused;
  Component_Runner::Ins().Broadcast_Focus(focused);
}

void App::Toggle_Fullscreen() {
  config_.fullscreen = !config_.fullscreen;
  Render_System::Ins().Set_Fullscreen(config_.fullscreen);
  if (fullscreen_listener_) fullscreen_listener_(config_.fullscreen);
}

void App::Poll_Events() {
  // Headless runs read the queue too: SDL turns SIGINT and SIGTERM into a quit request there, and
  // tests put the device's events there.
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle_Event(e);
}

void App::Handle_Event(const SDL_Event& e) {
  Render_System& render = Render_System::Ins();
  switch (e.type) {
    case SDL_QUIT: Quit(0); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Set_Focus(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Set_Focus(false);
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) render.On_Window_Resized(e.window.data1, e.window.data2);
      else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
        Input::Ins().Add_Pointer({Pointer_Event::Type::Leave, {}, 0, true});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as mouse events. Fingers are handled below, so without this test
      // one tap would arrive twice.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      Input::Ins().Add_Pointer({e.type == SDL_MOUSEBUTTONDOWN ? Pointer_Event::Type::Down : Pointer_Event::Type::Up,
                                render.Window_To_Canvas(e.button.x, e.button.y), 0, true});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::Ins().Add_Pointer({Pointer_Event::Type::Move, render.Window_To_Canvas(e.motion.x, e.motion.y), 0, true});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Fractions of a notch from touchpads scroll as far as they go; a flipped wheel reports the other way.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Pointer_Event wheel{Pointer_Event::Type::Wheel, render.Window_To_Canvas(e.wheel.mouseX, e.wheel.mouseY), 0, true};
      wheel.wheel = Vec2(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
      Input::Ins().Add_Pointer(wheel);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions are fractions of the window, which mouse-style coordinates measure in points.
      int window_w = 0, window_h = 0;
      // Without a window size the output's pixel size is used instead. On a width of 1280, a
      // finger at 0.5 lands at 640 before the change to canvas units.
      if (render.window()) SDL_GetWindowSize(render.window(), &window_w, &window_h);
      const Vec2 points =
          window_w > 0 ? Vec2(static_cast<float>(window_w), static_cast<float>(window_h)) : render.Pixel_Size();
      const Pointer_Event::Type type = e.type == SDL_FINGERDOWN ? Pointer_Event::Type::Down
                                       : e.type == SDL_FINGERUP ? Pointer_Event::Type::Up
                                                                : Pointer_Event::Type::Move;
      // The mouse is pointer 0; the added 1 keeps finger 0 apart from it. Finger 2345 becomes
      // pointer 346.
      Input::Ins().Add_Pointer(
          {type,
           render.Window_To_Canvas(static_cast<int>(e.tfinger.x * points.x), static_cast<int>(e.tfinger.y * points.y)),
           static_cast<int>(e.tfinger.fingerId % 1000) + 1});
      break;
    }
    case SDL_KEYDOWN: {
      // A held key counts as one press; otherwise holding F11 would keep switching fullscreen on
      // and off.
      if (e.key.repeat) break;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: Input::Ins().Press(Key::Escape); break;
        case SDLK_1:
        case SDLK_KP_1: Input::Ins().Press(Key::Num_1); break;
        case SDLK_2:
        case SDLK_KP_2: Input::Ins().Press(Key::Num_2); break;
        case SDLK_3:
        case SDLK_KP_3: Input::Ins().Press(Key::Num_3); break;
        case SDLK_4:
        case SDLK_KP_4: Input::Ins().Press(Key::Num_4); break;
        case SDLK_SPACE: Input::Ins().Press(Key::Space); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Input::Ins().Press(Key::Enter); break;
        case SDLK_F11: Input::Ins().Press(Key::F11); break;
        case SDLK_F12: Input::Ins().Press(Key::F12); break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

void App::Step(float dt) {
  Input::Ins().Begin_Frame();
  Poll_Events();
  // The sum of the steps given, not the clock: a stall of 3 seconds adds the 0.1 that Run_Frame
  // lets through.
  real_time_ += dt;
  Time::Advance(dt, real_time_);
  const std::vector<Node*>& roots = Screen_Manager::Ins().Roots();
  // A copy, kept from frame to frame: routing may queue more events (a button that simulates a tap).
  frame_events_ = Input::Ins().pointer_events();
  Input_Router& router = Input_Router::Ins();
  for (const Pointer_Event& e : frame_events_) router.Dispatch(e, roots);
  if (Input::Ins().Get_Key_Down(Key::F11)) Toggle_Fullscreen();
  if (Input::Ins().Get_Key_Down(Key::Enter)) router.Submit(roots);
  // Done after the events and Submit, so the cursor shape set next matches where the pointer is
  // now and what the clicks changed.
  router.Update_Hover(roots);
  if (cursor_) cursor_->Show_Hand(router.Hover_Shows_Hand());
  // Timers and tweens go before the components, whose updates therefore see this frame's values.
  Timer_Service::Ins().Advance(dt);
  Tween_Engine::Ins().Advance(dt);
  Component_Runner::Ins().Update_All();
  if (audio_) audio_->Update(dt);
  // Comes after routing, timers, tweens and updates, so that those are through with the nodes by
  // then.
  Node::Flush_Destroyed();
  std::string error;
  // Screens change at the end of the step, when nothing above still uses the old roots. A failed
  // load ends the run with status 1.
  if (Screen_Manager::Ins().has_pending_load()) {
    // A press that began on the old screen must not end as a click on the new one.
    Input_Router::Ins().Reset();
    if (!Screen_Manager::Ins().Apply_Pending(error)) Quit(1);
  }
}

bool App::Save_Screenshot() {
  std::string error;
  if (Render_System::Ins().Save_Screenshot(config_.screenshot, error)) return true;
  Log::Error("screenshot " + config_.screenshot + ": " + error);
  return false;
}

// Sleeps until `deadline`, which moves on by one period per call whatever the sleep really took,
// so small errors do not add up. With 1,000,000 ticks a second and a rate of 60 the period is
// 16666; 10000 ticks into it, 6666 remain and the delay is 6 ms, rounded down. A rate of 0 or less
// means no limit.
void App::Keep_Frame_Rate(uint64_t& deadline) {
  const int rate = Time::target_frame_rate();
  if (rate <= 0) return;
  const uint64_t period = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(rate);
  deadline += period;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (now >= deadline) {
    // Late (a slow frame, or a display that already waited for its refresh): start counting anew.
    if (now - deadline > period) deadline = now;
    return;
  }
  SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / SDL_GetPerformanceFrequency()));
}

int App::Run() {
  // The loop's state lives on the heap: on the web this function's frame is gone while frames still run.
  struct Loop_State {
    bool screenshot_taken = false;
    uint64_t last = SDL_GetPerformanceCounter();
    uint64_t frame_deadline = last;
    int64_t frame = 0;
  };
  auto state = std::make_shared<Loop_State>();
  // The first frame is number 0. The lambda shares ownership of the state, which keeps it alive as
  // long as the loop holds the lambda.
  Frame_Loop::Run(
      [this, state] { return Run_Frame(state->frame++, state->last, state->frame_deadline, state->screenshot_taken); });
  // Headless runs draw nothing in the loop, so their picture is drawn and saved here; so is that
  // of a windowed run with `frames` 0. A failed save does not overwrite a status already set.
  if (!config_.screenshot.empty() && !state->screenshot_taken) {
    Render_System::Ins().Render_Frame(Screen_Manager::Ins().Roots());
    if (!Save_Screenshot() && exit_status_ == 0) exit_status_ = 1;
  }
  for (auto& service : quit_services_) service();
  return exit_status_;
}

bool App::Run_Frame(int64_t frame, uint64_t& last, uint64_t& frame_deadline, bool& screenshot_taken) {
  // A negative `frames` means no limit; with 3, frames 0, 1 and 2 run. Returning false ends the
  // loop.
  if (quit_ || (config_.frames >= 0 && frame >= config_.frames)) return false;
  float dt = config_.fixed_dt;
  if (!config_.use_fixed_dt) {
    const uint64_t now = SDL_GetPerformanceCounter();
    // A long stall (dragging the window, a debugger) must not teleport the game.
    dt = static_cast<float>(std::min((now - last) / static_cast<double>(SDL_GetPerformanceFrequency()), 0.1));
    // Set to the true time even when dt was cut, so the rest of a stall is dropped and not made up
    // in later frames.
    last = now;
  }
  Step(dt);
  if (config_.headless) return true;
  Render_System& render = Render_System::Ins();
  render.Render_Frame(Screen_Manager::Ins().Roots());
  // A window's picture can only be read before it is presented.
  const bool last_frame = quit_ || (config_.frames >= 0 && frame + 1 >= config_.frames);
  // quit_ is looked at again because Step may have set it. With `frames` 10, frame 9 is the last,
  // as 9 + 1 reaches 10.
  if (last_frame && !config_.screenshot.empty()) {
    if (!Save_Screenshot() && exit_status_ == 0) exit_status_ = 1;
    screenshot_taken = true;
  }
  render.Present();
  // Fixed steps run as fast as drawing allows, and a loop paced by the display needs no second
  // wait.
  if (!config_.use_fixed_dt && !Frame_Loop::Paced_By_Display()) Keep_Frame_Rate(frame_deadline);
  return true;
}

// A second call does nothing. Timers and tweens stop before the screens they may act on are
// unloaded, the screens go while sound and drawing are still up, and SDL_Quit comes last because
// the others rest on SDL.
void App::Shutdown() {
  if (!initialised_) return;
  Timer_Service::Ins().Cancel_All();
  Tween_Engine::Ins().Kill_All();
  Screen_Manager::Ins().Unload_All();
  audio_.reset();
  cursor_.reset();
  Render_System::Ins().Shutdown();
  SDL_Quit();
  initialised_ = false;
}
