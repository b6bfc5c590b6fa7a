#pragma once
// The start-up object: the first one is kept under the persistent root and loads language, rules,
// settings and progress once per run; a later copy (its screen shown again) destroys its own node.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Node;

class Init_Game : public Component {
 public:
  // The kept start-up object; nullptr before the first start.
  static inline Node* DDgo = nullptr;

  // Why start-up could not load the rules or the progress, for the start-up screen to show;
  // "" when all went well.
  static const std::string& Start_Error() { return start_error; }

  // Services that start-up creates, handed in (Install_Service_Hooks) so that a test can start up
  // without them. Each is called when set.
  struct Service_Hooks {
    Define::CallBack Create_Template_Registry;  // Prefab_Manager::Ins()
    Define::CallBack Create_Ad_Facade;          // Ad_Manager::Ins(), which starts loading a video
  };
  static void Set_Service_Hooks(Service_Hooks hooks);
  // Told whether start-up's own saves landed: the first settings, the new game (Save_Alert::Report,
  // in the menus).
  using Save_Reporter = std::function<void(bool saved, bool settings)>;
  static void Set_Save_Reporter(Save_Reporter reporter) { save_reporter = std::move(reporter); }

  void Awake() override;
  void On_Destroy() override;

 private:
  friend void Reset_For_Tests();
  static void init_data();

  static inline Service_Hooks hooks;
  static inline Save_Reporter save_reporter;
  static inline bool has_run = false;
  static inline std::string start_error;
};
