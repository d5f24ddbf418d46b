/*
 * Checks the daily gift box: a 24-hour countdown, the reward given when the box is opened, and
 * three desktop reminders. The moment of the last opening is kept as text in the store, and the
 * box compares it with the clock on each fixed step to set its label and its button. Opening it
 * stores a new moment, cancels the reminders and shows the reward panel; about three seconds later
 * the menu returns and new reminders are set. The clock and the frames are driven separately, so a
 * day passes without ticking through it.
 */
#include "progression/NotificationHandler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"

namespace {
// 2026-03-28 12:00 local at UTC+1, stored as "-8584269112854775808".
const DateTime kStart = DateTime::FromFields(2026, 3, 28, 12, 0, 0);

// The clock, its UTC offset and the time scale outlive a single test, so TearDown puts each of
// them back.
class NotificationHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
    Debug::ClearLog();
    Clock::Set(kStart);
    Clock::SetUtcOffset(3600);
    // Starts at half speed so that the first test can see the box set the time scale back to 1.
    Time::SetTimeScale(0.5f);
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
    Clock::ReleaseUtcOffset();
    Time::SetTimeScale(1);
    ClassState::ResetAll();
  }

  // The box as the home menu builds it; the first frame runs its start and a fixed step.
  NotificationHandler* Box() {
    GameObject* root = GameObject::CreateWith<RectTransform>("MenuCanvas");
    box = root->AddComponent<NotificationHandler>();
    GameObject* gift = GameObject::CreateWith<RectTransform>("gift_Box", root->transform());
    button = gift->AddComponent<Button>();
    button->onClick().AddOperation(box, "GetReward");
    // Turns the box away from its resting position, so that an opening has a rotation to reset.
    gift->transform()->SetLocalRotation({0.7071f, 0, 0, 0.7071f});
    box->gift_Box = gift;
    box->box_Timer_Text = GameObject::CreateWith<RectTransform>("Timer", gift->transform())->AddComponent<Text>();
    box->menu = GameObject::CreateWith<RectTransform>("mainMenu", root->transform());
    box->reward_Panel = GameObject::CreateWith<RectTransform>("reward_Panel", root->transform());
    box->reward_Panel->SetActive(false);
    box->coins_Text =
        GameObject::CreateWith<RectTransform>("CoinsText", box->reward_Panel->transform())->AddComponent<Text>();
    Engine::Tick(Time::fixedDeltaTime());
    Engine::Tick(Time::fixedDeltaTime());
    return box;
  }
  // Moves the clock and runs one fixed step.
  void After(double seconds) {
    // The clock jumps by the whole span while the engine sees one fixed step, so the countdown has
    // to come from the clock and not from added-up frame times.
    Clock::Advance(seconds);
    Engine::Tick(Time::fixedDeltaTime());
  }
  std::string Label() const { return box->box_Timer_Text->text(); }
  // Due times are absolute UTC seconds, so tests compare them with the current UTC time plus whole
  // days.
  static std::vector<std::int64_t> Dues() {
    std::vector<std::int64_t> dues;
    for (const auto& r : DesktopNotifications::Pending()) dues.push_back(r.dueUtcSeconds);
    return dues;
  }
  static std::int64_t UtcNowSeconds() { return Clock::UtcNow().TotalSeconds(); }

  NotificationHandler* box = nullptr;
  Button* button = nullptr;
};
}  // namespace

TEST_F(NotificationHandlerTest, FirstStartShutsTheBoxStoresNowAndLeavesThreeReminders) {
  Box();
  EXPECT_FALSE(button->interactable());
  // 11:00 UTC on 2026-03-28.
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::timeSet), "-8584269112854775808");
  // The label runs one second below the time left: with the full 24 hours to go it already reads
  // 23:59:59.
  EXPECT_EQ(Label(), "23H:59M:59S");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const std::int64_t now = UtcNowSeconds();
  EXPECT_EQ(Dues(), (std::vector<std::int64_t>{now + 86400, now + 172800, now + 259200}));
  const auto pending = DesktopNotifications::Pending();
  EXPECT_EQ(pending[0].title, "Get Reward");
  EXPECT_EQ(pending[0].text, "Hurry Up! Your reward is waiting for you.");
  EXPECT_FLOAT_EQ(pending[0].accent.g, 0.3f);
  EXPECT_FLOAT_EQ(pending[0].accent.b, 0.15f);
}

TEST_F(NotificationHandlerTest, TheCountdownEndsAtTwentyFourHours) {
  Box();
  // This is 86370 seconds, so 30 are left and the label shows 29. After 29 more it reads zero with
  // the button still shut, and the last second, at 86400, opens the box.
  After(23 * 3600 + 59 * 60 + 30);
  EXPECT_EQ(Label(), "0H:0M:29S");
  EXPECT_FALSE(button->interactable());
  After(29);
  EXPECT_EQ(Label(), "0H:0M:0S");
  After(1);
  EXPECT_EQ(Label(), "Click To Get Reward");
  EXPECT_TRUE(button->interactable());
}

