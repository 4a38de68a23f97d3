// The Internet connection probe: what the system itself says of the network.
// It is asked of the system's network information (Qt's reachability backend,
// over the local bus), never by contacting a host; where no backend answers,
// the network counts as connected.
#pragma once

namespace netprobe {

// False only when the system reports no way out to the Internet
// (disconnected, or a local or site network alone).
bool systemSaysOnline();

}  // namespace netprobe
