// Readings of Japanese text from the morphological analyser (MeCab with the
// IPA dictionary): a word's reading as the dictionary gives it, a good guess
// for a name made of kanji, not a fact (人乳 reads ヒトチチ).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace morph {

// The reading of Text (CP932) in full-width katakana (CP932): the readings of
// its words joined; a word the dictionary lacks adds its own text when that is
// kana and nothing otherwise. nullopt when the analyser or its dictionary
// cannot be opened.
std::optional<std::string> reading(std::string_view Text);

}  // namespace morph
