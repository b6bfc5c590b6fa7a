// What the page's browser test asks the running game: the screen on show, where its next tap goes
// (in the page's pixels) and what the tutorial has counted. Read-only; the taps themselves come
// from the browser as a person's touches would.

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "engine/render/Render_System.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "menus/Start_UI_Root.h"

namespace {
// A node's centre in window points, the units of the page's touch events.
nlohmann::json Page_Point(const Node* node) {
  if (!node || !node->Active_In_Hierarchy()) return nullptr;
  Vec2 centre = node->World_Position().xy();
  if (Rect_Transform* rt = Rect_Transform::Of(node)) {
    Vec2 c[4];
    rt->World_Corners(c);
    centre = (c[0] + c[2]) * 0.5f;
  }
  const Render_System& rs = Render_System::Ins();
  const Vec2 canvas = rs.canvas_size();
  const SDL_Rect view = rs.viewport();
  float x = static_cast<float>(view.x) + (centre.x + canvas.x * 0.5f) * rs.pixel_scale();
  float y = static_cast<float>(view.y) + (canvas.y * 0.5f - centre.y) * rs.pixel_scale();
  if (SDL_Window* window = rs.window()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vec2 pixels = rs.Pixel_Size();
    if (pixels.x > 0 && pixels.y > 0) {
      x *= static_cast<float>(ww) / pixels.x;
      y *= static_cast<float>(wh) / pixels.y;
    }
  }
  return {x, y};
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* buzzoff_probe() {
  static std::string answer;
  nlohmann::json probe;
  probe["screen"] = Screen_Manager::Ins().current_name();
  if (Start_UI_Root* menu = Start_UI_Root::Ins(); menu && menu->main_Obj && menu->active_menus.empty())
    probe["story"] = Page_Point(menu->main_Obj->Find("Story_Btn"));
  if (Game_Manager* gm = Game_Manager::Ins()) {
    probe["tutorial"] = Game_Manager::Is_Tutorial;
    probe["step"] = static_cast<int>(gm->tutorial_step);
    probe["kills"] = gm->kills_count;
  }
  if (Game_UI_Root* ui = Game_UI_Root::Ins(); ui && ui->tutorial_mgr) {
    Tutorial_Mgr& tutorial = *ui->tutorial_mgr;
    probe["pointer"] = Page_Point(tutorial.tap_pointer);
    // The innermost shown continue control of the panels that wait for the player.
    std::vector<Button*> buttons;
    tutorial.node()->Get_Components_In_Children<Button>(buttons);
    for (Button* b : buttons)
      if (b != tutorial.leave_btn && b->interactable && b->node()->Active_In_Hierarchy())
        probe["next"] = Page_Point(b->node());
  }
  answer = probe.dump();
  return answer.c_str();
}
#endif
