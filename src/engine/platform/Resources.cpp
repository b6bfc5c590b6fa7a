/*
 * Turns resource paths into real files under an ordered list of root folders and reads them whole.
 * A file lookup checks the path as given, applies the first fitting alias, splits off the folder
 * and asks each root in turn for the name. File names come from a per-folder cache that the const
 * lookups fill and share, so folders_mutex_ is held from before Files_In until its result is no
 * longer used.
 */
#include "engine/platform/Resources.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace {
// Resource paths come from data; none may reach outside the roots. Logs a refusal.
bool Check_Path(const std::string& path) {
  bool safe = !path.empty() && path.front() != '/' && path.find('\0') == std::string::npos;
  // Every lookup passes here, so the parts are walked in place rather than copied out.
  for (size_t start = 0; safe && start <= path.size();) {
    // Only a whole part equal to ".." is refused: "a/../b" stops at its second part, while "a..b"
    // passes. After the last slash find gives npos, which min turns into the path's length, so the
    // last part is tested too.
    const size_t end = std::min(path.find('/', start), path.size());
    safe = path.compare(start, end - start, "..") != 0;
    start = end + 1;
  }
  if (!safe) Log::Error("resources: refused path \"" + path + "\" (absolute or leaving the data folder)");
  return safe;
}

bool Starts_With(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool Ends_With(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Roots_Source {
  std::string variable;
  std::vector<std::string> folders;
};
// Built at first use, so it is ready whenever the Resources constructor asks for the defaults,
// even during static initialisation.
Roots_Source& Default_Source() {
  static Roots_Source source;
  return source;
}
}  // namespace

Resources& Resources::Ins() {
  static Resources resources;
  return resources;
}

Resources::Resources() : roots_(Default_Roots()) {}

void Resources::Set_Default_Roots(std::string variable, std::vector<std::string> folders) {
  Default_Source() = {std::move(variable), std::move(folders)};
  // The source is stored first because Ins() may build the instance from it right here. An
  // instance that already exists still has its old roots and lists, so it needs the explicit
  // Set_Roots.
  Ins().Set_Roots(Default_Roots());
}

std::vector<std::string> Resources::Default_Roots() {
  const Roots_Source& source = Default_Source();
  // An installed or copied game finds its data through the environment instead of the build tree.
  const char* list = source.variable.empty() ? nullptr : std::getenv(source.variable.c_str());
  if (list && *list) {
    std::vector<std::string> roots;
    std::istringstream parts(list);
    std::string root;
    while (std::getline(parts, root, ':')) {
      if (!root.empty()) roots.push_back(root);
    }
    // A list such as "::" holds no folder name and falls through to the folders given by the game.
    if (!roots.empty()) return roots;
  }
  return source.folders;
}

void Resources::Set_Roots(std::vector<std::string> roots) {
  roots_ = std::move(roots);
  const std::lock_guard<std::mutex> hold(folders_mutex_);
  folders_.clear();
}

// The caller must hold folders_mutex_. The returned reference survives later insertions, as
// unordered_map does not move its elements, but not the clear in Set_Roots.
const std::unordered_set<std::string>& Resources::Files_In(const std::string& folder) const {
  const auto [it, inserted] = folders_.try_emplace(folder);
  if (!inserted) return it->second;
  // The plain directory calls: the entry types come with the names, so only links (and file systems
  // that give no type) cost a stat, and no path object is built per entry.
  DIR* dir = opendir(folder.c_str());
  // The empty set inserted above stays, so a folder that cannot be opened counts as empty until
  // the roots are set again.
  if (!dir) return it->second;
  while (const dirent* entry = readdir(dir)) {
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info;
      // Flag 0 follows links: a link to a regular file counts, one to a folder or to nothing does
      // not.
      regular = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) it->second.emplace(entry->d_name);
  }
  closedir(dir);
  return it->second;
}

std::string Resources::Map_Path(const std::string& path) const {
  for (const Alias& alias : aliases_) {
    // With `from` "ui/" and `to` "art/ui/", "ui/icon" becomes "art/ui/icon". Without the slash,
    // "ui" fits only the path "ui" itself.
    if (Ends_With(alias.from, "/") ? Starts_With(path, alias.from) : path == alias.from)
      return alias.to + path.substr(alias.from.size());
  }
  return path;
}

std::optional<std::string> Resources::Find_Folder_With(const std::string& folder, const std::string& extension) const {
  if (!Check_Path(folder)) return std::nullopt;
  const std::lock_guard<std::mutex> hold(folders_mutex_);
  for (const std::string& root : roots_) {
    const std::string folder_path = root + "/" + folder;
    const std::unordered_set<std::string>& files = Files_In(folder_path);
    if (std::any_of(files.begin(), files.end(), [&](const std::string& file) { return Ends_With(file, extension); }))
      return folder_path;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::Find(const std::string& path, const std::vector<std::string>& extensions) const {
  if (!Check_Path(path)) return std::nullopt;
  const std::string mapped = Map_Path(path);
  // "<folder>/<name>" with the folder relative to a root; a path without a folder names the root itself.
  const size_t slash = mapped.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : mapped.substr(0, slash);
  const std::string name = mapped.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::lock_guard<std::mutex> hold(folders_mutex_);
  for (const std::string& root : roots_) {
    std::string folder_path = root;
    if (!folder.empty()) folder_path.append("/").append(folder);
    const std::unordered_set<std::string>& files = Files_In(folder_path);
    // Roots are the outer loop, so a file in an earlier root wins with any listed extension, even
    // when a later root has the name with the first one.
    for (const std::string& extension : extensions) {
      std::string file = name + extension;
      if (files.count(file)) return folder_path.append("/").append(file);
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::Load_Text(const std::string& path) const {
  // Find makes this check as well, but doing it here keeps a refused path from also being logged
  // as not found.
  if (!Check_Path(path)) return std::nullopt;
  // The empty extension comes last, for paths that already carry theirs: "a.txt" is tried as
  // "a.txt.json", "a.txt.csv" and "a.txt.txt" before "a.txt".
  const auto file = Find(path, {".json", ".csv", ".txt", ""});
  if (!file) {
    std::string searched;
    for (const std::string& root : roots_) searched += (searched.empty() ? "" : ", ") + root;
    Log::Error("resources: no text resource \"" + path + "\" (as " + Map_Path(path) + ") under " + searched);
    return std::nullopt;
  }
  return Read_File(*file);
}

std::optional<std::string> Resources::Read_File(const std::string& file_path) {
  std::ifstream in(file_path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file_path, ec)) {
    Log::Error("cannot open " + file_path);
    return std::nullopt;
  }
  // One block read: the sound clips are megabytes, and a character-wise copy is slow in debug builds.
  std::string bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(bytes.data(), size);
    // A short read sets only eofbit and failbit, which bad() does not see, so badbit is set by
    // hand to reach the error below.
    if (in.gcount() != size) in.setstate(std::ios::badbit);
  }
  if (in.bad()) {
    Log::Error("cannot read " + file_path);
    return std::nullopt;
  }
  return bytes;
}
