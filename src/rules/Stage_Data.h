#pragma once
// One stage of the rules (registry map Stage: "Tutorial", "1".."45", endless tiers "1001".."4001"):
// its waves, boss, pacing and first-clear reward.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/Csv_Data.h"
#include "rules/Ordered_Map.h"

namespace Rule {
class Stage_Data : public Csv_Data {
 public:
  Ordered_Map<int32_t> Monster_List;  // kind key -> draw weight of the regular waves
  int32_t Monster_Amount = 0;
  float Generate_Speed = 0.0f;
  std::string Boss;                    // "" or "NoUse": no boss
  Ordered_Map<int32_t> Follower_List;  // kind key -> draw weight during the boss phase
  float Follower_Generate_Speed = 0.0f;
  int32_t Distance = 0;
  float Bite_Delay = 0.0f;
  std::string Unlock_Item;  // "" or "NoUse": none

  void parse_with_string(const std::vector<std::string>& data_string) override;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    Csv_Data::Visit_Fields(self, v);
    v("Monster_List", self.Monster_List);
    v("Monster_Amount", self.Monster_Amount);
    v("Generate_Speed", self.Generate_Speed);
    v("Boss", self.Boss);
    v("Follower_List", self.Follower_List);
    v("Follower_Generate_Speed", self.Follower_Generate_Speed);
    v("Distance", self.Distance);
    v("Bite_Delay", self.Bite_Delay);
    v("Unlock_Item", self.Unlock_Item);
  }

  bool operator==(const Stage_Data&) const = default;
};
}  // namespace Rule
