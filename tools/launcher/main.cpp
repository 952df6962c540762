/*
 * Fills a LauncherSetUp from the command line and passes it to WriteLauncherFiles; an exception
 * that reaches main becomes a line on standard error and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/launcher/launcher_files.h"

int main(int count, char** words) try {
  using namespace tesslo::launcher;
  LauncherSetUp setUp;
  CLI::App command("Stands in for the launcher app: signs in, leaves kids, logs and a message");
  command.add_option("--data-dir", setUp.dataDir, "The app's data dir")->required();
  // The name counts in any letter case, so "KOREA" gives Edition::Korea; without the option the
  // set-up keeps its own preset.
  command.add_option("--edition", setUp.edition, "durnwick or korea")
      ->transform(
          CLI::CheckedTransformer(std::map<std::string, Edition>{{"durnwick", Edition::Durnwick},
                                                                 {"korea", Edition::Korea}},
                                  CLI::ignore_case));
  command.add_option("--profile", setUp.profileId, "The kid that the message asks for");
  command.add_flag("--message-only", setUp.messageOnly,
                   "Only hand a message, as to an app that runs already");
  command.add_flag("--reset", setUp.reset, "Leave the kids and their data as at the first start");
  command.add_flag("--with-account", setUp.withAccount,
                   "The message signs the launcher's account in too, beside the kid");
  // This macro returns from main by itself on a parse error and for --help, so no file is written
  // then.
  CLI11_PARSE(command, count, words);
  WriteLauncherFiles(setUp);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tesslo-launcher: " << error.what() << '\n';
  return 1;
}
