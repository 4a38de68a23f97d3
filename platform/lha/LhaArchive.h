// LHA archives of a folder's files: packing with our own "-lh5-" writer and
// unpacking through liblhasa. Names are CP932 inside the archive and UTF-8 on
// disk; paths given here are CP932, as the program keeps them.
//
// Unpacking reads every header before it writes anything: absolute names,
// ".." parts, empty names, links and an archive past the limits below refuse
// the archive as a whole. Then each entry is decompressed piece by piece into
// a temporary file of the folder and checked; only when every entry came out
// whole are they renamed to their bare names (stored folders are dropped), so
// the folder gets all of the archive or nothing of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lha {

// Result codes (0 is success).
enum Code : int {
  kOk = 0,
  kMissingArchive = 0x8001,  // the archive to unpack does not exist
  kBadArchive = 0x8002,      // not an LHA archive, cut short, or a CRC that does not match
  kRefusedEntry = 0x8003,    // an entry name or kind that is never written
  kWriteFailed = 0x8004,     // the archive or an unpacked file could not be written
  kReadFailed = 0x8005,      // the folder or one of its files could not be read
  kBadName = 0x8006,         // a file name that CP932 cannot hold or that is too long
  kNoArchiveFolder = 0x8007, // the folder of the archive to pack could not be made
  kTooLarge = 0x8008,        // more entries, more bytes or a higher ratio than any menu collection has
};

// What an unpack takes at most: far more than a menu collection ever holds
// (its transfer file and its photos), far less than an archive bomb.
inline constexpr std::uint64_t kUnpackMaxBytes = 512ull << 20;  // all entries together
inline constexpr std::uint64_t kUnpackMaxEntries = 10000;
inline constexpr std::uint64_t kUnpackMaxRatio = 1000;          // an entry's size over its packed size, and
                                                                 // all entries' sizes over the archive's
inline constexpr std::uint64_t kUnpackRatioFrom = 1ull << 20;   // entries (archives) below this pass the ratio

struct Result {
  int code = kOk;
  std::string output;  // CP932: one line per file, then the error if there was one
  std::string error;   // CP932: the error alone
  std::uint64_t heldPeak = 0;  // unpacking: the most bytes of entry data held in memory at once
  bool ok() const { return code == kOk; }
};

// One entry as the archive holds it.
struct Entry {
  std::string name;    // CP932, as stored (folders included)
  std::string method;  // "-lh5-", "-lh0-", "-lhd-", ...
  std::string data;
  bool link = false;
};

// Packs the regular files directly inside folder (sorted by name) into a new
// archive. The archive is written to a temporary file beside it, which
// replaces an old archive only when everything was written; its folder is
// made when missing. A file that does not shrink is stored ("-lh0-").
Result packFolder(const std::string& archive, const std::string& folder);

// Unpacks every file of archive into folder (made when missing), holding one
// piece of an entry in memory at a time.
Result unpackArchive(const std::string& archive, const std::string& folder);

// Reads and checks every entry (lengths and CRCs) without writing anything;
// the entries' data is held in memory (for small archives and tests).
Result readArchive(const std::string& archive, std::vector<Entry>& entries);

// The name an entry is unpacked under (CP932), or "" when the entry must be
// refused: absolute, with a ".." part, or with no name.
std::string safeEntryName(const std::string& storedName);

}  // namespace lha
