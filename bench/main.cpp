// Runs each scenario in a fresh copy of this program, and prints the figures beside their targets.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "bench/local_service.h"
#include "bench/scenario.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

/// The columns of the table of scenes, by the names of their figures.
constexpr std::pair<std::string_view, std::string_view> kSceneColumns[] = {
    {"tap on a stored exercise to its first frame", "tap to 1st frame"},
    {"own time a frame, p99", "own, p99"},
    {"the same on the app's thread's CPU clock, p99", "own CPU, p99"},
    {"whole frame, p99", "whole, p99"},
    {"peak memory", "peak memory"},
};
// A cell takes two characters more than its width, for the mark or for blanks. The headings are
// followed by two blanks as well, which keeps the columns in line.
constexpr int kSceneWidth = 28;
constexpr int kCellWidth = 20;

// The spawned process's side of Spawn: standard output must carry nothing but the JSON of the
// figures, as the parent parses all of it. The folder is declared before the bench, so it is
// removed after the bench is gone.
int Measure(const Scenario& scenario, double spawnedAt) {
  const TempDir folder;
  Log::SetEnabled(false);
  Bench bench(folder / "data", spawnedAt);
  bench.scene = scenario.scene;
  scenario.run(bench);
  fmt::print("{}", ToJson(bench.figures));
  return 0;
}

constexpr const char* kEveryScene = "scenes";

/// Every exercise that a scenario opens, once.
std::vector<int64_t> CourseExercises() {
  std::vector<int64_t> exercises;
  for (const Scenario* scenario : Scenario::All()) {
    // A content of 0 means that the scenario names no exercise. Scenarios that were not chosen
    // count too, so the stored course is the same whatever is run.
    if (scenario->content != 0 &&
        std::ranges::find(exercises, scenario->content) == exercises.end()) {
      exercises.push_back(scenario->content);
    }
  }
  return exercises;
}

std::vector<Figure> Spawn(const Scenario& scenario) {
  // The path travels in a variable that the shell expands within quotes, so blanks or quotes in it
  // do no harm. With exec the program takes the shell's place, and pclose gets its own exit
  // status.
  setenv("TESSLO_BENCH", std::filesystem::read_symlink("/proc/self/exe").c_str(), 1);
  const std::string command = fmt::format(R"(exec "$TESSLO_BENCH" {} --spawned-at {:.6f})",
                                          scenario.name, Bench::SystemSeconds());
  std::FILE* child = popen(command.c_str(), "r");
  std::string output;
  for (int c; child && (c = std::fgetc(child)) != EOF;) output += static_cast<char>(c);
  if (!child || pclose(child) != 0) throw std::runtime_error(scenario.name + " failed");
  return FromJson<std::vector<Figure>>(output);
}

// The target is the most allowed, so a figure equal to it still meets it.
bool Misses(const Figure& figure) { return figure.value > figure.target; }

/// "280 / 100 ms": the figure beside its target, in milliseconds for a target below a second.
std::string Cell(const Figure& figure) {
  if (figure.unit == "s" && figure.target < 1) {
    return fmt::format("{:.0f} / {:.0f} ms", figure.value * 1000, figure.target * 1000);
  }
  return fmt::format("{:.2f} / {:g} {}", figure.value, figure.target, figure.unit);
}

void Print(const Figure& figure) {
  fmt::print("{:<58} {:>8.2f} {:<2}  target {:>5} {:<2}  {}\n", figure.name, figure.value,
             figure.unit, figure.target, figure.unit, Misses(figure) ? "MISSED" : "");
  // Shows the line as soon as its scenario is done, even when the output goes to a pipe and would
  // be held back.
  std::fflush(stdout);
}

