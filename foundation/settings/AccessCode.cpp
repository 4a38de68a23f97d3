#include "foundation/settings/AccessCode.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <sodium.h>

#include <stdexcept>
#include <string_view>

namespace {

// The cost of one hash: libsodium's "moderate" limits (three passes over
// 256 MiB). The codes are digits typed on a keypad, so each guess must cost
// an attacker who has read a settings file as much as the program can bear;
// a hash stored at a lower cost is made anew at the next right code.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_MODERATE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_MODERATE;

constexpr std::string_view kArgonPrefix = "$argon2id$";

// The digests of earlier versions.
constexpr std::string_view kShaPrefix = "$sha256$";
constexpr std::size_t kSaltHex = 32, kDigestHex = 64;

void sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

bool isLowerHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool isArgon(const std::string& stored) {
  return stored.starts_with(kArgonPrefix) && stored.size() < crypto_pwhash_STRBYTES;
}

bool isOldDigest(std::string_view s) {
  if (s.size() != kShaPrefix.size() + kSaltHex + 1 + kDigestHex || !s.starts_with(kShaPrefix)) return false;
  s.remove_prefix(kShaPrefix.size());
  return s[kSaltHex] == '$' && isLowerHex(s.substr(0, kSaltHex)) && isLowerHex(s.substr(kSaltHex + 1));
}

// Compares without stopping at the first difference.
bool sameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool oldDigestMatches(std::string_view stored, const std::string& typed) {
  stored.remove_prefix(kShaPrefix.size());
  const QByteArray salt = QByteArray::fromHex(QByteArray(stored.data(), static_cast<qsizetype>(kSaltHex)));
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(salt);
  h.addData(QByteArrayView(typed.data(), static_cast<qsizetype>(typed.size())));
  return sameBytes(stored.substr(kSaltHex + 1), h.result().toHex().toStdString());
}

}  // namespace

std::string AccessCodeHash(const std::string& code) {
  if (code.empty()) return {};
  sodiumReady();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, code.data(), code.size(), kOpsLimit, kMemLimit) != 0)
    throw std::runtime_error("no memory to protect the access code");
  return out;
}

bool AccessCodeIsHashed(const std::string& stored) { return isArgon(stored) || isOldDigest(stored); }

bool AccessCodeNeedsRehash(const std::string& stored) {
  if (stored.empty()) return false;
  if (!isArgon(stored)) return true;
  sodiumReady();
  return crypto_pwhash_str_needs_rehash(stored.c_str(), kOpsLimit, kMemLimit) != 0;
}

bool AccessCodeMatches(const std::string& stored, const std::string& typed) {
  if (stored.empty() || typed.empty()) return false;
  if (isArgon(stored)) {
    sodiumReady();
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
  }
  if (isOldDigest(stored)) return oldDigestMatches(stored, typed);
  return sameBytes(stored, typed);
}

std::string AccessCodeProtect(const std::string& stored) {
  if (stored.empty() || AccessCodeIsHashed(stored)) return stored;
  return AccessCodeHash(stored);
}
