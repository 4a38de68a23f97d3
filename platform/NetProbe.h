// A short probe of the network: can a TCP connection to a host be opened?
#pragma once
#include <string>

namespace netprobe {

// Opens and closes a TCP connection to host:port. True only when the
// connection was made within timeoutMs (name lookup included as far as the
// system's resolver allows). Host is a name or a numeric address.
bool tryConnect(const std::string& host, int port, int timeoutMs);

}  // namespace netprobe
