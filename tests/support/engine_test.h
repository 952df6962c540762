/// The engine without the app: a stepped clock, every class registered, and scenes written inline.
/// A test fails if it leaves a logged error that it did not take.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/core/clock.h"
#include "engine/scene/scenes.h"
#include "tests/support/log_capture.h"
#include "tools/pack/scenes/scene_compiler.h"

namespace tesslo {

class EngineTest : public testing::Test {
 protected:
  static constexpr double kFrameTime = 1.0 / 60;

  EngineTest();
  ~EngineTest() override;

  /// Adds a built-in resource from its bytes, or from YAML. Add what a file names before the file.
  void AddAsset(const std::string& path, std::string_view type, std::string bytes);
  void AddScene(const std::string& name, const std::string& yaml);
  void AddTemplate(const std::string& path, const std::string& yaml);
  void AddDataAsset(const std::string& path, const std::string& yaml);

  /// Loads the scene and runs its first frame.
  void ShowScene(const std::string& yaml);
  void StepFrames(int count = 1);
  void Step(double seconds);

  /// The first object of that name, active or not. Throws when there is none.
  static Object& Named(std::string_view name);
  std::vector<std::string> TakeErrors() { return std::exchange(log.errors, {}); }

  LogCapture log;
  SourceCatalogue catalogue;

 private:
  void Add(const std::string& path, CompiledFile file);

  std::shared_ptr<SteppedClock> clock_;
  std::map<std::string, SourceNode> templates_;
  std::map<AssetId, CompiledFile> files_;
};

}  // namespace tesslo
