/// A component that writes down what happens to it.
#pragma once

#include "engine/core/register_classes.h"
#include "engine/scene/template.h"
#include "tests/support/engine_test.h"

namespace tesslo {

// The trace is static, so notes from different objects land in one string in the order they
// happened.
class Probe : public Component {
 public:
  static inline std::string trace;
  static std::string TakeTrace() { return std::exchange(trace, {}); }

  // A note reads like "A.enable " with a space at the end, which the strings compared with it need
  // too.
  void Note(const std::string& what) { trace += Owner().name + '.' + what + ' '; }

  Ref<Probe> other;
  std::vector<Ref<Object>> objects;
  std::shared_ptr<Template> prefab;
  Color color;
  std::string titleTextKey;
  Event<std::string> onSay;
  Action onUpdate;
  // Scenes can set what is listed here, and bind onSay to Note by name. onUpdate is left out and
  // is set in code.
  TESSLO_DESCRIBE(Probe, (Component), other, objects, prefab, color, titleTextKey, onSay, Note)

 private:
  void OnCreate() override { Note(other ? "create(" + other->Owner().name + ")" : "create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { CallIfSet(onUpdate); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

class ProbeTest : public EngineTest {
 protected:
  // Must come before a scene that contains a Probe is shown.
  ProbeTest() { RegisterClasses<Probe>(); }

  static Probe& ProbeOn(std::string_view name) { return Named(name).Require<Probe>(); }
};

}  // namespace tesslo
