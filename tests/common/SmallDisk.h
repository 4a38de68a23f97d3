// A small file system of the test's own (tmpfs of a given size, mounted on a
// temporary folder), so that a test can fill it to the last byte and see what
// the program says on a full disk. Mounting needs the right to mount (root in
// a container or on a build machine); where it is missing, ready() is false and
// why() says so, and the test skips with those words.
#pragma once
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testtools {

class SmallDisk {
 public:
  explicit SmallDisk(long long bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (!dir_.isValid()) why_ = "no temporary folder";
    else if (::mount("tmpfs", path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) mounted_ = true;
    else why_ = std::string("mount: ") + std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ready() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string path() const { return dir_.path().toStdString(); }  // UTF-8

  // Takes every byte left with one file; true when the disk is full.
  bool fill() {
    const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return false;
    static const char block[4096] = {};
    int lastErrno = 0;
    for (std::size_t size = sizeof block; size > 0; size /= 2)
      while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
      }
    lastErrno = errno;
    ::close(fd);
    return lastErrno == ENOSPC;
  }
  // Gives back what fill took.
  void release() { ::unlink(filler().c_str()); }

 private:
  std::string filler() const { return path() + "/.filler"; }

  QTemporaryDir dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testtools
