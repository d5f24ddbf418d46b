/*
 * Sets up two quick simulated ad networks and plays a rewarded video through to its close. Table
 * writes the settings as text, Ready builds a new AdsManager on them and requests a video, and
 * WatchToEnd handles one that a test has since put on screen.
 */
#include "support/AdVideo.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"

namespace AdVideo {

std::string Table(const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> rows;
  for (const std::string n : {"vexa", "pellam"}) {
    rows[n + ".enabled"] = "1";
    rows[n + ".banner_unit"] = n + "-banner";
    rows[n + ".interstitial_unit"] = n + "-inter";
    rows[n + ".rewarded_unit"] = n + "-video";
    rows[n + ".load_seconds"] = "0";
    rows[n + ".fill_rate"] = "1";
    rows[n + ".fail_loads"] = "0";
    rows[n + ".fail_shows"] = "0";
    rows[n + ".duplicate_reward"] = "0";
    rows[n + ".late_reward"] = "0";
    rows[n + ".video_seconds"] = "0.6";
    rows[n + ".interstitial_seconds"] = "0.1";
  }
  // Laid over the defaults, so a change wins over the row of the same name; "-" stays in the map
  // until the text is written.
  for (const auto& [k, v] : changes) rows[k] = v;
  std::string text = "name,value\n";
  for (const auto& [k, v] : rows)
    if (v != "-") text += k + "," + v + "\n";
  return text;
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60);
}

AdsManager* Ready(const std::map<std::string, std::string>& changes) {
  // A manager made earlier keeps its networks: the new table needs a new one.
  if (AdsManager* old = FindObjectOfType<AdsManager>(true)) {
    Destroy(old->gameObject());
    Frames(1);
  }
  AdsManager::SetNetworksOff(false);
  // The settings go in before Instance() is asked for the manager that should use them.
  AdsManager::UseSettings(Table(changes));
  AdsManager* ads = AdsManager::Instance();
  ads->RequestRewardBasedVideo("vexa-video");
  Frames(2);
  return ads;
}

bool WatchToEnd() {
  AdsManager* ads = AdsManager::Instance();
  for (AdNetwork* network : {ads->firstNetwork(), ads->secondNetwork()}) {
    if (!network || !network->showing()) continue;
    // The cast is unchecked and holds only while the manager's networks are simulated ones.
    AdPanel* panel = static_cast<SimulatedAdNetwork*>(network)->panel();
    // Waits at most 600 frames, or 10 s, where a 0.6 s video takes about 36. Close is pressed even
    // if the limit runs out.
    for (int i = 0; i < 600 && !panel->finished(); ++i) Frames(1);
    panel->closeButton()->Press();
    Frames(2);
    return true;
  }
  return false;
}

}  // namespace AdVideo
