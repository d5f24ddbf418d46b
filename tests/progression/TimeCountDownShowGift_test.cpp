/*
 * Drives the offer's countdown through simulated frames and checks its stored flags, its labels
 * and whether its panel is up. The elapsed time travels through PlayerPrefs: a test stores a start
 * time, wakes the panel, ticks the engine, then reads nTimePass and the store. The offer ends
 * after 900 seconds or with a purchase. The last tests cover the opener that puts the panel up and
 * the time format.
 */
#include "progression/TimeCountDownShowGift.h"

#include <gtest/gtest.h>

#include <string>

#include "GiftShopFixture.h"
#include "core/PrefKeys.h"
#include "platform/core/Time.h"
#include "progression/TimedGiftOfferOpener.h"

namespace {
// The offer panel: the countdown with its close control and three labels,
// and a cell selling gift row 12, all asleep until the panel first shows.
class TimeCountDownShowGiftTest : public GiftShopFixture {
 protected:
  void SetUp() override {
    GiftShopFixture::SetUp();
    MakePanel();
  }
  // The panel is asleep before the countdown is added, so the close control and the labels are
  // assigned before the panel first wakes.
  void MakePanel() {
    panel = Rect("GiftOffer");
    panel->SetActive(false);
    countdown = panel->AddComponent<TimeCountDownShowGift>();
    countdown->_close = Rect("Close", panel.get());
    for (Ref<Text>* label : {&countdown->timeLeft, &countdown->timeLeft2, &countdown->timeLeft3})
      *label = Rect("timeLeft", panel.get())->AddComponent<Text>();
  }

  // Shows the panel with t seconds already on the clock, and runs one frame of dt.
  void ShowAt(float t, float dt) {
    // The time must be stored before the panel wakes, because the countdown picks it up from
    // there: 299.4 stored and a frame of 0.1 give an nTimePass of 299.5.
    PlayerPrefs::SetFloat(PrefKeys::GiftTimePass, t);
    panel->SetActive(true);
    Engine::Tick(dt);
  }
  static int Stored(std::string_view key) { return PlayerPrefs::GetInt(key, 0); }
  std::string Shown() const { return countdown->timeLeft->text(); }

