#pragma once
// Base of every pop-up shown through a window's pop-up stack (the shop's and the factory's): one
// show for each way a pop-up is opened, and a hide. Each base show only makes the pop-up visible.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "rules/Skill_Data.h"

class Shop_Pop : public Component {
 public:
  // Shown again, without new arguments, when the pop-up above it closes.
  virtual void Do_Show();
  virtual void Do_Show(int32_t id);
  virtual void Do_Show(bool is_ad);
  virtual void Do_Show(const std::string& id);
  virtual void Do_Show(const std::string& id, int32_t m_type, int32_t show_count,
                       const std::vector<Rule::Skill_Data>& list);
  virtual void Do_Hide();
  // A literal item key would otherwise pick the bool show.
  void Do_Show(const char* id) { Do_Show(std::string(id)); }
};
