/// Which region a boot uses, from the version check's list and the one stored by an earlier boot.
#pragma once

#include <string>
#include <vector>

#include "service/messages/startup_messages.h"

namespace tesslo {

struct RegionChoice {
  enum class Kind {
    /// `region` is the one to use; when nothing was stored it is the only one offered.
    Use,
    /// The parent picks one of several.
    Ask,
    /// The stored region is gone from the list, or there is no region at all.
    Missing,
  };
  Kind kind;
  /// For Use, an element of the list.
  const regionURL* region = nullptr;
};

RegionChoice ChooseRegion(const std::vector<regionURL>& regions, const std::string& storedName);

}  // namespace tesslo
