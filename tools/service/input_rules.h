/// What a user text and a password must look like. Each check refuses with the fitting code.
#pragma once

#include <string_view>

namespace tesslo::server {

void CheckEmail(std::string_view email);
/// A plus sign and up to fifteen digits.
void CheckPhoneNumber(std::string_view number);
void CheckPassword(std::string_view password);

}  // namespace tesslo::server
