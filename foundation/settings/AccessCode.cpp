#include "foundation/settings/AccessCode.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kPrefix = "$sha256$";
constexpr std::size_t kSaltHex = 32, kDigestHex = 64;

bool isLowerHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string digestHex(const QByteArray& salt, const std::string& code) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(salt);
  h.addData(QByteArrayView(code.data(), static_cast<qsizetype>(code.size())));
  return h.result().toHex().toStdString();
}

// Compares without stopping at the first difference.
bool sameDigest(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

bool AccessCodeIsHashed(const std::string& stored) {
  std::string_view s(stored);
  if (s.size() != kPrefix.size() + kSaltHex + 1 + kDigestHex || !s.starts_with(kPrefix)) return false;
  s.remove_prefix(kPrefix.size());
  return s[kSaltHex] == '$' && isLowerHex(s.substr(0, kSaltHex)) && isLowerHex(s.substr(kSaltHex + 1));
}

std::string AccessCodeHash(const std::string& code) {
  if (code.empty()) return {};
  std::array<std::uint32_t, kSaltHex / 8> words;
  QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
  const QByteArray salt(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(sizeof words));
  return std::string(kPrefix) + salt.toHex().toStdString() + "$" + digestHex(salt, code);
}

bool AccessCodeMatches(const std::string& stored, const std::string& typed) {
  if (stored.empty() || typed.empty()) return false;
  if (!AccessCodeIsHashed(stored)) return sameDigest(stored, typed);
  std::string_view s(stored);
  s.remove_prefix(kPrefix.size());
  const QByteArray salt = QByteArray::fromHex(QByteArray(s.data(), static_cast<qsizetype>(kSaltHex)));
  return sameDigest(s.substr(kSaltHex + 1), digestHex(salt, typed));
}

std::string AccessCodeProtect(const std::string& stored) {
  if (stored.empty() || AccessCodeIsHashed(stored)) return stored;
  return AccessCodeHash(stored);
}
