#pragma once
// One row of the shop's weight table: an item key and its draw weights in the store and in the
// video-reward chest (0: never offered there).

#include <cstdint>
#include <vector>

#include "rules/Csv_Data.h"

namespace Rule {
class Weight_Data : public Csv_Data {
 public:
  int32_t Shop_Weight = 0;
  int32_t AD_Chest_Weight = 0;

  void parse_with_string(const std::vector<std::string>& data_string) override;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    Csv_Data::Visit_Fields(self, v);
    v("Shop_Weight", self.Shop_Weight);
    v("AD_Chest_Weight", self.AD_Chest_Weight);
  }
};
}  // namespace Rule
