/// The list that the master-data folder serves beside its databases: a line for each file, its
/// name and the MD5 of its bytes, split by a TAB.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tesslo {

/// By file name. A line with fewer than two fields is skipped; fields after the second are not
/// read. Lines end at "\n", "\r\n" or "\r".
std::map<std::string, std::string> ReadMasterDataHashList(std::string_view text);

/// The listed value as 32 lower-case digits, when it is an MD5 at all once blanks around it are
/// dropped and the case is ignored.
std::optional<std::string> NormalisedMd5(std::string_view listed);

}  // namespace tesslo
