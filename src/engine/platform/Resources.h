#pragma once
// Resources by path without extension, the way the game names them ("Data/data", "Csv/Monster",
// "Prefabs/Mosquito"). A path is looked up under the mounted roots in order (the committed data
// folder, then the build's generated data folder), with the extensions each kind uses. Each folder
// is listed once, when it is first searched: the data do not change while the game runs, and a
// start asks for hundreds of files. Mounting roots again drops the lists.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Resources {
 public:
  static Resources& Ins();

  // Root folders searched in order. The defaults are the source and build data folders, or the
  // colon-separated list in BUZZOFF_DATA_DIRS when that is set (a game run away from its build tree).
  static std::vector<std::string> Default_Roots();
  void Set_Roots(std::vector<std::string> roots);
  const std::vector<std::string>& roots() const { return roots_; }

  // The first existing file "<root>/<mapped path><ext>" for the given extensions; nullopt if none.
  std::optional<std::string> Find(const std::string& path, const std::vector<std::string>& extensions) const;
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
  mutable std::mutex folders_mutex_;
  mutable std::unordered_map<std::string, std::unordered_set<std::string>> folders_;
};
