/*
 * Compiles small scene descriptions around a probe component and checks the objects that come out,
 * or the error that stops them. The first test sends one template by two routes, a repeated use
 * inside the scene and a prefab instantiated by hand, and compares what becomes of its variables.
 * The second puts one mistake at a time into the same scene.
 */
#include "tests/engine/scene/probe.h"

namespace tesslo {
namespace {

using SceneCompiler = ProbeTest;

TEST_F(SceneCompiler, SpellsOutTemplatesVariablesAndRepeats) {
  catalogue.theme = SourceNode::Parse("color: {red: '#ff0000'}", "theme");
  // The word plain is a default: the scene's own word replaces it on the three keys, while the
  // prefab instance keeps it.
  AddTemplate("Parts/Key", R"(
params: {tint: $color.red, word: plain}
Probe: {other: Label, onSay: {call: Label.Note, with: $word}}
children: [{name: Label, Probe: {color: [$tint, 0.5]}}])");
  ShowScene(R"(
- name: Pad
  Probe: {objects: Pad/*, prefab: Parts/Key}
  children:
    - name: Key${number}
      use: Parts/Key
      with: {word: "say-${item.word}"}
      position: [5, 0]
      repeat: {each: [{word: a}, {word: b}, {word: c}], step: [10, 0], columns: 2, rowStep: [0, -7]}
      override: {Label: {scale: $number}})");

  ASSERT_EQ(ProbeOn("Pad").objects.size(), 3u);
  // Key2 is one step on, 5 + 10 = 15. Two columns fill the row, so Key3 starts the next at (5,
  // -7).
  EXPECT_EQ(Named("Key2").LocalPosition(), Vec3(15, 0, 0));
  EXPECT_EQ(Named("Key3").LocalPosition(), Vec3(5, -7, 0));
  const Probe& key = ProbeOn("Key3");
  EXPECT_EQ(key.other->Owner().Path(), "Pad/Key3/Label");
  EXPECT_EQ(key.other->Owner().LocalScale(), Vec3(3));
  EXPECT_EQ(key.other->color, (Color{1, 0, 0, 0.5f}));

  const Object& made = ProbeOn("Pad").prefab->Instantiate();
  // Empties the trace, so that it holds just the two calls below.
  Probe::TakeTrace();
  key.onSay.Invoke("");
  made.Require<Probe>().onSay.Invoke("");
  EXPECT_EQ(Probe::TakeTrace(), "Label.say-c Label.plain ");
}

TEST_F(SceneCompiler, NamesTheFileAndLineOfEachMistake) {
  // With no text key known, HELLO becomes a mistake.
  catalogue.hasTextKey = [](const std::string&) { return false; };
  const std::pair<std::string, std::string> cases[] = {
      {"Prope: {}", "unknown component Prope"},
      {"Probe: {colour: red}", "unknown field colour"},
      {"Probe: {color: red}", "expected a colour, not red"},
      {"Probe: {other: Nobody}", "unknown reference Nobody"},
      {"Probe: {other: Plain}", "Plain has no component that suits this field"},
      {"Probe: {objects: [Twin]}", "the reference Twin is ambiguous"},
      {"Probe: {onSay: .Shout}", "unknown method .Shout"},
      {"Probe: {onSay: .Note}\n  Probe#2: {}",
       ".Note is a method of several components; name one, as Object:Class.Note"},
      {"Probe: {prefab: Gone}", "unknown asset Gone of type Template"},
      {"Probe: {titleTextKey: HELLO}", "unknown text key HELLO"},
      {"use: Gone", "unknown template Gone"},
      {"size: $wide", "unknown variable $wide"},
      {"sise: 3", "unknown key sise"},
  };
  for (const auto& [line, message] : cases) {
    const std::string yaml =
        "- {name: Plain, children: [{name: Twin}, {name: Twin}]}\n- name: A\n  " + line;
    EXPECT_THAT([&] { AddScene("Bad", yaml); },
                testing::ThrowsMessage<SourceError>("Bad:3: " + message));
  }
}

}  // namespace
}  // namespace tesslo
