/*
 * Binds each option to a variable of the caller and lets the parser write into it, so an option
 * that is not given leaves the caller's value as it was. An empty result means carry on; a number
 * is the exit code the program should end with.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace tesslo {

std::optional<int> ReadCommandLine(int count, char** words, const std::string& description,
                                   LaunchArguments& arguments, uint64_t* seed, int64_t* startTime) {
  CLI::App parser(description);
  // The last one wins, so that what a person types overrides what ./run passes.
  parser.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  parser.add_option("--data-dir", arguments.dataDir, "Where profiles and downloads are kept");
  parser.add_option("--service", arguments.service, "The web service's address");
  parser.add_option("--config", arguments.config, "A file laid over the settings")
      ->check(CLI::ExistingFile);
  parser.add_option("--scene", arguments.scene, "Start in this scene");
  // A null pointer leaves the option undeclared, so passing it to such a program is a parse error
  // rather than something ignored.
  if (seed) parser.add_option("--seed", *seed, "The seed of all chance");
  if (startTime) {
    parser.add_option("--start-time", *startTime, "The clock's first moment, in Unix milliseconds");
  }
  try {
    parser.parse(count, words);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help as a ParseError too: exit prints the help and gives 0, or prints the
    // mistake and gives another code.
    return parser.exit(error);
  }
  return std::nullopt;
}

}  // namespace tesslo
