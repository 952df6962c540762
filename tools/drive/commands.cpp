#include "tools/drive/commands.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/runtime/runtime.h"

namespace tesslo {
namespace {

/// One command being carried out.
struct Call {
  double Number(size_t index) const {
    const std::optional<double> number = ParseNumber<double>(words.at(index));
    if (!number || !(std::abs(*number) < 1e9)) throw DriveError(words[index] + " is no number");
    return *number;
  }
  double NumberOr(size_t index, double preset) const {
    return index < words.size() ? Number(index) : preset;
  }
  Vec2 Point(size_t index) const { return Vec2(Number(index), Number(index + 1)); }
  bool IsPoint() const {
    return words.size() == 2 && ParseNumber<double>(words[0]) && ParseNumber<double>(words[1]);
  }

  Driver& driver;
  /// All that follows the command's name, and the same word by word.
  std::string rest;
  std::vector<std::string> words;
  Json reply{{"ok", true}};
};

struct Command {
  std::string_view name;
  /// A word in brackets may be left out; one that ends in "..." takes the rest of the line.
  std::string_view usage;
  void (*run)(Call& call);
};

constexpr Command kCommands[] = {
    {"step", "SECONDS", [](Call& c) { c.driver.Step(c.Number(0)); }},
    {"wait-scene", "NAME [SECONDS]",
     [](Call& c) { c.driver.WaitScene(c.words[0], c.NumberOr(1, Driver::kPatience)); }},
    {"wait", "TEXT-OR-NAME...", [](Call& c) { c.driver.WaitTappable(c.rest); }},
    {"tap", "POINT-TEXT-OR-NAME...",
     [](Call& c) { c.IsPoint() ? c.driver.Tap(c.Point(0)) : c.driver.Tap(c.rest); }},
    {"drag", "X1 Y1 X2 Y2 [SECONDS]",
     [](Call& c) { c.driver.Drag(c.Point(0), c.Point(2), c.NumberOr(4, 0.5)); }},
    {"key", "NAME...", [](Call& c) { c.driver.Key(c.rest); }},
    {"type", "TEXT...", [](Call& c) { c.driver.Type(c.rest); }},
    {"monkey", "SECONDS", [](Call& c) { c.driver.Monkey(c.Number(0)); }},
    {"resize", "WIDTH HEIGHT",
     [](Call& c) {
       c.driver.Resize(static_cast<int>(c.Number(0)), static_cast<int>(c.Number(1)));
     }},
    {"screenshot", "FILE...", [](Call& c) { c.driver.Screenshot(c.rest); }},
    {"view", "", [](Call& c) { c.reply.update(ParseJson(ToJson(c.driver.Look()))); }},
    {"home", "", [](Call& c) { c.driver.Home(); }},
    {"open", "CONTENT_ID",
     [](Call& c) {
       const std::optional<int64_t> id = ParseNumber<int64_t>(c.words[0]);
       if (!id) throw DriveError(c.words[0] + " is no content id");
       c.driver.Open(*id);
     }},
    {"quit", "", [](Call&) { Runtime::RequestQuit(); }},
};

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words = Split(text, ' ');
  std::erase(words, "");
  return words;
}

bool Fits(const Command& command, size_t count) {
  const size_t most = Words(command.usage).size();
  const size_t least = most - std::ranges::count(command.usage, '[');
  return count >= least && (count <= most || command.usage.ends_with("..."));
}

Json Run(Driver& driver, std::string_view line) {
  const std::string name(line.substr(0, line.find(' ')));
  const auto* command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) throw DriveError("unknown command " + name);
  const std::string rest(Trim(line.substr(name.size())));
  Call call{driver, rest, Words(rest)};
  if (!Fits(*command, call.words.size())) {
    throw DriveError("usage: " + name + ' ' + std::string(command->usage));
  }
  command->run(call);
  return call.reply;
}

}  // namespace

std::string RunCommand(Driver& driver, std::string_view line) {
  try {
    return PrintJson(Run(driver, Trim(line)));
  } catch (const std::exception& error) {
    return PrintJson({{"ok", false}, {"error", error.what()}});
  }
}

}  // namespace tesslo
