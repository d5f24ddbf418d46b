#pragma once

// The object that sets the ad networks up, with the first network's ad units
// from the ad table. Scenes a run can start in carry one; only the first to
// wake in a process sets the networks up.
class AdsContent final {
 public:
  static void Build();
};
