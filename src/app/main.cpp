#include <cstdio>

#include "app/command_line.h"
#include "engine/runtime/window.h"

int main(int count, char** words) try {
  using namespace tesslo;
  LaunchArguments arguments{.useDesktop = true};
  if (const auto code = ReadCommandLine(count, words, "Tesslo, a learning app", arguments)) {
    return *code;
  }
  // First, so that the first scene's pictures are decoded while the window opens.
  Launch(arguments);
  Window("Tesslo").Run();
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "tesslo: %s\n", error.what());
  return 1;
}
