#include "platform/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace fileio {
namespace {

// Makes the rename itself last through a power loss.
void syncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

}  // namespace

bool readAll(const std::string& pathUtf8, std::string& out) {
  out.clear();
  FILE* f = std::fopen(pathUtf8.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool writeAllAtomic(const std::string& pathUtf8, const std::string& data, bool ownerOnly) {
  std::string tmp = pathUtf8 + ".tmpXXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < data.size()) {
    ssize_t w = ::write(fd, data.data() + done, data.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok) {
    // Keep the permissions an existing file had; a new one gets the usual 0644;
    // a file of the owner's alone stays 0600, as mkstemp made it.
    struct stat st {};
    if (!ownerOnly) ::chmod(tmp.c_str(), ::stat(pathUtf8.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    ok = std::rename(tmp.c_str(), pathUtf8.c_str()) == 0;
    if (ok) syncFolderOf(pathUtf8);
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace fileio
