/*
 * Opens the shared Render_System on its offscreen backend and shuts it down on destruction.
 */
#include "support/Offscreen_Renderer.h"

#include "engine/render/Render_System.h"

// The default size is read from a fresh Render_Config.
Offscreen_Renderer::Offscreen_Renderer()
    : Offscreen_Renderer(Render_Config().window_width, Render_Config().window_height) {}

Offscreen_Renderer::Offscreen_Renderer(int32_t width, int32_t height) {
  Render_Config config;
  config.backend = Render_Config::Backend::Offscreen;
  config.window_width = width;
  config.window_height = height;
  // A constructor returns nothing, so the outcome is kept for Started to report.
  started_ = Render_System::Ins().Init(config, error_);
}

Offscreen_Renderer::~Offscreen_Renderer() { Render_System::Ins().Shutdown(); }

::testing::AssertionResult Offscreen_Renderer::Started() const {
  if (started_) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the offscreen renderer did not open: " << error_;
}
