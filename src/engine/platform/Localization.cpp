#include "engine/platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {
struct Csv_Row {
  int line = 0;  // where the row starts: a quoted cell may span lines
  std::vector<std::string> cells;
};

// Standard CSV: cells split by commas, a cell in double quotes may hold commas, line breaks and
// doubled quotes. Rows end with LF or CR LF; CR LF inside a quoted cell reads as LF, so a table
// saved either way gives the same texts. Fails with the problem and its line in `error`.
bool Parse_Csv(std::string_view text, std::vector<Csv_Row>& rows, std::string& error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    Csv_Row row;
    row.line = line;
    std::string cell;
    bool row_done = false;
    while (!row_done) {
      if (i < text.size() && text[i] == '"') {
        const int opened_at = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            error = "line " + std::to_string(opened_at) + ": quoted cell not closed";
            return false;
          }
          const char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              cell += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\r' && i < text.size() && text[i] == '\n') continue;
          if (c == '\n') ++line;
          cell += c;
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text.substr(i, 2) != "\r\n") {
          error = "line " + std::to_string(line) + ": text after a closing quote";
          return false;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text.substr(i, 2) != "\r\n") cell += text[i++];
      }
      row.cells.push_back(std::move(cell));
      cell.clear();
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      if (i < text.size()) {
        i += text[i] == '\r' ? 2 : 1;
        ++line;
      }
      row_done = true;
    }
    // Blank lines (a trailing line break, spacing between groups of terms) hold no term.
    if (!(row.cells.size() == 1 && row.cells[0].empty())) rows.push_back(std::move(row));
  }
  return true;
}
}  // namespace

Localization& Localization::Ins() {
  static Localization table;
  return table;
}

bool Localization::Load_Folder(const std::string& folder) {
  std::error_code ec;
  // Data roots are mounted over each other, and not every root has terms of its own.
  if (!std::filesystem::exists(folder, ec) && !ec) {
    Log::Info("localization: no term folder " + folder);
    return true;
  }
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".csv" && it->is_regular_file()) files.push_back(it->path());
  }
  if (ec) {
    Log::Error("localization: cannot read folder " + folder + ": " + ec.message());
    return false;
  }
  if (files.empty()) Log::Info("localization: no term files (*.csv) in " + folder);
  // Name order, so which of two clashing files is refused does not depend on the file system.
  std::sort(files.begin(), files.end());
  bool all_loaded = true;
  for (const auto& file : files) {
    const auto text = Resources::Read_File(file.string());
    all_loaded = (text && Load_Text(*text, file.string())) && all_loaded;
  }
  return all_loaded;
}

bool Localization::Load_Roots(const std::vector<std::string>& roots) {
  bool ok = true;
  std::string searched;
  for (const std::string& root : roots) {
    const std::string folder = root + "/lang";
    ok = Load_Folder(folder) && ok;
    searched += (searched.empty() ? "" : ", ") + folder;
  }
  if (Keys().empty()) {
    Log::Error("localization: no term files (*.csv) in " +
               (searched.empty() ? std::string("no data folder") : searched));
    return false;
  }
  return ok;
}

bool Localization::Load_Text(const std::string& csv_text, const std::string& source) {
  const auto fail = [&](const std::string& problem) {
    Log::Error("localization: " + source + ": " + problem);
    return false;
  };
  std::vector<Csv_Row> rows;
  std::string error;
  if (!Parse_Csv(csv_text, rows, error)) return fail(error);
  if (rows.empty()) return fail("empty file, expected a header row \"Key,<language>...\"");

  const Csv_Row& header = rows.front();
  if (header.cells.size() < 2 || header.cells[0] != "Key") {
    return fail("line " + std::to_string(header.line) + ": header must be \"Key\" followed by languages");
  }
  const std::vector<std::string> file_languages(header.cells.begin() + 1, header.cells.end());
  for (size_t a = 0; a < file_languages.size(); ++a) {
    if (file_languages[a].empty()) return fail("line " + std::to_string(header.line) + ": empty language name");
    if (std::find(file_languages.begin(), file_languages.begin() + a, file_languages[a]) !=
        file_languages.begin() + a) {
      return fail("line " + std::to_string(header.line) + ": language \"" + file_languages[a] + "\" twice");
    }
  }

  // The whole file is checked before any of it is added, so a refused file leaves no half of itself.
  std::map<std::string, std::map<std::string, std::string>> added;
  std::map<std::string, std::string> added_sources;
  for (size_t r = 1; r < rows.size(); ++r) {
    const Csv_Row& row = rows[r];
    const std::string at = "line " + std::to_string(row.line) + ": ";
    if (row.cells.size() != header.cells.size()) {
      return fail(at + std::to_string(row.cells.size()) + " cells, the header has " +
                  std::to_string(header.cells.size()));
    }
    const std::string& key = row.cells[0];
    if (key.empty()) return fail(at + "empty key");
    const auto earlier = term_sources_.find(key);
    const auto in_file = added_sources.find(key);
    if (earlier != term_sources_.end() || in_file != added_sources.end()) {
      const std::string& first_at = earlier != term_sources_.end() ? earlier->second : in_file->second;
      return fail(at + "key \"" + key + "\" is defined twice (first at " + first_at + ")");
    }
    added_sources.emplace(key, source + ":" + std::to_string(row.line));
    auto& texts = added[key];
    for (size_t c = 1; c < row.cells.size(); ++c) {
      // An empty cell is a term not yet translated: it reads as missing, not as an empty text.
      if (!row.cells[c].empty()) texts[file_languages[c - 1]] = row.cells[c];
    }
  }

  terms_.merge(added);
  term_sources_.merge(added_sources);
  for (const std::string& language : file_languages) {
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) languages_.push_back(language);
  }
  if (language_.empty()) {
    language_ = languages_.front();
    ++revision_;
  }
  return true;
}

void Localization::Clear() {
  languages_.clear();
  language_.clear();
  ++revision_;
  terms_.clear();
  term_sources_.clear();
  reported_missing_.clear();
}

bool Localization::Set_Language(const std::string& language) {
  if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) {
    Log::Warning("localization: no language \"" + language + "\", keeping \"" + language_ + "\"");
    return false;
  }
  if (language_ != language) ++revision_;
  language_ = language;
  return true;
}

bool Localization::Has_Term(const std::string& key) const { return terms_.count(key) != 0; }

std::string Localization::Get(const std::string& key) const {
  std::string text;
  if (Try_Get(key, language_, text)) return text;
  if (reported_missing_.insert(key).second) {
    Log::Warning("localization: no text for term \"" + key + "\" in \"" + language_ + "\"");
  }
  return key;
}

bool Localization::Try_Get(const std::string& key, const std::string& language, std::string& out) const {
  const auto term = terms_.find(key);
  if (term == terms_.end()) return false;
  const auto text = term->second.find(language);
  if (text == term->second.end()) return false;
  out = text->second;
  return true;
}

std::vector<std::string> Localization::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(terms_.size());
  for (const auto& [key, texts] : terms_) keys.push_back(key);
  return keys;
}
