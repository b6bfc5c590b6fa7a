/*
 * Starts a program as a child process, collects what it prints in a log file inside a new temp
 * folder, and returns that text with the exit status. Run only fills in the game binary's path;
 * Run_Program does the work and blocks until the child ends.
 */
#include "support/Run_Game.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace Run_Game {
std::string Binary_Path() {
  const char* path = std::getenv("BUZZOFF_BINARY");
  return path ? path : "buzzoff";
}

std::string Make_Temp_Dir(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base ? base : "/tmp") + "/" + prefix + "XXXXXX";
  // mkdtemp overwrites the six X's in the string's own buffer, so on success templ already holds
  // the real folder name.
  return mkdtemp(templ.data()) ? templ : std::string();
}

Result Run(const std::vector<std::string>& args, const Options& options) {
  return Run_Program(Binary_Path(), args, options);
}

Result Run_Program(const std::string& program, const std::vector<std::string>& args, const Options& options) {
  Result result;
  const std::string log = Make_Temp_Dir("buzzoff_run_") + "/output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open: descriptor 1 is the log by then, so stderr shares its file offset and
  // the two streams do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!options.working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.working_dir.c_str());
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // The name keeps its '=', so an inherited "PATH=" is not taken as replaced by an own
    // "PATHS=x".
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& own : options.environment) replaced = replaced || own.rfind(name, 0) == 0;
    if (!replaced) environment.push_back(text);
  }
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  std::vector<char*> envp;
  // These pointers reach into the strings of environment, which must not change until the spawn is
  // done.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // Absolute, since the child may start in another folder.
  const std::string binary = std::filesystem::absolute(program).string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.output = "could not start " + binary;
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}
}  // namespace Run_Game
