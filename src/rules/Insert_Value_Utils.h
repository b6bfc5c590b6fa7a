#pragma once
// Fills the numbered placeholders "[Params_0]", "[Params_1]" ... of localised texts.

#include <string>
#include <vector>

class Insert_Value_Utils {
 public:
  Insert_Value_Utils() = delete;

  // Replaces every "[Params_i]" by element i, for i = 0, 1, ... in order; placeholders without an
  // element stay.
  static std::string Do_Insert_Value(const std::string& input_str, const std::vector<std::string>& insert_str_list);
  // The same on the current language's text of a term key.
  static std::string Do_Insert_Value_By_Key(const std::string& key, const std::vector<std::string>& insert_str_list);
};
