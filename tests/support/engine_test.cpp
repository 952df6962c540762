/*
 * Sets up the engine afresh for each test and feeds it resources compiled from inline YAML. The
 * constructor gives the clock, random seed, log and screen a known state and points the
 * catalogue's lookups at the fixture's own maps. Whatever a test adds lands in files_, which is
 * packed again as the built-in bundle, so a compile can refer to what was added before it. Engine
 * time then moves by stepped frames.
 */
#include "tests/support/engine_test.h"

#include "app/components.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/screen.h"
#include "tools/pack/zip/bundle_writer.h"

namespace tesslo {

EngineTest::EngineTest() : clock_(std::make_shared<SteppedClock>(1'700'000'000'000)) {
  RegisterAllClasses();
  Clock::Use(clock_);
  Random::Seed(1);
  // The log is on at the start of every test, whatever the test before it left.
  Log::SetEnabled(true);
  // Every test starts on one screen of the size that the scenes are laid out for.
  Screen::SetDisplays({});
  Screen::Resize(Screen::kDesignWidth, Screen::kDesignHeight);
  catalogue.findTemplate = [this](const std::string& path) {
    // Map nodes stay put, so this pointer outlives later additions of other templates.
    return templates_.contains(path) ? &templates_.at(path) : nullptr;
  };
  catalogue.hasAsset = [this](const AssetId& id) { return files_.contains(id); };
  catalogue.hasTextKey = [](const std::string&) { return true; };
}

EngineTest::~EngineTest() {
  // Shut down before the check, so that errors logged on the way out count too.
  Runtime::Shutdown();
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

void EngineTest::Add(const std::string& path, CompiledFile file) {
  const AssetId id{path, file.type};
  files_[id] = std::move(file);
  BundleWriter writer;
  // A bundle is written whole, so one addition repacks all earlier files; the same path and type
  // replaces its entry.
  for (const auto& [key, one] : files_) {
    writer.Add({.path = key.path, .type = key.type, .needs = one.needs}, one.bytes);
  }
  Assets::UseBuiltIn(Bundle::OpenBytes("built-in", writer.Finish()));
}

void EngineTest::AddAsset(const std::string& path, std::string_view type, std::string bytes) {
  Add(path, {std::string(type), std::move(bytes)});
}

void EngineTest::AddScene(const std::string& name, const std::string& yaml) {
  Add(name, CompileScene(SourceNode::Parse(yaml, name), catalogue));
}

void EngineTest::AddTemplate(const std::string& path, const std::string& yaml) {
  templates_[path] = SourceNode::Parse(yaml, path);
  // "Pair/Yes" gives "Yes"; without a slash, npos + 1 wraps to 0 and the whole path is the name.
  Add(path, CompileTemplate(templates_[path], path.substr(path.rfind('/') + 1), catalogue));
}

void EngineTest::AddDataAsset(const std::string& path, const std::string& yaml) {
  Add(path, CompileDataAsset(SourceNode::Parse(yaml, path), catalogue));
}

void EngineTest::ShowScene(const std::string& yaml) {
  AddScene("Test", yaml);
  Scenes::Load("Test");
  StepFrames();
}

void EngineTest::StepFrames(int count) {
  for (int i = 0; i < count; ++i) {
    clock_->Advance(kFrameTime);
    Runtime::Frame();
  }
}

void EngineTest::Step(double seconds) {
  // Rounds to whole frames: 0.5 seconds is 30 frames, 0.01 is one and 0.005 is none.
  StepFrames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

Object& EngineTest::Named(std::string_view name) {
  Object* object = Scenes::FindObject(name, Search::All);
  if (!object) throw std::runtime_error("no object is named " + std::string(name));
  return *object;
}

}  // namespace tesslo
