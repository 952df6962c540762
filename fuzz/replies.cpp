// The web service's replies: read as a reply of each kind, as the app reads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/json.h"
#include "service/message_text.h"
#include "service/messages/profile_messages.h"
#include "service/messages/startup_messages.h"
#include "service/messages/sync_messages.h"
#include "service/messages/token_account_messages.h"

namespace {

/// A reply that cannot be read counts as none, as the request manager takes it.
// Refusing such bytes is the reader's right answer, so a refusal needs no handling.
// NOLINTBEGIN(bugprone-empty-catch)
template <class Reply>
void Read(const std::string& text) {
  Reply reply;
  try {
    tesslo::ReadJsonText(text, tesslo::TypeOf<Reply>(), &reply);
  } catch (const tesslo::JsonError&) {
  }
}
// NOLINTEND(bugprone-empty-catch)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tesslo::MessageText::TypeOf(text);
  tesslo::MessageText::CodeOf(text);
  tesslo::MessageText::ForLog(text);
  Read<tesslo::VersionCheckGetRegionsAck>(text);
  Read<tesslo::AcceptTermsInfoAck>(text);
  Read<tesslo::ProfileListAck>(text);
  Read<tesslo::GAProfileListAck>(text);
  Read<tesslo::GlobalAuthLoginAck>(text);
  Read<tesslo::embed_ProfileListAck>(text);
  Read<tesslo::embed_ProfileDataMergeAck>(text);
  return 0;
}
