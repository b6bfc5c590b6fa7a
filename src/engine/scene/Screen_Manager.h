#pragma once
// Owns the loaded screen (one node tree built from data/screens/<name>.json) and the persistent root
// "Dont_Destory_Root" that survives every screen change. Screen loads requested during a frame happen
// at its end, so nothing is destroyed under a running update.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class Screen_Manager {
 public:
  static constexpr const char* PERSISTENT_ROOT_NAME = "Dont_Destory_Root";
  static Screen_Manager& Ins();

  Node* Persistent_Root();
  Node* Current_Root() const { return current_.get(); }
  const std::string& current_name() const { return current_name_; }

  // Deferred to the end of the frame.
  void Load_Screen(const std::string& name);
  bool has_pending_load() const { return pending_.has_value(); }
  // Builds a screen at once (start-up, tests), after destroying the current one. On failure no screen
  // is loaded and `error` says why.
  bool Load_Screen_Now(const std::string& name, std::string& error);
  // Replaces the current screen with a tree built by code (tests).
  void Set_Screen(const std::string& name, std::unique_ptr<Node> root);
  // The frame loop calls this at the end of each frame. False when a requested load failed.
  bool Apply_Pending(std::string& error);

  // Drawing and input order: the screen, then the persistent root. Kept as they change, so the frame
  // loop reads them every frame without making a list.
  const std::vector<Node*>& Roots() const { return roots_; }
  // Screens are built by this hook when set (the game may add set-up around layouts); else by Layout.
  std::function<std::unique_ptr<Node>(const std::string& name, std::string& error)> builder;

  // Destroys the screen and the persistent root (end of run, tests).
  void Unload_All();

 private:
  Screen_Manager() = default;
  void Update_Roots();

  std::unique_ptr<Node> current_;
  std::unique_ptr<Node> persistent_;
  std::vector<Node*> roots_;
  std::string current_name_;
  std::optional<std::string> pending_;
};