// A stored opening 24 hours ago opens at the next start; the menu's label is still a countdown at 23:59:59.
TEST_F(NotificationHandlerTest, AStoredOpeningIsReadBackAtTheNextStart) {
  PlayerPrefs::SetString(PrefKeys::timeSet, "-8584269112854775808");
  Clock::Set(kStart.AddSeconds(86399));
  Box();
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(Label(), "0H:0M:0S");
  EXPECT_EQ(box->oldDate, kStart);
  // A start that finds a valid stored moment adds no reminders; they belong to a first start or an
  // opening.
  EXPECT_TRUE(Dues().empty());
  After(1);
  EXPECT_TRUE(button->interactable());
}

// The clocks go forward an hour overnight: local time shows 25 hours gone, but only 24 real hours have.
TEST_F(NotificationHandlerTest, TheHoursAreRealAcrossADaylightSavingChange) {
  Box();
  Clock::SetUtcOffset(7200);
  // The local clock moves 89999 seconds, but 3600 of them come from the changed offset. Only 86399
  // real seconds have passed, one short of opening.
  After(86400 + 3600 - 1);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(Label(), "0H:0M:0S");
}

TEST_F(NotificationHandlerTest, AnOpeningCancelsTheRemindersAndSetsThemAgainThreeSecondsLater) {
  PlayerPrefs::SetString(PrefKeys::timeSet, "-8584269112854775808");
  // 90000 seconds are 25 hours, so the box is ready as soon as it starts.
  Clock::Set(kStart.AddSeconds(90000));
  Box();
  DesktopNotifications desktop;
  // Puts a reminder in the queue by hand, since this start adds none, so that the press has
  // something to cancel.
  desktop.SendNotification(10, "old", "old", {1, 1, 1, 1});
  ASSERT_TRUE(button->interactable());
  button->Press();
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(box->reward_Panel->activeSelf());
  EXPECT_FALSE(box->menu->activeSelf());
  EXPECT_EQ(box->gift_Box->transform()->localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(Dues().empty());
  EXPECT_EQ(box->oldDate, kStart.AddSeconds(90000));
  const std::int64_t openedAt = UtcNowSeconds();
  // 170 frames are about 2.83 seconds and the 20 after them bring it to about 3.17, so the return
  // to the menu has to fall between the two checks. The clock stands still meanwhile, which is why
  // the new reminders are still counted from openedAt.
  for (int i = 0; i < 170; ++i) Engine::Tick(1.0f / 60);
  EXPECT_TRUE(box->reward_Panel->activeSelf());
  EXPECT_TRUE(Dues().empty());
  for (int i = 0; i < 20; ++i) Engine::Tick(1.0f / 60);
  EXPECT_FALSE(box->reward_Panel->activeSelf());
  EXPECT_TRUE(box->menu->activeSelf());
  EXPECT_EQ(Dues(), (std::vector<std::int64_t>{openedAt + 86400, openedAt + 172800, openedAt + 259200}));
  EXPECT_EQ(Label(), "23H:59M:59S");
}

// The draw is 1, 2 or 3 for 25, 50 or 75 coins, added to what "TotalCash" holds.
TEST_F(NotificationHandlerTest, EachOpeningAddsOneOfTheThreeAmounts) {
  Box();
  std::set<int> seen;
  // Begins at 40 and not at zero, so a reward that replaced the stored cash instead of adding to
  // it would show up as a wrong difference.
  int total = 40;
  PlayerPrefs::SetInt(PrefKeys::TotalCash, total);
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    // Fixed seeds make the draws repeatable, and 30 of them are enough for each of the three
    // amounts to appear.
    Random::InitState(seed);
    box->GiveRewardHere();
    const int added = PlayerPrefs::GetInt(PrefKeys::TotalCash) - total;
    total += added;
    SCOPED_TRACE(added);
    ASSERT_TRUE(added == 25 || added == 50 || added == 75);
    EXPECT_EQ(box->coins_Text->text(), "You Got " + std::to_string(added) + " Coins");
    seen.insert(added);
  }
  EXPECT_EQ(seen, (std::set<int>{25, 50, 75}));
}

TEST_F(NotificationHandlerTest, AStoredMomentInTheFutureOrUnreadableStartsAfresh) {
  for (const char* stored : {"-8584268248854775808", "yesterday"}) {
    SCOPED_TRACE(stored);
    // Removes the box of the previous pass and empties the log, so that the single expected log
    // line belongs to the value being tried.
    Engine::Shutdown();
    Debug::ClearLog();
    PlayerPrefs::SetString(PrefKeys::timeSet, stored);
    Box();
    EXPECT_FALSE(button->interactable());
    // The bad value is replaced by the current moment, so the player waits a full day from now and
    // the next start reads a valid one.
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::timeSet), "-8584269112854775808");
    EXPECT_EQ(Label(), "23H:59M:59S");
    EXPECT_EQ(Dues().size(), 3u);
    EXPECT_EQ(DebugLog::LinesWith(std::string("stored \"timeSet\" ") + stored), 1);
  }
}