/// A row of the table of scenes: each figure under its column, with its target, marked when it
/// misses.
void PrintSceneRow(const std::string& scene, const std::vector<Figure>& figures, bool first) {
  if (first) {
    fmt::print("\n{:<{}}", "scene played", kSceneWidth);
    for (const auto& [name, heading] : kSceneColumns) fmt::print("{:>{}}  ", heading, kCellWidth);
    fmt::print("\n{:<{}}* misses its target\n", "", kSceneWidth);
  }
  fmt::print("{:<{}}", scene, kSceneWidth);
  for (const auto& [name, heading] : kSceneColumns) {
    // Names are matched whole. A figure reported with a prefix, such as "play: peak memory", finds
    // no column, and a column without a figure shows "-".
    const auto figure = std::ranges::find(figures, name, &Figure::name);
    const std::string cell = figure == figures.end() ? "-" : Cell(*figure);
    const bool misses = figure != figures.end() && Misses(*figure);
    fmt::print("{:>{}}{}", cell, kCellWidth, misses ? " *" : "  ");
  }
  fmt::print("\n");
  std::fflush(stdout);
}

int Run(int count, char** words) {
  CLI::App parser("Measures Tesslo's speed and memory");
  bool json = false;
  double spawnedAt = 0;
  std::vector<std::string> known;
  for (const Scenario* scenario : Scenario::All()) known.push_back(scenario->name);
  // Copied before "scenes" joins the known names: the default is every scenario, and "scenes" is
  // only a word the parser accepts.
  std::vector<std::string> chosen = known;
  known.push_back(kEveryScene);
  parser.add_flag("--json", json, "Print the figures as JSON");
  parser.add_option("scenarios", chosen, "Only these; \"scenes\" for the whole table of scenes")
      ->check(CLI::IsMember(known));
  // The empty group keeps this option out of the help, as it is meant for the processes that Spawn
  // starts.
  parser.add_option("--spawned-at", spawnedAt)->group("");
  CLI11_PARSE(parser, count, words);

  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    // The last argument of 0 keeps a video driver that the caller has already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  // The table of scenes comes last, in one piece.
  std::vector<const Scenario*> run;
  const auto isChosen = [&](const std::string& name) {
    return std::ranges::find(chosen, name) != chosen.end();
  };
  for (const bool ofScenes : {false, true}) {
    for (const Scenario* scenario : Scenario::All()) {
      // The first pass skips scenarios with a scene and the second those without, so each chosen
      // one is added once.
      if (scenario->scene.empty() == ofScenes) continue;
      if (isChosen(scenario->name) || (ofScenes && isChosen(kEveryScene))) run.push_back(scenario);
    }
  }
  // A start time marks a spawned process: it measures the one scenario it was given and never
  // reaches the loop that spawns others.
  if (spawnedAt > 0) return run.empty() ? 1 : Measure(*run.front(), spawnedAt);

  // Declared before the course, so that the service has stopped by the time its folder is removed.
  const TempDir folder;
  std::optional<StoredCourse> course;
  std::vector<Figure> figures;
  bool headed = false;
  for (const Scenario* scenario : run) {
    // Stored at the first scenario that needs it and then shared. This has to come before Spawn,
    // whose process inherits the variables that lead to the course.
    if (scenario->NeedsCourse() && !course) course.emplace(folder.Path(), CourseExercises());
    const std::vector<Figure> measured = Spawn(*scenario);
    if (!json && scenario->scene.empty()) std::ranges::for_each(measured, Print);
    if (!json && !scenario->scene.empty()) {
      // The exchange gives false once and true from then on, so only the first row prints the
      // headings.
      PrintSceneRow(scenario->scene, measured, !std::exchange(headed, true));
    }
    figures.insert(figures.end(), measured.begin(), measured.end());
  }
  if (json) fmt::print("{}\n", ToJson(figures));
  // A missed target does not change the exit status; only an exception does.
  return 0;
}

}  // namespace
}  // namespace tesslo

// In a spawned process the 1 returned below makes the parent's pclose check fail, so one failed
// scenario ends the whole run.
int main(int count, char** words) try {
  return tesslo::Run(count, words);
} catch (const std::exception& error) {
  std::fprintf(stderr, "tesslo-bench: %s\n", error.what());
  return 1;
}
