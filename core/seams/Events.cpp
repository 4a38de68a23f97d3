/*
 * Creates the shared announcer on first use; a reset cuts its connections but keeps the object, so
 * held references stay valid.
 */
#include "core/seams/Events.h"

#include "platform/Screen.h"

#include <QMetaMethod>

bool CoreEvents::foodTableClosingHeard() const {
  return isSignalConnected(QMetaMethod::fromSignal(&CoreEvents::foodTableClosing));
}

CoreEvents& coreEvents() {
  static CoreEvents* events = [] {
    auto* e = new CoreEvents;  // lives to the end of the program
    seams::onReset([e] { e->disconnect(); });
    return e;
  }();
  return *events;
}
