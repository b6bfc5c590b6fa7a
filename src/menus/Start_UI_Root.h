#pragma once
// Root of the main menu screen ("start"): the main view with its gates and red dots, the stack of
// window menus opened over it, and the pop-ups several windows share.

#include <cstdint>
#include <stack>
#include <string>
#include <vector>

#include "meta/Main_Menu_Host.h"
#include "rules/Define.h"

class Button;
class Image;
class Menu_Manager;
class Node;
class Text;

class Start_UI_Root : public Main_Menu_Host {
 public:
  // The order of window_menus.
  enum class Menu_Index : int32_t {
    Stage_Select = 0,
    Prepair_Game = 1,
    Shop = 2,
    Factory = 3,
    Handbook = 4,
    Achievement = 5,
    Setting = 6,
    Mode_Select = 7,
    Gym = 8,
    Sign_In = 9,
  };

  // The host is only ever the main menu's root.
  static Start_UI_Root* Ins() { return static_cast<Start_UI_Root*>(host); }
  // The developer strip (--dev) with the developer operations below.
  static inline bool Show_Dev_Tools = false;

  Text* highest_score_txt = nullptr;
  Image* endless_BG = nullptr;
  std::string endless_unlock_sp;
  std::string endless_lock_sp;
  Node* endless_lock = nullptr;
  Node* factory_lock = nullptr;
  Node* shop_lock = nullptr;
  Node* gym_lock = nullptr;
  Node* shop_red_dot = nullptr;
  Node* factory_red_dot = nullptr;
  Node* achieve_red_dot = nullptr;
  Node* achieve_obj = nullptr;
  Node* handbook_obj = nullptr;
  Node* sign_in_obj = nullptr;
  Node* sign_red_dot = nullptr;
  std::stack<Menu_Manager*> active_menus;
  Node* main_Obj = nullptr;
  static constexpr size_t WINDOW_COUNT = 10;
  std::vector<Menu_Manager*> window_menus;  // by Menu_Index

  // Main view buttons.
  void story_mode();
  void endless_mode();
  void shop();
  void factory() override;
  void gym();
  void handbook();
  void achievement();
  void setting();
  void sign_in();

  // Used by the windows.
  void enter_stage(const std::string& stage_id);
  void Show_Menu(Menu_Index index);
  void Close_Menu();
  // What the windows' close requests (Menu_Manager::Request_Close) reach: Close_Menu on the main
  // menu, when there is one.
  static void Close_Top_Menu();
  bool Has_Daily_Gift() const;
  void reshow_endless();
  void Unlock_Endless_Callback(bool is_success);

  // Developer operations; none saves by itself.
  void Treat_Get_Item();
  void Treat_Unlock_Stage();
  void Test_Upgrade_Item();

  // What the windows changed since the last write, written now (the save point of the main view).
  void Save_Pending_Changes();
  // The app's quit service: leaving from the main menu closes its open windows and writes its pending
  // changes; a battle, which saves only through its result window, writes nothing.
  static void On_App_Quit();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Start() override;
  // The login report once the network clock is valid, the red dots and the buttons that come and go;
  // Esc goes back.
  void Update() override;
  void On_Destroy() override;

 private:
  // Esc: the top pop-up declines, else the top window closes.
  void Back();
  void reshow_locks();
  // The logo and the record carry words: they follow a change of language (the settings window).
  void reshow_language();
  void reshow_shop_dot();
  void reshow_factory_dot();
  void reshow_achieve_dot();
  void reshow_sign_in();
  void Show_Login_Report();
  // A stage's normal mode is open.
  static bool Is_Unlocked(const std::string& stage_id);

  Image* logo_img = nullptr;   // optional
  std::string shown_language;  // the language the logo and the record were drawn in
  Node* dev_strip = nullptr;   // optional
  Node* later_hint = nullptr;  // optional: says what opens after the tutorial, in the place it opens
  // The main view's buttons; each is optional so a layout may leave one out.
  Button* story_btn = nullptr;
  Button* endless_btn = nullptr;
  Button* shop_btn = nullptr;
  Button* factory_btn = nullptr;
  Button* gym_btn = nullptr;
  Button* handbook_btn = nullptr;
  Button* achieve_btn = nullptr;
  Button* setting_btn = nullptr;
  Button* sign_in_btn = nullptr;
  Button* dev_item_btn = nullptr;
  Button* dev_stage_btn = nullptr;
  Button* dev_upgrade_btn = nullptr;
};
