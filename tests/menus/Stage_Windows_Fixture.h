#pragma once
// The main menu screen with the story windows: progress set-ups (stages won, stock, equipment), the
// battle's static choice reset, and reading the windows' pictures and texts.

#include <gtest/gtest.h>

#include <string>

#include "battle/Game_Manager.h"
#include "engine/platform/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "menus/Start_UI_Root.h"
#include "save/Game_Data.h"
#include "support/Screen_Fixture.h"
#include "support/Screen_Shot.h"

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

  void TearDown() override {
    // Whatever else the main menu reports, these windows and their data log no error.
    for (const std::string& e : errors)
      for (const char* mine : {"Stage_", "Prepair", "Mode_Select", "Skill_Element", "Scroll_Tip", "Texture_Manager"})
        EXPECT_EQ(e.find(mine), std::string::npos) << e;
    Screen_Fixture::TearDown();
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

  // Check_Texts over a window whose list scrolls under `view`: list entries count only while they lie
  // wholly inside the view (the rest is clipped away and not shown).
  static void Check_Window_Texts(const std::string& frame, const std::string& window, const std::string& view) {
    Node* win = Find(window);
    Node* view_node = Find(view);
    ASSERT_NE(win, nullptr) << window;
    ASSERT_NE(view_node, nullptr) << view;
    Vec2 v[4];
    Rect_Transform::Of(view_node)->World_Corners(v);
    std::vector<Text*> texts;
    win->Get_Components_In_Children(texts);
    for (Text* t : texts) {
      Node* entry = nullptr;
      for (Node* n = t->node(); n && n != win; n = n->parent())
        if (n->parent() && n->parent()->parent() == view_node) entry = n;
      if (entry) {
        Vec2 e[4];
        Rect_Transform::Of(entry)->World_Corners(e);
        if (e[0].y < v[0].y - 0.5f || e[2].y > v[2].y + 0.5f) continue;
      }
      Check_Texts(frame, t->node());
    }
  }

  // Takes `frame` in both languages and checks it; `show` builds the screen anew in the language
  // (fixed captions take their text when the screen loads).
  template <class Show>
  void Shots(const std::string& frame, const std::string& window, const std::string& view, Show show) {
    for (const char* language : {"English", "简体中文"}) {
      Localization::Ins().Set_Language(language);
      show();
      Step(20);
      const std::string name = frame + (language[0] == 'E' ? "_en" : "_zh");
      Screen_Shot::Take(name);
      Check_Window_Texts(name, window, view);
    }
  }

  static std::string Screen_Name() { return Screen_Manager::Ins().current_name(); }
};
