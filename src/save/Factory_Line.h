#pragma once
// One production line of the factory: what it makes, since when, and what waits in its storage.

#include <cstdint>
#include <string>

#include "engine/core/Date_Time.h"

class Factory_Line {
 public:
  std::string Item_Index = "NoUse";  // "NoUse" or "": idle
  Date_Time Start_Produce_Time = Date_Time::Max_Value();
  int32_t Produced_Count = 0;
  int32_t Storage_Limit_Lv = 0;

  template <class Self, class Visitor>
  static void Visit_Fields(Self& self, Visitor& v) {
    v("Item_Index", self.Item_Index);
    v("Start_Produce_Time", self.Start_Produce_Time);
    v("Produced_Count", self.Produced_Count);
    v("Storage_Limit_Lv", self.Storage_Limit_Lv);
  }

  bool operator==(const Factory_Line&) const = default;
};
