#pragma once
// The term table: every term key's text in each language. Loaded from every *.csv under data/lang
// (header "Key" then one column per language, e.g. "简体中文", "English"). A missing term shows its
// key and is logged once.

#include <map>
#include <set>
#include <string>
#include <vector>

class Localization {
 public:
  static Localization& Ins();

  // Reads all term files of a folder, in name order (a missing folder holds none). Returns false and
  // logs a line naming the file on a malformed file or a key defined twice; other files still load.
  bool Load_Folder(const std::string& folder);
  // Reads the "lang" folder of every data root. A root may lack one, but when no root holds a term
  // every text would show its bare key: that fails (logged, naming the folders searched).
  bool Load_Roots(const std::vector<std::string>& roots);
  // Adds the terms of one CSV text (for tests). `source` names it in error messages.
  bool Load_Text(const std::string& csv_text, const std::string& source);
  void Clear();

  // Setting a language the table does not have keeps the current one and returns false.
  bool Set_Language(const std::string& language);
  const std::string& language() const { return language_; }
  // Grows whenever the current language changes, so shown texts can tell they need their text again.
  int revision() const { return revision_; }
  std::vector<std::string> Languages() const { return languages_; }

  bool Has_Term(const std::string& key) const;
  // Text in the current language; the key itself when missing (logged once per key).
  std::string Get(const std::string& key) const;
  // Text of a key in a given language, or nullopt-like empty string and false.
  bool Try_Get(const std::string& key, const std::string& language, std::string& out) const;
  std::vector<std::string> Keys() const;

 private:
  Localization() = default;
  std::vector<std::string> languages_;
  std::string language_;
  int revision_ = 0;
  std::map<std::string, std::map<std::string, std::string>> terms_;  // key -> language -> text
  std::map<std::string, std::string> term_sources_;                  // key -> "file:line", for clashes
  mutable std::set<std::string> reported_missing_;
};
