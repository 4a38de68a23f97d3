#include "platform/db/Snapshot.h"

#include <sqlite3.h>

#include <filesystem>
#include <unistd.h>
#include <system_error>

namespace db {
namespace {

constexpr int kBusyTimeoutMs = 5000;

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

std::string messageOf(sqlite3* h, const std::string& what) {
  return what + ": " + (h ? sqlite3_errmsg(h) : "out of memory");
}

// Closes the handle however the caller leaves.
struct Handle {
  sqlite3* h = nullptr;
  ~Handle() { sqlite3_close_v2(h); }
};

// The file as an SQLite URI that reads it as it lies: for a folder that takes
// no journal or shared-memory file, where nobody can write the file either.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') uri += c == '%' ? "%25" : c == '?' ? "%3F" : "%23";
    else uri += c;
  }
  return uri + "?immutable=1";
}

// Opens an existing file for reading. Read-write first, so that a file in WAL
// mode can set up its shared memory; read-only where the folder allows no more,
// and as it lies where the folder cannot be written at all.
bool openExisting(const std::string& path, Handle& out, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail(error, "no such file: " + path);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
    if (sqlite3_open_v2(immutableUri(path).c_str(), &out.h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
      return true;
    return fail(error, messageOf(out.h, "cannot open " + path));
  }
  for (int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
    sqlite3_close_v2(out.h);
    out.h = nullptr;
    if (sqlite3_open_v2(path.c_str(), &out.h, flags, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(out.h, kBusyTimeoutMs);
      return true;
    }
  }
  return fail(error, messageOf(out.h, "cannot open " + path));
}

void removeFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  for (const char* side : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path + side, ec);
}

}  // namespace

bool snapshotFile(const std::string& from, const std::string& to, std::string* error) {
  Handle src;
  if (!openExisting(from, src, error)) return false;
  removeFile(to);
  bool ok = false;
  {
    Handle dst;
    if (sqlite3_open_v2(to.c_str(), &dst.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      fail(error, messageOf(dst.h, "cannot create " + to));
    } else if (sqlite3_backup* b = sqlite3_backup_init(dst.h, "main", src.h, "main"); !b) {
      fail(error, messageOf(dst.h, "cannot copy " + from));
    } else {
      int rc = SQLITE_OK;
      // The whole file in one step; a lock held by another program is waited
      // out a little at a time, as long as a connection's busy timeout.
      for (int waited = 0; waited <= kBusyTimeoutMs; waited += 100) {
        rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(100);
      }
      sqlite3_backup_finish(b);
      if (rc != SQLITE_DONE) {
        fail(error, "cannot copy " + from + ": " + sqlite3_errstr(rc));
      } else if (sqlite3_exec(dst.h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The copy carries the source's journal mode; it must stand alone as one file.
        fail(error, messageOf(dst.h, "cannot finish " + to));
      } else {
        ok = true;
      }
    }
  }
  if (!ok) removeFile(to);
  return ok;
}

bool fileIsSound(const std::string& path, std::string* error, SoundCheck how) {
  Handle h;
  if (!openExisting(path, h, error)) return false;
  sqlite3_stmt* st = nullptr;
  const char* sql = how == SoundCheck::Quick ? "PRAGMA quick_check" : "PRAGMA integrity_check";
  if (sqlite3_prepare_v2(h.h, sql, -1, &st, nullptr) != SQLITE_OK)
    return fail(error, messageOf(h.h, path));
  std::string found;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!found.empty()) found += "\n";
    found += text ? text : "";
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail(error, messageOf(h.h, path));
  if (found != "ok") return fail(error, path + ": " + found);
  return true;
}

}  // namespace db
