/// The engine with a data folder and a device, as the shell expects them.
#pragma once

#include "engine/device/device.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_dir.h"

namespace tesslo {

class ShellTest : public EngineTest {
 protected:
  ShellTest() {
    Storage::Open(folder.Path(), "app");
    Device::Open(folder.Path());
  }

  void SetDevice(std::string_view json) { Files::Replace(folder / "device.json", json); }

  TempDir folder;
};

}  // namespace tesslo
