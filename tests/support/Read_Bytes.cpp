/*
 * Reads a whole file unaltered; one that cannot be opened gives an empty string.
 */
#include "support/Read_Bytes.h"

#include <fstream>
#include <iterator>

std::string Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
