/*
 * Reads the command line, registers the classes and runs the build, turning a standard exception
 * into a message on the error stream and exit code 1. Without arguments the source is the current
 * folder, while the output is found from the program's own place.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/components.h"
#include "tools/pack/common/cache.h"
#include "tools/pack/content_build.h"

/// The drawing and sound libraries keep their tables until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name by which the address sanitizer asks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace tesslo;

void DeclareOptions(CLI::App& arguments, ContentOptions& options) {
  // Set before the options are added, as it applies to later ones only; the help then shows the
  // values held now as defaults.
  arguments.option_defaults()->always_capture_default();
  arguments.add_option("--source", options.source, "The folder with assets/ and curriculum/")
      ->check(CLI::ExistingDirectory);
  arguments.add_option("--output", options.output, "Receives builtin.bundle and served/");
  arguments.add_option("--cache", options.cache, "Keeps converted pictures, sounds and videos");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // A program at /work/bin/pack writes to /work/content.
    ContentOptions options{.source = ".",
                           .output = program.parent_path().parent_path() / "content",
                           .cache = Cache::DefaultFolder()};
    CLI::App arguments("Builds Tesslo's built-in resources, bundles and master database.");
    DeclareOptions(arguments, options);
    // Returns from main by itself for a help request or a bad argument.
    CLI11_PARSE(arguments, argc, argv);
    RegisterAllClasses();
    // Nothing is printed when the build was skipped.
    if (const std::optional<ContentSummary> built = BuildContent(options)) {
      fmt::print("{} assets, built in and in {} bundles; {} conversions\n", built->assets,
                 built->bundles, built->conversions);
    }
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
