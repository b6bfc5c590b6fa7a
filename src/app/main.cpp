#include <cstdio>

int main() {
  std::printf("buzzoff %s\n", BUZZOFF_VERSION);
  return 0;
}
