// The records the app saves and reads back: progress, merges waiting to be sent, and the session
// files that the launcher's other apps write too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/store/object_format.h"
#include "learning/content_data_info.h"
#include "profiles/sync/profile_merge.h"
#include "service/accounts/account_info.h"
#include "service/accounts/session_files.h"

namespace {

// Refusing such bytes is the reader's right answer, so a refusal needs no handling.
// NOLINTBEGIN(bugprone-empty-catch)
template <class Record>
void Read(std::string_view bytes) {
  try {
    tesslo::DeserializeObject<Record>(bytes);
  } catch (const tesslo::ObjectError&) {
  } catch (const tesslo::JsonError&) {
  }
}
// NOLINTEND(bugprone-empty-catch)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Read<tesslo::ContentDataInfo>(bytes);
  Read<tesslo::DataSync::MergeRecord>(bytes);
  Read<tesslo::Session_Serializable>(bytes);
  Read<tesslo::AccountInfo>(bytes);
  return 0;
}
