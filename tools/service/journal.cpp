/*
 * Walks the text from quote to quote and copies it, putting a mask where the value of a password
 * key stood. It remembers only the last quoted text, which is the key when a colon follows.
 */
#include "tools/service/journal.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace tesslo::server {
namespace {

constexpr std::string_view kPasswordKeys[] = {R"("pw")", R"("oldPw")", R"("newPw")",
                                              R"("currPass")", R"("newPass")"};
constexpr std::string_view kMask = R"("***")";

/// Takes the quoted text at the start of `text`, quotes included; all of it when it never ends.
std::string_view TakeQuoted(std::string_view& text) {
  size_t end = 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  const std::string_view quoted = text.substr(0, end + 1);
  text.remove_prefix(quoted.size());
  return quoted;
}

}  // namespace

std::string JournalLine(std::string_view body) {
  std::string line;
  std::string_view previous;
  for (size_t quote = 0; (quote = body.find('"')) != std::string_view::npos;) {
    const std::string_view between = body.substr(0, quote);
    body.remove_prefix(quote);
    // In {"pw":"abc"} the first quoted text is "pw". Before the next stands only a colon, so "abc"
    // is masked. After a comma the quoted text is a new key and is copied.
    const bool isPassword = Trim(between) == ":" && std::ranges::count(kPasswordKeys, previous) > 0;
    previous = TakeQuoted(body);
    line.append(between).append(isPassword ? kMask : previous);
  }
  line.append(body);
  // Breaks between members become spaces, so one body stays one line.
  std::ranges::replace_if(line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line + '\n';
}

}  // namespace tesslo::server
