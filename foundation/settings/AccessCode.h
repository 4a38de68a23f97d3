// Access codes are never kept in clear: the settings hold a salted SHA-256
// digest, "$sha256$" + 32 hex digits of salt + "$" + 64 hex digits of digest.
// An empty text stays empty (no code set).
#pragma once
#include <string>

// A new salted digest of code (CP932 bytes); "" for "".
std::string AccessCodeHash(const std::string& code);

// True when stored has the digest form.
bool AccessCodeIsHashed(const std::string& stored);

// True when typed is the code that stored holds. stored may still be a clear
// code from an old settings file (compared whole and case-sensitive). An empty
// stored or typed text never matches.
bool AccessCodeMatches(const std::string& stored, const std::string& typed);

// stored as it may be written to a file: digests and "" as they are, a clear
// code turned into a digest.
std::string AccessCodeProtect(const std::string& stored);
