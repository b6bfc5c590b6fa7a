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
std::string Binary_Path();
Result Run(const std::vector<std::string>& args);
// A fresh empty folder under the system's temp folder.
std::string Make_Temp_Dir(const std::string& prefix);
}  // namespace Run_Game
