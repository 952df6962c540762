/*
 * Parses the hash list and checks single digests from it. ReadMasterDataHashList unifies the line
 * ends, then uses SplitAt first for lines and again for fields. It stores digests just as listed;
 * a caller passes one through NormalisedMd5 to learn whether it is usable.
 */
#include "content/masterdata/master_data_hash_list.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr size_t kMd5Digits = 32;

// The parts are views into text, which must outlive them. Empty parts are kept: "a,,b" split at a
// comma gives three, and an empty text gives one.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::map<std::string, std::string> ReadMasterDataHashList(std::string_view text) {
  std::string lines(text);
  // "\r\n" goes first; replacing "\r" first would turn each such pair into two line breaks.
  lines = ReplaceAll(ReplaceAll(lines, "\r\n", "\n"), "\r", "\n");
  std::map<std::string, std::string> list;
  for (const std::string_view line : SplitAt(lines, '\n')) {
    const std::vector<std::string_view> fields = SplitAt(line, '\t');
    // emplace does not overwrite, so the first line for a repeated file name wins.
    if (fields.size() >= 2) list.emplace(fields[0], fields[1]);
  }
  return list;
}

std::optional<std::string> NormalisedMd5(std::string_view listed) {
  const std::string digits = ToLowerAscii(Trim(listed));
  // The digits are already lower-cased, so testing a to f also admits A to F.
  const bool isMd5 = digits.size() == kMd5Digits && std::ranges::all_of(digits, [](char digit) {
                       return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
                     });
  return isMd5 ? std::optional(digits) : std::nullopt;
}

}  // namespace tesslo
