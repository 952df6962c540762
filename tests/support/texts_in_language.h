/// Journeys name the texts they wait for and tap in English. These are the same texts in the
/// language that the app speaks, from the app's own table of texts, so that a journey plays in
/// every language.
#pragma once

#include <string>
#include <vector>

namespace tesslo {

/// For an English text of the table: the texts of its keys in the present language. For a text
/// filled in from an English text with "{0}" and the like: the same filled into the present
/// language's text. For a part of exactly one English text, or the beginning of one filled in: the
/// longest part of that key's text that is not filled in. Nothing for other texts, such as names.
std::vector<std::string> InPresentLanguage(const std::string& english);

}  // namespace tesslo
