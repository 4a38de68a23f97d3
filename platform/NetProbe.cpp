/*
 * Turns Qt's reachability report into a yes or no, loading a backend at first need and answering
 * yes when in doubt.
 */
#include "platform/NetProbe.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace netprobe {

bool systemSaysOnline() {
  using Info = QNetworkInformation;
  // Qt's network information needs an application object, so without one nothing is asked.
  if (!QCoreApplication::instance()) return true;
  if (!Info::instance() && !Info::loadBackendByFeatures(Info::Feature::Reachability)) return true;
  const Info* info = Info::instance();
  if (!info) return true;
  switch (info->reachability()) {
    case Info::Reachability::Disconnected:
    case Info::Reachability::Local:
    case Info::Reachability::Site: return false;
    case Info::Reachability::Online:
    case Info::Reachability::Unknown: break;
  }
  return true;
}

}  // namespace netprobe
