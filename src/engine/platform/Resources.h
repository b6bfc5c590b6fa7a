#pragma once
// Resources by path without extension, the way the game names them, through the short names it gives
// its folders (aliases). A path is looked up under the mounted roots in order (for a game, its
// committed data folder, then its build's generated one), with the extensions each kind uses. Each folder
// is listed once, when it is first searched: the data do not change while the game runs, and a
// start asks for hundreds of files. Mounting roots again drops the lists.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Resources {
 public:
  static Resources& Ins();

  // Root folders searched in order. The defaults are the folders the game gives here, or the
  // colon-separated list in its environment variable when that is set (a game run away from its
  // build tree). Giving them mounts them.
  static void Set_Default_Roots(std::string variable, std::vector<std::string> folders);
  static std::vector<std::string> Default_Roots();
  void Set_Roots(std::vector<std::string> roots);
  const std::vector<std::string>& roots() const { return roots_; }

  // A path equal to an alias's `from`, or starting with it when `from` ends in '/', is looked up with
  // that part replaced by `to`; the first alias that fits wins.
  struct Alias {
    std::string from;
    std::string to;
  };
  void Set_Aliases(std::vector<Alias> aliases) { aliases_ = std::move(aliases); }

  // The first existing file "<root>/<mapped path><ext>" for the given extensions; nullopt if none.
  std::optional<std::string> Find(const std::string& path, const std::vector<std::string>& extensions) const;
  // The first "<root>/<folder>" that holds a file with that extension; nullopt if none does.
  std::optional<std::string> Find_Folder_With(const std::string& folder, const std::string& extension) const;
  // A text resource (".json", ".txt", ".csv"); bytes returned as they are (no BOM removal).
  std::optional<std::string> Load_Text(const std::string& path) const;
  // Reads a whole file by real file name.
  static std::optional<std::string> Read_File(const std::string& file_path);

 private:
  Resources();
  std::string Map_Path(const std::string& path) const;
  // The names of the regular files directly in `folder` (none when it does not exist).
  const std::unordered_set<std::string>& Files_In(const std::string& folder) const;

  std::vector<std::string> roots_;
  std::vector<Alias> aliases_;
  mutable std::mutex folders_mutex_;
  mutable std::unordered_map<std::string, std::unordered_set<std::string>> folders_;
};
