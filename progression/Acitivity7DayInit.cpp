/*
 * Paints one cell of the login calendar. init takes the day from the parent's name, the amounts
 * from the reward table and the progress from Base::rewardsTimes, and sets the children to match.
 * For cell 7 in the repeating phase PaintRepeat may then reverse the received state, which is why
 * the two captions are switched last. No state is kept between calls, so refreshUI can simply run
 * it again.
 */
#include "progression/Acitivity7DayInit.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/TextParse.h"
#include "platform/core/Clock.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Activity7dayConfig.h"
#include "progression/StoredMoment.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"

namespace {
constexpr int kDays = 7;
// Reward days after which cell 7 shows the repeating reward.
constexpr int kFirstRepeat = 8;
// The repeating reward's row in the table (0-based).
constexpr std::size_t kRepeatRow = 7;
}  // namespace

// Registers both methods under their names so they can be called by name.
Acitivity7DayInit::Acitivity7DayInit() {
  RegisterOperation("init", &Acitivity7DayInit::init);
  RegisterOperation("refreshUI", &Acitivity7DayInit::refreshUI);
}

void Acitivity7DayInit::DeclareReferences(References& refs) {
  for (const char* child : {kCount, kTextHasGet, kTextHasNotGet, kMengban, kPicHasGot, kNice})
    refs.Child(child, gameObject(), child);
}

void Acitivity7DayInit::refreshUI() { init(); }

// The 0 for an unreadable name lies outside 1 to 7, so init stops before painting. The warning is
// keyed by the name, so each wrong name is reported once.
int Acitivity7DayInit::getDayNum() const {
  const Transform* parent = transform()->parent();
  const std::string name = parent ? parent->gameObject()->name() : std::string();
  int day = 0;
  if (TextParse::ParseStoredInt(name, day)) return day;
  Debug::LogWarningOnce("Acitivity7DayInit.name:" + name, "Acitivity7DayInit: a calendar cell's parent is named \"" +
                                                              name + "\", not a day number; the cell is not painted");
  return 0;
}

// A cell without this child is passed over silently, as in SetLabel.
void Acitivity7DayInit::ShowChild(const char* path, bool show) const {
  if (Transform* child = transform()->Find(path)) child->gameObject()->SetActive(show);
}

void Acitivity7DayInit::SetLabel(const char* path, const std::string& text) const {
  if (Transform* child = transform()->Find(path))
    if (Text* label = child->gameObject()->GetComponent<Text>()) label->SetText(text);
}

void Acitivity7DayInit::init() {
  const int d = getDayNum();
  if (d < 1 || d > kDays) return;
  const int b = Base::rewardsTimes;
  const Activity7dayConfig* config = Activity7dayConfig::instance();
  if (!config) {
    Debug::LogWarningOnce("Acitivity7DayInit.no-config",
                          "Acitivity7DayInit: the scene has no login reward table; the calendar cells stay empty");
    return;
  }
  const std::vector<GiftItem>& rows = config->_7dayConfig;
  // Cell 7 keeps its ordinary reward until the count reaches 8.
  const bool repeat = b >= kFirstRepeat && d == kDays;
  // Day 1 is row 0, so the seven cells use rows 0 to 6 and the repeating reward the one after.
  std::size_t row = static_cast<std::size_t>(d - 1);
  if (repeat) {
    if (rows.size() > kRepeatRow)
      row = kRepeatRow;
    else
      Debug::LogWarningOnce("Acitivity7DayInit.no-repeat",
                            "Acitivity7DayInit: the login reward table has no eighth row for the repeating reward; "
                            "cell 7 shows its own");
  }
  // A table of fewer rows leaves the missing days without a reward.
  const int r = row < rows.size() ? Activity7dayConfig::Amount(rows[row], GiftItemType::Revive) : 0;
  const int s = row < rows.size() ? Activity7dayConfig::Amount(rows[row], GiftItemType::Spirit) : 0;
  // The labels are written even when the amount is 0; the calls below hide them together with
  // their icons.
  SetLabel(kCount, "x" + std::to_string(r));
  SetLabel(kSpiritCount, "x" + std::to_string(s));
  ShowChild(kCount, r != 0);
  ShowChild(kReviveIcon, r != 0);
  ShowChild(kSpiritCount, s != 0);
  ShowChild(kSpiritIcon, s != 0);

  const std::string caption =
      LanguageLocalizationManager::TextOr(d == kDays ? "7_DAY" : "X_DAY", "Day XXX", std::to_string(d));
  SetLabel(kTextHasGet, caption);
  SetLabel(kTextHasNotGet, caption);

  // All three looks are cleared first, so a repaint leaves nothing of the previous state.
  ShowChild(kMengban, false);
  ShowChild(kPicHasGot, false);
  ShowChild(kNice, false);
  // With rewardsTimes at 3, cells 1 and 2 are received, cell 3 is today's and cells 4 to 7 are
  // still to come.
  bool received = d < b;
  if (!received) {
    ShowChild(kNice, d == b);
    ShowChild(kMengban, d > b);
  } else {
    ShowChild(kMengban, true);
    ShowChild(kPicHasGot, true);
  }
  // Here received is always true, as 7 is below 8; PaintRepeat sets it to false when the reward is
  // open again.
  if (repeat && rows.size() > kRepeatRow) PaintRepeat(received);
  // The caption takes the received look on received days and the waiting look on the others.
  ShowChild(kTextHasGet, received);
  // This is the parent of the waiting caption, so the text is shown and hidden with it.
  ShowChild(kHasNotGet, !received);
}

// The repeating reward is open again each day; a moment that does not read counts as never taken.
void Acitivity7DayInit::PaintRepeat(bool& received) {
  Image* button = nullptr;
  if (GameObject* calendar = GameObject::Find(kCalendar))
    if (Transform* t = calendar->transform()->Find(kRepeatButton)) button = t->gameObject()->GetComponent<Image>();
  if (!button)
    Debug::LogWarningOnce("Acitivity7DayInit.no-button",
                          "Acitivity7DayInit: no image at \"7day/C/button\" for the repeating reward");
  else
    button->SetColor(Colors::white);
  const std::optional<DateTime> taken = StoredMoment::Read(PrefKeys::SignLoopDate);
  // Only the dates are compared: a reward taken at 23:50 is open again after midnight, not 24
  // hours later.
  if (!taken || taken->Date() < Clock::Now().Date()) {
    ShowChild(kNice, true);
    ShowChild(kMengban, false);
    ShowChild(kPicHasGot, false);
    received = false;
  } else if (button) {
    // Taken today: the received look from init stays and only the button turns grey.
    button->SetColor(Color(kTakenGrey, kTakenGrey, kTakenGrey, 1));
  }
}
