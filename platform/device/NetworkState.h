#pragma once

// Whether the device can reach a network, and how, as a phone reports it.
// The desktop has no mobile data network: it reports a local area network
// when any interface other than the loopback is up and running.
class NetworkState final {
 public:
  // The kinds of reachability a phone tells apart.
  enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

  // What the device can reach now (asks the system each call).
  static Reachability internetReachability();
};
