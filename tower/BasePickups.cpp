#include <cmath>
#include <string>

#include "core/CellQuote.h"
#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/TextParse.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "tower/BaseInternal.h"

using namespace BaseInternal;

namespace {
// A bad table value must not make a level hang or flood the scene with pickups.
constexpr int kMaxPickupsPerKind = 100;
}  // namespace

void Base::PlacePickup(const Ref<GameObject>& pickup, int entry, float degrees) {
  if (!pickup || entry < 0 || entry >= static_cast<int>(platforms.size()) || !platforms[entry]) return;
  Transform* layer = platforms[entry]->transform();
  // On the ball's path round the tower's axis. The ball's own x and z are not
  // subtracted: the ball sits on that path, so the difference would put the
  // pickup in the column or beside the tower.
  const float r = degrees * 3.1415927f / 180.0f;
  const glm::vec3 at(8.0f * std::cos(r), layer->position().y + 5.0f, 8.0f * std::sin(r));
  Instantiate(pickup.get(), at, glm::quat(1, 0, 0, 0), layer);
}

void Base::PlacePickupInRange(const Ref<GameObject>& pickup, int fromEntry, int toEntry) {
  if (toEntry <= fromEntry) return;
  const int entry = Random::Range(fromEntry, toEntry);
  PlacePickup(pickup, entry, Random::Range(0.0f, 360.0f));
}

bool Base::PlaceTableBoosts(const std::string& boostField, int row) {
  const auto fields = SplitText(boostField, '#');
  int count = 0;
  if (!TextParse::ParseStoredInt(fields[2], count)) {
    DataError("boost " + CellQuote::Of(boostField), row, "the boost count is not a number");
    return false;
  }
  if (count > kMaxPickupsPerKind) {
    Debug::LogWarning("Base: " + currentdata->filename() + " row " + std::to_string(row) + " asks for " +
                      std::to_string(count) + " boosts; " + std::to_string(kMaxPickupsPerKind) + " are placed");
    count = kMaxPickupsPerKind;
  }
  const int n = static_cast<int>(platforms.size());
  for (int b = 0; b < count; ++b) PlacePickupInRange(boost, n * 5 / 100, n * 85 / 100);
  return true;
}

void Base::addStageBuff() {
  const int n = static_cast<int>(platforms.size());
  if (n < 6) return;
  const int L = currentLevel;
  if (L >= 4 && L <= 8)
    PlacePickup(boost, L - 3, 270);
  else if (L >= 9)
    PlacePickupInRange(boost, 6, n - 6);
  if (L >= 48) PlacePickupInRange(flash, 6, n - 6);

  const int got = PlayerPrefs::GetInt(PrefKeys::GotPumpinCount, 0);
  for (int placed = 0; placed < Config::Variable(Config::PumpinBoxCount) - got; ++placed) {
    if (placed == kMaxPickupsPerKind) {
      Debug::LogWarning("Base: PumpinBoxCount asks for more than " + std::to_string(kMaxPickupsPerKind) +
                        " pumpkins; no more are placed");
      break;
    }
    PlacePickupInRange(pumpin, 2, n - 2);
  }
}
