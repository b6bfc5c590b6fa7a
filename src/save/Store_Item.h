#pragma once
// One store offer or chest prize: an item key and a number of packages.

#include <cstdint>
#include <string>

class Store_Item {
 public:
  std::string Item_Index;
  int32_t Package_Count = 0;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Item_Index", self.Item_Index);
    v("Package_Count", self.Package_Count);
  }

  bool operator==(const Store_Item&) const = default;
};
