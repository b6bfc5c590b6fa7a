#pragma once
// The main menu screen with the story windows: progress set-ups (stages won, stock, equipment), the
// battle's static choice reset, and reading the windows' pictures and texts.

#include <gtest/gtest.h>

#include <string>

#include "battle/Game_Manager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "support/Screen_Fixture.h"

class Stage_Windows_Fixture : public Screen_Fixture {
 protected:
  static constexpr const char* STAGES = "Canvas/Windows/Stage_Select";
  static constexpr const char* PREPAIR = "Canvas/Windows/Prepair_Game";
  static constexpr const char* MODES = "Canvas/Windows/Mode_Select";

  void SetUp() override {
    Screen_Fixture::SetUp();
    Game_Manager::Auto_Enter_Stage = false;
    Game_Manager::Is_Tutorial = false;
    Game_Manager::Is_Endless = false;
    Game_Manager::Stage_Index.clear();
    Clear_Modes();
    Start_UI_Root::Is_Login = false;
  }

  static void Clear_Modes() {
    Game_Manager::Is_Double_Amount = Game_Manager::Is_Double_Hp = false;
    Game_Manager::Is_Blind = Game_Manager::Is_One_Blood = false;
  }

  static ::Stage_Lock& Lock(const std::string& id) { return *Game_Data::Ins().Stage_Lock.find(id); }

  // Stages 1..n won in every mode (n + 1 is then open), as a long game leaves them.
  static void Win_Stages(int32_t n) {
    for (int32_t i = 1; i <= n + 1 && i <= 45; ++i) {
      ::Stage_Lock& s = Lock(std::to_string(i));
      s.Unlock_Normal = true;
      if (i > n) continue;
      s.Unlock_Double_Amount = s.Unlock_Double_Hp = s.Unlock_Blind = s.Unlock_One_Blood = true;
      s.Complete_All_Mode = true;
    }
  }

  // The main menu, after its first frame.
  void Open_Start() {
    ASSERT_TRUE(Load_Screen("start"));
    Step();
  }

  static std::string Sprite_Of(const std::string& path) {
    Node* n = Find(path);
    const Image* img = n ? n->Get_Component<Image>() : nullptr;
    return img && img->sprite ? img->sprite->name : "";
  }

  static Vec2 Anchored(const std::string& path) {
    Node* n = Find(path);
    Rect_Transform* rt = n ? Rect_Transform::Of(n) : nullptr;
    return rt ? rt->anchored_position() : Vec2(-9999, -9999);
  }

  static std::string Float_Tip() { return Shown("Canvas/Float_Tip") ? Text_Of("Canvas/Float_Tip/Text") : ""; }

  static std::string Screen_Name() { return Screen_Manager::Ins().current_name(); }
};
