// Access codes are never kept in clear: the settings hold an Argon2id hash
// made by libsodium's crypto_pwhash_str ("$argon2id$v=19$m=...,t=...,p=1$...").
// Files of earlier versions may still hold a salted SHA-256 digest ("$sha256$"
// + 32 hex digits of salt + "$" + 64 hex digits) or the code in clear: both
// are still read, and the code is stored anew as soon as it is known (when it
// is loaded in clear, or typed and matched). An empty text stays empty (no
// code set).
#pragma once
#include <string>

// A new Argon2id hash of code (CP932 bytes); "" for "". Throws
// std::runtime_error when no hash can be made (the memory it needs is not
// there): a code is never stored in a weaker form instead.
std::string AccessCodeHash(const std::string& code);

// True when stored holds a hash (Argon2id, or the SHA-256 digest of earlier
// versions) rather than a clear code.
bool AccessCodeIsHashed(const std::string& stored);

// True when stored is set but not an Argon2id hash with today's cost: a clear
// code or an old digest, to be replaced by AccessCodeHash(code) once the code
// has matched.
bool AccessCodeNeedsRehash(const std::string& stored);

// True when typed is the code that stored holds, in any of the three forms (a
// clear code is compared whole and case-sensitive). An empty stored or typed
// text never matches.
bool AccessCodeMatches(const std::string& stored, const std::string& typed);

// stored as it may be written to a file: hashes and "" as they are, a clear
// code turned into a hash.
std::string AccessCodeProtect(const std::string& stored);
