/*
 * Runs each line of standard input as a command against one Driver and writes the answer to
 * standard output, until the input ends or the app asks to quit.
 */
#include <iostream>

#include "app/command_line.h"
#include "engine/core/strings.h"
#include "engine/runtime/runtime.h"
#include "tools/drive/commands.h"

int main(int count, char** words) try {
  using namespace tesslo;
  LaunchArguments arguments;
  uint64_t seed = 1;
  int64_t startTime = 0;
  const char* description = "Plays Tesslo without a window; reads one command a line";
  if (const auto code = ReadCommandLine(count, words, description, arguments, &seed, &startTime)) {
    return *code;
  }

  Driver driver(arguments, seed, startTime);
  // The quit check stands before the read, so that a command which quits the app ends the loop
  // without waiting for another line.
  for (std::string line; !Runtime::IsQuitRequested() && std::getline(std::cin, line);) {
    // Whoever drives waits for each answer before the next command.
    if (!Trim(line).empty()) std::cout << RunCommand(driver, line) << '\n' << std::flush;
  }
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tesslo-drive: " << error.what() << '\n';
  return 1;
}