  Ref<GameObject> panel;
  TimeCountDownShowGift* countdown = nullptr;
};

// The three marks of the offer: one flag per mark, raised once.
TEST_F(TimeCountDownShowGiftTest, TheMarksAt300And600SecondsAndTheEndAt900) {
  struct Case {
    float start, dt;
    int flag, mark300, mark600, timeOut;
    bool panelShown;
    const char* text;
  };
  // The text is 900 less the elapsed time, cut to whole seconds: 299.5 leaves 600.5, shown as
  // 00:10:00, and 300.2 leaves 599.8, shown as 00:09:59. At 600.1 on a fresh store just the 600
  // mark is set; the 300 mark, long passed, is not made up for.
  const Case cases[] = {
      {299.4f, 0.1f, 0, 0, 0, 0, true, "00:10:00"},
      {300.1f, 0.1f, 1, 1, 0, 0, true, "00:09:59"},
      {600.0f, 0.1f, 1, 0, 1, 0, true, "00:04:59"},
      {900.0f, 0.1f, 1, 0, 0, 1, false, "The last chance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + c.dt);
    // Each case on a panel of its own and a fresh store.
    Destroy(panel.get());
    // A frame of zero length lets the destruction finish without moving a clock, before the store
    // is replaced.
    Engine::Tick(0);
    PlayerPrefs::OpenInMemory();
    MakePanel();
    ShowAt(c.start, c.dt);
    EXPECT_NEAR(countdown->nTimePass, c.start + c.dt, 1e-3);
    EXPECT_EQ(Stored(PrefKeys::GiftShowFlag), c.flag);
    EXPECT_EQ(Stored(PrefKeys::GiftTimeOut_300), c.mark300);
    EXPECT_EQ(Stored(PrefKeys::GiftTimeOut_600), c.mark600);
    EXPECT_EQ(Stored(PrefKeys::GiftTimeOut), c.timeOut);
    EXPECT_EQ(panel->activeSelf(), c.panelShown);
    EXPECT_EQ(countdown->timeLeft->text(), c.text);
    EXPECT_EQ(countdown->timeLeft2->text(), c.text);
    EXPECT_EQ(countdown->timeLeft3->text(), c.text);
  }
}

TEST_F(TimeCountDownShowGiftTest, AMarkRaisesTheShowFlagOnlyOnce) {
  ShowAt(300.1f, 0.1f);
  ASSERT_EQ(Stored(PrefKeys::GiftShowFlag), 1);
  // A win clears the flag; the same mark does not raise it again.
  PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 0);
  // The clock now reads 300.3, still past the mark, so a check on the time alone would raise the
  // flag again.
  Engine::Tick(0.1f);
  EXPECT_EQ(Stored(PrefKeys::GiftShowFlag), 0);
  EXPECT_EQ(Stored(PrefKeys::GiftTimeOut_300), 1);
}

TEST_F(TimeCountDownShowGiftTest, TheRemainingTimeIsCutToWholeSeconds) {
  struct Case {
    float start;
    const char* text;
  };
  // After the 0.1 frame, 125.1 leaves 774.9, cut to 774, which is 12 minutes and 54 seconds; 899.5
  // leaves half a second, shown as zero.
  for (const Case& c : {Case{0, "00:14:59"}, Case{125.0f, "00:12:54"}, Case{899.4f, "00:00:00"}}) {
    SCOPED_TRACE(c.start);
    countdown->nTimePass = c.start;
    // Only the first round has to wake the panel; later rounds move the running clock by writing
    // nTimePass.
    if (!panel->activeSelf())
      ShowAt(c.start, 0.1f);
    else
      Engine::Tick(0.1f);
    EXPECT_EQ(Shown(), c.text);
  }
}

TEST_F(TimeCountDownShowGiftTest, TheCloseControlShowsAfterFiveSecondsAndStopsTheClock) {
  ShowAt(4.8f, 0.1f);
  EXPECT_FALSE(countdown->_close->activeSelf());
  Engine::Tick(0.2f);
  EXPECT_TRUE(countdown->_close->activeSelf());
  ASSERT_TRUE(countdown->CallOperation("Close"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(PlayerPrefs::GetFloat(PrefKeys::GiftTimePass), 5.1f, 1e-4) << "stored when the panel hides";
  Engine::Tick(10);
  EXPECT_NEAR(countdown->nTimePass, 5.1f, 1e-4) << "the clock runs only while the panel shows";
  panel->SetActive(true);
  Engine::Tick(0.1f);
  EXPECT_NEAR(countdown->nTimePass, 5.2f, 1e-4) << "and runs on from where it stopped";
}

// Each store is a commit: the elapsed time is written when its whole second
// changes, when the panel hides and when the game pauses, not every frame.
TEST_F(TimeCountDownShowGiftTest, TheTimeIsStoredOncePerSecondAndAtPause) {
  ShowAt(10.0f, 1.0f / 60);
  for (int i = 0; i < 29; ++i) Engine::Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PrefKeys::GiftTimePass), 10.0f) << "half a second on, nothing new stored";
  // With the 30 frames before, this makes 61 frames, about 11.017 s. The one frame beyond 60 keeps
  // rounding in the sum from leaving the clock just short of 11.
  for (int i = 0; i < 31; ++i) Engine::Tick(1.0f / 60);
  const float second = PlayerPrefs::GetFloat(PrefKeys::GiftTimePass);
  EXPECT_GE(second, 11.0f);
  EXPECT_LT(second, 11.02f) << "stored in the frame that crossed 11 s";
  Engine::Tick(0.25f);
  // The clock is a quarter of a second past its last store and still within the same second, so
  // only the pause can bring the two together.
  World::ApplicationPause(true);
  EXPECT_NEAR(PlayerPrefs::GetFloat(PrefKeys::GiftTimePass), countdown->nTimePass, 1e-5);
}

TEST_F(TimeCountDownShowGiftTest, BuyingRow12EndsTheOffer) {
  // The row costs 15 crowns and grants 800 coins and 3 revive tokens, hence 20 - 15 = 5 crowns
  // below.
  Config("1,12,0,800,0,0,3,0,0,0,0,1,0,4,0,0,0,15,1,130\n");
  mc::setPrefs("crown", 20);
  GameObject* copy = Instantiate(Resources::LoadTemplate(kCellTemplate), panel->transform());
  auto* offer = copy->GetComponent<initGiftItem1>();
  offer->Set(*GiftShopConfig::instance()->Find(12));
  ShowAt(100, 0.1f);
  ASSERT_TRUE(panel->activeSelf());
  offer->Buy();
  EXPECT_EQ(Base::currentCrown, 5);
  EXPECT_EQ(Base::currentCoin, 800);
  Engine::Tick(0.1f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Stored(PrefKeys::GiftTimeOut), 1);
  EXPECT_EQ(Stored(PrefKeys::GiftShowFlag), 1);
  EXPECT_FALSE(TimeCountDownShowGift::OfferOpen());
}

TEST_F(TimeCountDownShowGiftTest, TheOpenerShowsTheOfferOnAWaitingMenuWhileItIsOpen) {
  struct Case {
    const char* name;
    int hasShow, timeOut;
    mc::userstat stat;
    bool shown;
  };
  const Case cases[] = {
      {"open", 1, 0, mc::WAITTING, true},
      {"not started", 0, 0, mc::WAITTING, false},
      {"ended", 1, 1, mc::WAITTING, false},
      {"a round is on", 1, 0, mc::PLAYING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(PrefKeys::GiftUIHasShow, c.hasShow);
    PlayerPrefs::SetInt(PrefKeys::GiftTimeOut, c.timeOut);
    mc::stat = c.stat;
    panel->SetActive(false);
    // Each case needs a new opener, since one that has looked disables itself.
    auto* opener = GameObject::Create("TimedOffer")->AddComponent<TimedGiftOfferOpener>();
    opener->panel = panel;
    Engine::Tick(kFrame);
    EXPECT_EQ(panel->activeSelf(), c.shown);
    EXPECT_FALSE(opener->enabled()) << "it looks once per scene load";
  }
}

TEST(TimeSpan, HoursMinutesSecondsOfWholeSeconds) {
  EXPECT_EQ(TimeCountDownShowGift::TimeSpan(0), "00:00:00");
  EXPECT_EQ(TimeCountDownShowGift::TimeSpan(899), "00:14:59");
  // 3725 is 3600 + 2 * 60 + 5; a negative time, as in the next line, is held at zero.
  EXPECT_EQ(TimeCountDownShowGift::TimeSpan(3725), "01:02:05");
  EXPECT_EQ(TimeCountDownShowGift::TimeSpan(-3), "00:00:00");
}
}  // namespace
