/*
 * Fills numbered placeholders with one full pass over the text per list element; the key variant
 * fetches its text from Localization first.
 */
#include "rules/Insert_Value_Utils.h"

#include "engine/platform/Localization.h"

std::string Insert_Value_Utils::Do_Insert_Value(const std::string& input_str,
                                                const std::vector<std::string>& insert_str_list) {
  std::string text = input_str;
  for (size_t i = 0; i < insert_str_list.size(); ++i) {
    const std::string placeholder = "[Params_" + std::to_string(i) + "]";
    const std::string& value = insert_str_list[i];
    // The search resumes behind the inserted value, so a value containing its own placeholder
    // cannot loop forever.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

std::string Insert_Value_Utils::Do_Insert_Value_By_Key(const std::string& key,
                                                       const std::vector<std::string>& insert_str_list) {
  return Do_Insert_Value(Localization::Ins().Get(key), insert_str_list);
}
