#pragma once
// A screen holding one main-menu window alone: a canvas with the window's template (hidden until
// opened), the achievement counter, and the icon and sound managers the windows use.

#include <string>

#include "engine/platform/Localization.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "support/Screen_Fixture.h"
#include "windows/Menu_Manager.h"

class Meta_Window_Fixture : public Screen_Fixture {
 protected:
  // Builds the screen with the template "Prefabs/Windows/<window>" under "Canvas/<window>".
  ::testing::AssertionResult Load_Window(const std::string& window) {
    name = window;
    const Layout::Json layout = {
        {"name", "Meta_Test"},
        {"children",
         {{{"name", "Canvas"},
           {"components",
            {{{"type", "Canvas"}},
             {{"type", "Rect_Transform"}, {"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}}}},
           {"children", {{{"template", "Prefabs/Windows/" + window}, {"active", false}}}}},
          {{"name", "Achieve_Tip"}, {"components", {{{"type", "Achieve_Tip_Mgr"}}}}},
          {{"template", "Prefabs/Texture_Manager"}},
          {{"template", "Prefabs/Audio_Manager"}}}}};
    std::string error;
    std::unique_ptr<Node> root = Layout::Build(layout, "meta test screen", error);
    if (!root) return ::testing::AssertionFailure() << error;
    Screen_Manager::Ins().Set_Screen("meta_test", std::move(root));
    Step();
    return ::testing::AssertionSuccess();
  }
  // Opens the window the way the main menu does.
  void Open() {
    Find(Path())->Get_Component<Menu_Manager>()->Do_Show();
    Step();
  }
  // "en" or "zh"; shown texts follow on the next frame.
  void Set_Language(const std::string& code) {
    Localization::Ins().Set_Language(code == "zh" ? "简体中文" : "English");
    Step();
  }
  std::string Path(const std::string& part = "") const { return "Canvas/" + name + (part.empty() ? "" : "/" + part); }

  std::string name;
};
