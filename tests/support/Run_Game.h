#pragma once
// Runs the game binary as a child process (the path comes from BUZZOFF_BINARY), for tests and
// benchmarks that need the whole program: start-up, exit status, screenshots.

#include <string>
#include <vector>

namespace Run_Game {
struct Result {
  int exit_status = -1;  // -1 when it could not start or died from a signal
  std::string output;    // stdout and stderr together
};
struct Options {
  std::string working_dir;               // "" keeps the test's own
  std::vector<std::string> environment;  // "NAME=value" entries added to the test's, or replacing them
};
std::string Binary_Path();
Result Run(const std::vector<std::string>& args, const Options& options = {});
// Another program by its path, the same way: a tool beside the game binary, an installed game, a
// validator.
Result Run_Program(const std::string& program, const std::vector<std::string>& args, const Options& options = {});
// A fresh empty folder under the system's temp folder.
std::string Make_Temp_Dir(const std::string& prefix);
}  // namespace Run_Game
