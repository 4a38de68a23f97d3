#include "platform/NetProbe.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// Every connect() of the process while watched, as "family address".
std::mutex seenLock;
std::vector<std::string> seen;
bool watching = false;

std::string describe(const sockaddr* addr) {
  char text[INET6_ADDRSTRLEN] = "";
  if (!addr) return "none";
  if (addr->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, text, sizeof text);
    return std::string("inet ") + text;
  }
  if (addr->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr, text, sizeof text);
    return std::string("inet6 ") + text;
  }
  return addr->sa_family == AF_UNIX ? "unix" : "family " + std::to_string(addr->sa_family);
}

bool isOutside(const std::string& s) {
  return (s.rfind("inet ", 0) == 0 && s.rfind("inet 127.", 0) != 0) || (s.rfind("inet6 ", 0) == 0 && s != "inet6 ::1");
}

struct Watch {
  Watch() {
    std::lock_guard g(seenLock);
    seen.clear();
    watching = true;
  }
  ~Watch() {
    std::lock_guard g(seenLock);
    watching = false;
  }
  std::vector<std::string> calls() const {
    std::lock_guard g(seenLock);
    return seen;
  }
};

}  // namespace

// Stands in front of the C library's connect() for the whole test program and
// notes where every socket of the process goes.
extern "C" int connect(int fd, const sockaddr* addr, socklen_t len) {
  using Real = int (*)(int, const sockaddr*, socklen_t);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "connect"));
  {
    std::lock_guard g(seenLock);
    if (watching) seen.push_back(describe(addr));
  }
  return real(fd, addr, len);
}

TEST(NetProbe, AsksTheSystemAndConnectsToNoHost) {
  Watch watch;
  // The watch sees the program's own sockets: a connection to the loopback.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
  ASSERT_TRUE(socket.waitForConnected(2000));
  ASSERT_FALSE(watch.calls().empty()) << "the watch on connect() sees nothing";

  for (int i = 0; i < 3; ++i) netprobe::systemSaysOnline();  // once loaded, asked again
  for (const std::string& call : watch.calls()) EXPECT_FALSE(isOutside(call)) << call;
}
