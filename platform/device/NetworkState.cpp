#include "platform/device/NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>

// An interface that is up and running is only a route to somewhere; whether
// the internet answers there is not checked, as a phone's reachability does not either.
NetworkState::Reachability NetworkState::internetReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}
