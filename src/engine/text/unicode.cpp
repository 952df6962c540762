/*
 * Sorts single code points into classes, and changes the case or finds the order of whole UTF-8
 * strings, all through ICU. Case mapping decodes the text to UTF-16, maps it by the locale's rules
 * and encodes it again. Ordering reads the UTF-8 directly, with one collator kept for each
 * language.
 */
#include "engine/text/unicode.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>

#include <map>
#include <memory>

namespace tesslo::Unicode {
namespace {

icu::UnicodeString Widen(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

std::string Narrow(const icu::UnicodeString& text) {
  std::string bytes;
  return text.toUTF8String(bytes);
}

}  // namespace

bool IsLetter(char32_t character) { return u_isalpha(static_cast<UChar32>(character)); }
bool IsDigit(char32_t character) { return u_isdigit(static_cast<UChar32>(character)); }
bool IsSpace(char32_t character) { return u_isUWhiteSpace(static_cast<UChar32>(character)); }
bool IsControl(char32_t character) {
  return u_charType(static_cast<UChar32>(character)) == U_CONTROL_CHAR;
}

std::string ToUpper(std::string_view text, const std::string& language) {
  return Narrow(Widen(text).toUpper(icu::Locale(language.c_str())));
}

std::string ToLower(std::string_view text, const std::string& language) {
  return Narrow(Widen(text).toLower(icu::Locale(language.c_str())));
}

int Compare(std::string_view a, std::string_view b, const std::string& language) {
  static std::map<std::string, std::unique_ptr<icu::Collator>> collators;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator>& collator = collators[language];
  // A failed creation leaves the slot empty, so the next call for that language tries again; until
  // then texts compare by their bytes.
  if (!collator) collator.reset(icu::Collator::createInstance(language.c_str(), status));
  return collator ? collator->compareUTF8(a, b, status) : a.compare(b);
}

}  // namespace tesslo::Unicode
