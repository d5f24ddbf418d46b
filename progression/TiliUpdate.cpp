#include "progression/TiliUpdate.h"

#include <algorithm>
#include <cstdio>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
constexpr const char* kNoRefill = "null";

// Every write of the store is a commit; the timer looks at the key every
// frame, so an unchanged value is not written again.
void StoreMoment(const std::string& value) {
  if (PlayerPrefs::GetString(PrefKeys::LastSpiritAddTime, kNoRefill) != value)
    PlayerPrefs::SetString(PrefKeys::LastSpiritAddTime, value);
}
}  // namespace

void TiliUpdate::Awake() {
  ReadLastAdd(Clock::Now());
  const int stored = PlayerPrefs::GetInt(PrefKeys::currentSpirit, -1);
  if (stored != -1) Base::currentSpirit = std::max(0, stored);
}

void TiliUpdate::ReadLastAdd(const DateTime& now) {
  const std::string stored = PlayerPrefs::GetString(PrefKeys::LastSpiritAddTime, kNoRefill);
  if (stored != kNoRefill) {
    const std::optional<DateTime> parsed = UI::toDataTime(stored);
    if (!parsed) {
      Debug::LogWarningOnce(Debug::OnceKey("TiliUpdate.unreadable", GetInstanceID()),
                            "TiliUpdate: stored \"LastSpiritAddTime\" \"" + stored +
                                "\" is not a moment; the spirit refill starts counting now");
    } else if (*parsed > now) {
      // A clock set back would otherwise hold the refill until it caught up again.
      Debug::LogWarningOnce(Debug::OnceKey("TiliUpdate.future", GetInstanceID()),
                            "TiliUpdate: stored \"LastSpiritAddTime\" " + stored +
                                " is later than now (the clock moved back); the spirit refill counts from now");
    } else {
      _timeLastAdd = *parsed;
      return;
    }
  }
  _timeLastAdd = now;
  StoreMoment(UI::toString(now));
}

std::string TiliUpdate::Countdown(std::int64_t remaining) {
  const std::int64_t minutes = remaining < -59 ? 0 : remaining / 60;
  const std::int64_t seconds = std::max<std::int64_t>(0, remaining % 60);
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
  return text;
}

void TiliUpdate::ShowRemain(const std::string& text) {
  UI* ui = UI::Instance();
  Text* label = ui ? ui->spiritRemainTime.get() : nullptr;
  if (label && label->text() != text) label->SetText(text);
}

// At the maximum the label reads "MAX" (a refill that reaches it, or a scene
// that loads full before the UI could be told, would otherwise leave a stale
// countdown there).
void TiliUpdate::Update() {
  const int perPoint = Config::Variable(Config::RespiritTime);
  const int max = Config::Variable(Config::SpiritMax);
  if (Base::currentSpirit < 2) Base::currentSpirit = std::max(0, PlayerPrefs::GetInt(PrefKeys::currentSpirit, 1));
  if (Base::currentSpirit >= max) {
    StoreMoment(kNoRefill);
    ShowRemain("MAX");
    return;
  }
  const DateTime now = Clock::Now();
  ReadLastAdd(now);
  const std::int64_t elapsed = std::max<std::int64_t>(0, now.SecondsSince(_timeLastAdd));
  const std::string remain = Countdown(perPoint - elapsed);
  mc* ball = mc::Instance();
  bool wasEmpty = false;
  if (elapsed > perPoint) {
    wasEmpty = Base::currentSpirit == 0 && ball && !ball->isActive;
    const std::int64_t points = perPoint > 0 ? elapsed / perPoint : 0;
    Base::AddUserSprite(static_cast<int>(std::min<std::int64_t>(points, max)), true);
    // The seconds past the last whole point are dropped: the next point takes a full period.
    _timeLastAdd = now;
    StoreMoment(UI::toString(now));
  }
  ShowRemain(Base::currentSpirit >= max ? "MAX" : remain);
  if (wasEmpty) ball->Restart();
}
