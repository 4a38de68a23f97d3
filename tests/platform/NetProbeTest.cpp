#include "platform/NetProbe.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP socket on 127.0.0.1 at a free port; listening or only bound (then
// nothing accepts connections on that port).
struct LocalPort {
  int fd = -1;
  int port = 0;
  explicit LocalPort(bool listening) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (listening) ::listen(fd, 4);
  }
  ~LocalPort() { ::close(fd); }
};

}  // namespace

TEST(NetProbe, TrueOnlyWhenTheConnectionIsMade) {
  {
    LocalPort open(true);
    EXPECT_TRUE(netprobe::tryConnect("127.0.0.1", open.port, 2000));
    EXPECT_TRUE(netprobe::tryConnect("localhost", open.port, 2000));
  }
  LocalPort closed(false);
  EXPECT_FALSE(netprobe::tryConnect("127.0.0.1", closed.port, 2000));
  EXPECT_FALSE(netprobe::tryConnect("", 80, 2000));
  EXPECT_FALSE(netprobe::tryConnect("127.0.0.1", 0, 2000));
  EXPECT_FALSE(netprobe::tryConnect("name.invalid", 80, 2000));
}
