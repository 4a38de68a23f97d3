#include "platform/lha/LhaArchive.h"

#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/SysPath.h"
#include "platform/lha/Lh5Encoder.h"

#include <lhasa.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace lha {
namespace {

// Level-2 headers: the name in an extended header, so a CP932 trail byte 0x5C
// is never taken for a folder separator, and a header CRC, which some readers
// insist on. The OS id is Windows NT's, not MS-DOS's, so that no reader folds
// an all-capital name to lower case.
constexpr unsigned char kOsId = 'W';
constexpr std::size_t kMaxNameBytes = 255;

void put16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

std::string entryBytes(const std::string& name, const std::string& data, std::time_t mtime, const char** method) {
  std::string body = lh5Encode(data);
  *method = "-lh5-";
  if (body.size() >= data.size()) {
    body = data;
    *method = "-lh0-";
  }
  std::string h;
  put16(h, 0);  // total header size, filled below
  h.append(*method, 5);
  put32(h, static_cast<std::uint32_t>(body.size()));
  put32(h, static_cast<std::uint32_t>(data.size()));
  put32(h, static_cast<std::uint32_t>(mtime));
  h.push_back(0x20);  // attribute: archive
  h.push_back(2);     // header level
  put16(h, crc16(data));
  h.push_back(static_cast<char>(kOsId));
  put16(h, 5);        // the header CRC comes first
  h.push_back(0x00);
  const std::size_t crcAt = h.size();
  put16(h, 0);
  put16(h, static_cast<unsigned>(3 + name.size()));
  h.push_back(0x01);
  h += name;
  put16(h, 0);  // no further extended header
  // A first byte of 0 would read as the end of the archive.
  if ((h.size() & 0xFF) == 0) h.push_back(0);
  h[0] = static_cast<char>(h.size() & 0xFF);
  h[1] = static_cast<char>(h.size() >> 8);
  const std::uint16_t crc = crc16(h);
  h[crcAt] = static_cast<char>(crc & 0xFF);
  h[crcAt + 1] = static_cast<char>(crc >> 8);
  return h + body;
}

bool isSeparator(unsigned char c) { return c == '/' || c == '\\' || c == 0xFF; }

unsigned get16(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// The name as the header stores it, read from the raw header: liblhasa folds
// all-capital names of MS-DOS headers to lower case and splits names at every
// 0x5C byte, which may be the second byte of a CP932 character. Folders of
// the extended header come first, joined with "/".
bool rawStoredName(const LHAFileHeader* h, std::string& name) {
  const std::uint8_t* r = h->raw_data;
  const std::size_t n = h->raw_data_len;
  std::string base, dir;
  std::size_t ext = 0, extSize = 0;
  if (h->header_level == 0 || h->header_level == 1) {
    if (n < 22 || n < 22u + r[21]) return false;
    base.assign(reinterpret_cast<const char*>(r + 22), r[21]);
    if (h->header_level == 1) {
      const std::size_t at = 22u + r[21] + 3;
      if (at + 2 > n) return false;
      extSize = get16(r + at);
      ext = at + 2;
    }
  } else if (h->header_level == 2) {
    if (n < 26) return false;
    extSize = get16(r + 24);
    ext = 26;
  } else {
    return false;
  }
  while (extSize >= 3 && ext + extSize <= n) {
    const std::uint8_t type = r[ext];
    const std::string data(reinterpret_cast<const char*>(r + ext + 1), extSize - 3);
    if (type == 0x01) {
      base = data;
    } else if (type == 0x02) {
      dir = data;
    }
    const std::size_t next = get16(r + ext + extSize - 2);
    ext += extSize;
    extSize = next;
  }
  for (char& c : dir)
    if (static_cast<unsigned char>(c) == 0xFF) c = '/';
  if (!dir.empty() && !isSeparator(static_cast<unsigned char>(dir.back()))) dir += '/';
  name = dir + base;
  return true;
}

std::string storedName(const LHAFileHeader* h) {
  std::string name;
  if (rawStoredName(h, name)) return name;
  return std::string(h->path ? h->path : "") + (h->filename ? h->filename : "");
}

struct ReaderDeleter {
  void operator()(LHAReader* r) const { lha_reader_free(r); }
};
struct StreamDeleter {
  void operator()(LHAInputStream* s) const { lha_input_stream_free(s); }
};

void addLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

Result fail(Result r, int code, const std::string& line) {
  r.code = code;
  r.error = line;
  addLine(r.output, line);
  return r;
}

}  // namespace

std::string safeEntryName(const std::string& stored) {
  if (stored.empty()) return {};
  if (isSeparator(static_cast<unsigned char>(stored[0]))) return {};
  if (stored.size() >= 2 && stored[1] == ':') return {};  // a drive
  std::string part;
  std::string last;
  for (std::size_t pos = 0; pos <= stored.size();) {
    const bool end = pos == stored.size();
    const std::size_t len = end ? 1 : cp932::charLen(stored, pos);
    if (end || (len == 1 && isSeparator(static_cast<unsigned char>(stored[pos])))) {
      if (part == "..") return {};
      last = part;
      part.clear();
    } else {
      part.append(stored, pos, len);
    }
    pos += len;
  }
  return syspath::bareName(last);
}

Result packFolder(const std::string& archive, const std::string& folder) {
  Result r;
  std::error_code ec;
  const std::string target = syspath::toSys(archive);
  const fs::path parent = fs::path(target).parent_path();
  if (!parent.empty() && !fs::is_directory(parent)) {
    fs::create_directories(parent, ec);
    if (!fs::is_directory(parent)) return fail(r, kNoArchiveFolder, "Cannot create " + syspath::parentFolder(archive));
  }

  const fs::path folderSys = syspath::toSys(folder);
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folderSys, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  if (ec) return fail(r, kReadFailed, "フォルダを読めません: " + folder);
  std::sort(files.begin(), files.end());

  std::string out;
  for (const fs::path& p : files) {
    bool ok = true;
    const std::string name = cp932::fromUtf8(p.filename().string(), &ok);
    if (!ok || name.size() > kMaxNameBytes)
      return fail(r, kBadName, "書庫に入れられない名前です: " + name);
    std::string data;
    struct stat st {};
    if (!fileio::readAll(p.string(), data) || ::stat(p.c_str(), &st) != 0)
      return fail(r, kReadFailed, "ファイルを読めません: " + name);
    const char* method = "";
    out += entryBytes(name, data, st.st_mtime, &method);
    addLine(r.output, name + " " + std::to_string(data.size()) + " " + method);
  }
  out.push_back(0);  // end of the archive

  if (!fileio::writeAllAtomic(target, out)) return fail(r, kWriteFailed, "書庫を書き込めません: " + archive);
  return r;
}

Result readArchive(const std::string& archive, std::vector<Entry>& entries) {
  Result r;
  entries.clear();
  std::string sys = syspath::toSys(archive);
  struct stat st {};
  if (::stat(sys.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(r, kMissingArchive, "書庫がありません: " + archive);

  std::unique_ptr<LHAInputStream, StreamDeleter> stream(lha_input_stream_from(sys.data()));
  if (!stream) return fail(r, kMissingArchive, "書庫を開けません: " + archive);
  std::unique_ptr<LHAReader, ReaderDeleter> reader(lha_reader_new(stream.get()));
  if (!reader) return fail(r, kBadArchive, "書庫を読めません: " + archive);

  // What the headers account for must cover the file, or it was cut short
  // inside a header (liblhasa then just reports no further entry).
  std::uint64_t covered = 0;
  while (LHAFileHeader* h = lha_reader_next_file(reader.get())) {
    Entry e;
    e.name = storedName(h);
    e.method.assign(h->compress_method, strnlen(h->compress_method, sizeof h->compress_method));
    e.link = h->symlink_target != nullptr;
    covered += h->raw_data_len + h->compressed_length;
    if (e.method != LHA_COMPRESS_TYPE_DIR) {
      char buf[65536];
      std::size_t got;
      while ((got = lha_reader_read(reader.get(), buf, sizeof buf)) > 0) e.data.append(buf, got);
      if (e.data.size() != h->length || crc16(e.data) != h->crc)
        return fail(r, kBadArchive, "書庫が壊れているか、展開できない形式です: " + e.name + " (" + e.method + ")");
    }
    entries.push_back(std::move(e));
  }
  // The headers read must end at the end of the file or at the end mark.
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  bool ended = covered == size && size > 0;
  if (covered < size) {
    FILE* f = std::fopen(sys.c_str(), "rb");
    ended = f && std::fseek(f, static_cast<long>(covered), SEEK_SET) == 0 && std::fgetc(f) == 0;
    if (f) std::fclose(f);
  }
  if (!ended) return fail(r, kBadArchive, "LHA書庫として読めないか、途中で切れています: " + archive);
  return r;
}

namespace {

constexpr std::size_t kPiece = 64 * 1024;

struct Opened {
  std::unique_ptr<LHAInputStream, StreamDeleter> stream;
  std::unique_ptr<LHAReader, ReaderDeleter> reader;
};

Result openArchive(const std::string& archive, Opened& o, std::uint64_t* size) {
  Result r;
  const std::string sys = syspath::toSys(archive);
  struct stat st {};
  if (::stat(sys.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return fail(r, kMissingArchive, "書庫がありません: " + archive);
  if (size) *size = static_cast<std::uint64_t>(st.st_size);
  std::string path = sys;
  o.stream.reset(lha_input_stream_from(path.data()));
  if (!o.stream) return fail(r, kMissingArchive, "書庫を開けません: " + archive);
  o.reader.reset(lha_reader_new(o.stream.get()));
  if (!o.reader) return fail(r, kBadArchive, "書庫を読めません: " + archive);
  return r;
}

// An entry to unpack: its name in the folder and its size by the header.
struct Planned {
  std::string name;
  std::uint64_t length;
};

// Every header, no data: the entries to unpack, or why the archive is refused.
Result planUnpack(const std::string& archive, std::vector<Planned>& plan) {
  Opened o;
  std::uint64_t size = 0;
  Result r = openArchive(archive, o, &size);
  if (!r.ok()) return r;
  std::uint64_t covered = 0, total = 0, count = 0;
  const std::string tooLarge = "書庫が大きすぎるため展開しません: " + archive;
  while (LHAFileHeader* h = lha_reader_next_file(o.reader.get())) {
    const std::string stored = storedName(h);
    if (++count > kUnpackMaxEntries) return fail(r, kTooLarge, tooLarge);
    if (h->symlink_target != nullptr) return fail(r, kRefusedEntry, "リンクは展開しません: " + stored);
    const std::string name = safeEntryName(stored);
    if (name.empty()) return fail(r, kRefusedEntry, "展開できない名前です: " + stored);
    covered += h->raw_data_len + h->compressed_length;
    if (std::strncmp(h->compress_method, LHA_COMPRESS_TYPE_DIR, sizeof h->compress_method) == 0) continue;
    total += h->length;
    const bool swells = h->length >= kUnpackRatioFrom &&
                        h->length / std::max<std::uint64_t>(h->compressed_length, 1) > kUnpackMaxRatio;
    if (total > kUnpackMaxBytes || swells) return fail(r, kTooLarge, tooLarge);
    plan.push_back({name, h->length});
  }
  // The ratio holds for the archive as a whole too: many small entries of
  // nothing each pass the entry's limit, together they fill a disk.
  if (total >= kUnpackRatioFrom && total / std::max<std::uint64_t>(size, 1) > kUnpackMaxRatio)
    return fail(r, kTooLarge, tooLarge);
  // The headers read must end at the end of the file or at the end mark.
  bool ended = covered == size && size > 0;
  if (covered < size) {
    FILE* f = std::fopen(syspath::toSys(archive).c_str(), "rb");
    ended = f && std::fseek(f, static_cast<long>(covered), SEEK_SET) == 0 && std::fgetc(f) == 0;
    if (f) std::fclose(f);
  }
  if (!ended) return fail(r, kBadArchive, "LHA書庫として読めないか、途中で切れています: " + archive);
  return r;
}

// The temporary files of one unpack, removed unless they were all renamed.
struct PartFiles {
  std::vector<std::string> paths;
  ~PartFiles() {
    std::error_code ec;
    for (const std::string& p : paths) fs::remove(p, ec);
  }
};

// The current entry decompressed piece by piece into the file Part; false
// when it is longer or shorter than its header says, or its CRC differs.
bool extractEntry(LHAReader* reader, const LHAFileHeader* h, const std::string& part, std::uint64_t& held,
                  bool& written) {
  written = true;
  FILE* out = std::fopen(part.c_str(), "wb");
  if (!out) return written = false;
  std::string piece(kPiece, '\0');
  held = std::max<std::uint64_t>(held, piece.size());
  std::uint64_t got = 0;
  std::uint16_t crc = 0;
  bool ok = true;
  for (std::size_t n; (n = lha_reader_read(reader, piece.data(), piece.size())) > 0;) {
    got += n;
    if (got > h->length) {
      ok = false;
      break;
    }
    crc = crc16(std::string_view(piece.data(), n), crc);
    if (std::fwrite(piece.data(), 1, n, out) != n) written = ok = false;
  }
  if (std::fclose(out) != 0) written = ok = false;
  return ok && got == h->length && crc == h->crc;
}

}  // namespace

Result unpackArchive(const std::string& archive, const std::string& folder) {
  std::vector<Planned> plan;
  Result r = planUnpack(archive, plan);
  if (!r.ok()) return r;

  const std::string folderSys = syspath::toSys(folder);
  std::error_code ec;
  if (!fs::is_directory(folderSys)) fs::create_directories(folderSys, ec);
  if (!fs::is_directory(folderSys)) return fail(r, kWriteFailed, "フォルダを作れません: " + folder);

  Opened o;
  r = openArchive(archive, o, nullptr);
  if (!r.ok()) return r;
  PartFiles parts;
  std::size_t i = 0;
  while (LHAFileHeader* h = lha_reader_next_file(o.reader.get())) {
    if (std::strncmp(h->compress_method, LHA_COMPRESS_TYPE_DIR, sizeof h->compress_method) == 0) continue;
    if (i >= plan.size()) return fail(r, kBadArchive, "書庫が壊れています: " + archive);
    // A short name of its own, so that a long entry name still fits the folder.
    const std::string part = (fs::path(folderSys) / (".lha-part-" + std::to_string(i))).string();
    parts.paths.push_back(part);
    bool written = true;
    if (!extractEntry(o.reader.get(), h, part, r.heldPeak, written)) {
      if (!written) return fail(r, kWriteFailed, "書き込めません: " + plan[i].name);
      return fail(r, kBadArchive, "書庫が壊れているか、展開できない形式です: " + storedName(h) + " (" +
                                      std::string(h->compress_method, strnlen(h->compress_method, sizeof h->compress_method)) + ")");
    }
    ++i;
  }
  if (i != plan.size()) return fail(r, kBadArchive, "書庫が壊れています: " + archive);
  for (std::size_t k = 0; k < plan.size(); ++k) {
    const std::string target = syspath::toSys(syspath::join(folder, plan[k].name));
    fs::rename(parts.paths[k], target, ec);
    if (ec) return fail(r, kWriteFailed, "書き込めません: " + plan[k].name);
    parts.paths[k].clear();
    addLine(r.output, plan[k].name + " " + std::to_string(plan[k].length));
  }
  return r;
}

}  // namespace lha
