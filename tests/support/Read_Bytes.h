#pragma once
// What a test reads back from a file the game wrote: its whole content, or "" when it cannot be read.

#include <string>

std::string Read_Bytes(const std::string& path);
