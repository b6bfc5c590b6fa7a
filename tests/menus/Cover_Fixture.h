#pragma once
// The title screen as the game shows it first: start-up runs while it is built (and picks its own
// language), the chosen language is set before the first frame, and the scenes it asks for are
// recorded, "start" standing in as an empty screen (the main menu has its own tests).

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "menus/Cover_UI_Root.h"
#include "support/Screen_Fixture.h"

class Cover_Fixture : public Screen_Fixture {
 protected:
  void SetUp() override {
    Screen_Fixture::SetUp();
    Screen_Manager::Ins().builder = [this](const std::string& name, std::string& error) -> std::unique_ptr<Node> {
      loads.push_back(name);
      if (name == "start") return std::make_unique<Node>("Start");
      return Layout::Instantiate("screens/" + name, error);
    };
  }
  void TearDown() override {
    Screen_Fixture::TearDown();
    Screen_Manager::Ins().builder = nullptr;
  }

  Cover_UI_Root* Show_Title(const std::string& language = "English") {
    loads.clear();
    const ::testing::AssertionResult loaded = Load_Screen("cover");
    if (!loaded) {
      ADD_FAILURE() << loaded.message();
      return nullptr;
    }
    Localization::Ins().Set_Language(language);
    Step();
    Node* canvas = Find("Canvas");
    return canvas ? canvas->Get_Component<Cover_UI_Root>() : nullptr;
  }
  int Loads_Of(const std::string& name) const {
    int n = 0;
    for (const std::string& l : loads) n += l == name;
    return n;
  }
  // Somewhere on the field away from every panel and hint.
  static Vec2 Field_Point() { return Vec2(-200, 60); }

  std::vector<std::string> loads;  // screens built, in order
};
