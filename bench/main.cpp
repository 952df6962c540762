// Runs each scenario in a fresh copy of this program, and prints the figures beside their targets.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "bench/scenario.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

int Measure(const Scenario& scenario, double spawnedAt) {
  const TempDir folder;
  Log::SetEnabled(false);
  Bench bench(folder / "data", spawnedAt);
  scenario.run(bench);
  fmt::print("{}", ToJson(bench.figures));
  return 0;
}

std::vector<Figure> Spawn(const Scenario& scenario) {
  setenv("TESSLO_BENCH", std::filesystem::read_symlink("/proc/self/exe").c_str(), 1);
  const std::string command = fmt::format(R"(exec "$TESSLO_BENCH" {} --spawned-at {:.6f})",
                                          scenario.name, Bench::SystemSeconds());
  std::FILE* child = popen(command.c_str(), "r");
  std::string output;
  for (int c; child && (c = std::fgetc(child)) != EOF;) output += static_cast<char>(c);
  if (!child || pclose(child) != 0) throw std::runtime_error(scenario.name + " failed");
  return FromJson<std::vector<Figure>>(output);
}

void Print(const Figure& figure) {
  fmt::print("{:<58} {:>8.2f} {:<2}  target {:>5} {:<2}  {}\n", figure.name, figure.value,
             figure.unit, figure.target, figure.unit,
             figure.value <= figure.target ? "" : "MISSED");
  std::fflush(stdout);
}

int Run(int count, char** words) {
  CLI::App parser("Measures Tesslo's speed and memory");
  bool json = false;
  double spawnedAt = 0;
  std::vector<std::string> known;
  for (const Scenario* scenario : Scenario::All()) known.push_back(scenario->name);
  std::vector<std::string> chosen = known;
  parser.add_flag("--json", json, "Print the figures as JSON");
  parser.add_option("scenarios", chosen, "Only these")->check(CLI::IsMember(known));
  parser.add_option("--spawned-at", spawnedAt)->group("");
  CLI11_PARSE(parser, count, words);

  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  std::vector<Figure> figures;
  for (const Scenario* scenario : Scenario::All()) {
    if (std::ranges::find(chosen, scenario->name) == chosen.end()) continue;
    if (spawnedAt > 0) return Measure(*scenario, spawnedAt);
    for (const Figure& figure : Spawn(*scenario)) {
      if (!json) Print(figure);
      figures.push_back(figure);
    }
  }
  if (json) fmt::print("{}\n", ToJson(figures));
  return 0;
}

}  // namespace
}  // namespace tesslo

int main(int count, char** words) try {
  return tesslo::Run(count, words);
} catch (const std::exception& error) {
  std::fprintf(stderr, "tesslo-bench: %s\n", error.what());
  return 1;
}
