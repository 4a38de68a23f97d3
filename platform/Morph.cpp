#include "platform/Morph.h"

#include "platform/Cp932.h"
#include "platform/Text.h"

#include <mecab.h>

#include <memory>
#include <vector>

namespace morph {

namespace {

struct Destroy {
  void operator()(mecab_t* m) const { mecab_destroy(m); }
};

// One analyser for the run, opened on first use with the system's settings
// (the dictionary the mecabrc names); a failed open is not tried again.
mecab_t* analyser() {
  static const std::unique_ptr<mecab_t, Destroy> m(mecab_new2(""));
  return m.get();
}

// Hiragana, katakana and the long vowel mark (all three bytes long in UTF-8).
bool allKana(std::string_view s) {
  if (s.empty() || s.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < s.size(); i += 3) {
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 != 0xE3) return false;
    const unsigned cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    if (!((cp >= 0x3041 && cp <= 0x3096) || (cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> reading(std::string_view Text) {
  mecab_t* m = analyser();
  if (!m) return std::nullopt;
  const std::string utf8 = cp932::toUtf8(Text);
  std::string out;
  for (const mecab_node_t* n = mecab_sparse_tonode2(m, utf8.data(), utf8.size()); n; n = n->next) {
    if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE) continue;
    const std::string_view surface(n->surface, n->length);
    // IPA dictionary features: part of speech (4 items), conjugation (2),
    // base form, reading, pronunciation. "*" where an item is unknown.
    const auto items = n->feature ? txt::split(n->feature, ',') : std::vector<std::string_view>();
    const std::string_view r = items.size() > 7 ? items[7] : std::string_view();
    if (!r.empty() && r != "*") out += r;
    else if (allKana(surface)) out += surface;
  }
  return cp932::fromUtf8(out);
}

}  // namespace morph
