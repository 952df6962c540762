// A downloaded bundle: its index, and every asset in it loaded once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (tesslo::Log::SetEnabled(false), true);
  (void)quiet;
  auto bundle =
      tesslo::Bundle::OpenBytes("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  if (!bundle) return 0;
  for (const tesslo::BundleEntry& entry : bundle->Entries()) bundle->Load(&entry);
  bundle->Unload();
  return 0;
}
