/*
 * Keeps at most one screen tree and one persistent tree, plus a list of raw pointers to both. A
 * requested load only stores a name; Apply_Pending later takes it and runs Load_Screen_Now, which
 * hands the built tree to Set_Screen. Code that replaces or drops a tree must call Update_Roots
 * afterwards, or the list dangles.
 */
#include "engine/scene/Screen_Manager.h"

#include "engine/core/Log.h"
#include "engine/scene/Layout.h"

Screen_Manager& Screen_Manager::Ins() {
  static Screen_Manager manager;
  return manager;
}

Node* Screen_Manager::Persistent_Root() {
  if (!persistent_) {
    persistent_ = std::make_unique<Node>(PERSISTENT_ROOT_NAME);
    Update_Roots();
  }
  return persistent_.get();
}

// A second request before Apply_Pending overwrites the first, so only the latest name loads.
void Screen_Manager::Load_Screen(const std::string& name) { pending_ = name; }

bool Screen_Manager::Load_Screen_Now(const std::string& name, std::string& error) {
  // The old tree dies before the new one is built, so screen objects that register a static instance
  // when they awake never meet their predecessor.
  current_.reset();
  Update_Roots();
  current_name_.clear();
  std::unique_ptr<Node> root = builder ? builder(name, error) : Layout::Instantiate("screens/" + name, error);
  if (!root) {
    Log::Error("screen \"" + name + "\" failed to load: " + error);
    return false;
  }
  Set_Screen(name, std::move(root));
  return true;
}

void Screen_Manager::Set_Screen(const std::string& name, std::unique_ptr<Node> root) {
  current_.reset();
  current_ = std::move(root);
  Update_Roots();
  current_name_ = name;
}

bool Screen_Manager::Apply_Pending(std::string& error) {
  if (!pending_) return true;
  const std::string name = std::move(*pending_);
  // Cleared before loading, so a request made while the new screen is being built waits for the
  // next call.
  pending_.reset();
  return Load_Screen_Now(name, error);
}

void Screen_Manager::Update_Roots() {
  roots_.clear();
  if (current_) roots_.push_back(current_.get());
  if (persistent_) roots_.push_back(persistent_.get());
}

void Screen_Manager::Unload_All() {
  current_.reset();
  persistent_.reset();
  Update_Roots();
  current_name_.clear();
  pending_.reset();
}
