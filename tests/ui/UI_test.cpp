/*
 * Checks the UI component by calling its methods, or its operations by name, and reading back the
 * panels, labels, static game state and stored preferences they change. The UITest fixture builds
 * a message box by hand and wires it into a fresh UI; tests add just the other panels they need.
 * Much of the state is static, in Base and mc, or kept in PlayerPrefs, so it is reset around each
 * fixture test, and table-driven tests must also undo what one case leaves for the next. Video
 * rewards run through AdVideo, and effects that need a frame wait for Engine::Tick.
 */
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "services/AdsManager.h"
#include "services/LanguageLocalizationManager.h"
#include "support/AdVideo.h"
#include "support/ClassState.h"
#include "tower/Base.h"

namespace {
class UITest : public ::testing::Test {
 protected:
  // Preferences, resource paths, class state and locale are settled before the UI component is
  // created, so it starts from known values. The panels are wired after that and before the first
  // tick, so a frame never meets a half-built message box.
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    ClassState::ResetAll();
    Application::SetSystemLocale("en");
    LanguageLocalizationManager::RegisterTemplate();
    ui = GameObject::CreateWith<RectTransform>("UI")->AddComponent<UI>();
    ui->messagebox = Panel("messagebox");
    ui->messageText = Label("messageText", ui->messagebox.get());
    ui->messageTitle = Label("messageTitle", ui->messagebox.get());
    ui->messageTitle->gameObject()->SetActive(false);
    ui->messageBG = Panel("messageBG", ui->messagebox.get());
    ui->messageClose = Panel("messageClose", ui->messagebox.get());
    ui->messageICON = Panel("messageICON", ui->messagebox.get())->AddComponent<Image>();
    ui->messageYes = YesNo("messageYes");
    ui->messageNo = YesNo("messageNo");
    ui->messagebox->SetActive(false);
    // Three icons make 0 to 2 the valid ids. Their textures differ in width, so the entries are
    // distinct.
    for (int i = 0; i < 3; ++i) ui->icons.push_back(Sprite::Create(std::make_shared<Texture2D>(1 + i, 1)));
  }
  // The engine goes down first, while the preferences and class state its objects may use still
  // exist. The search paths are put back from the copy SetUp took, since they outlive the fixture.
  void TearDown() override {
    Engine::Shutdown();
    // Scenes a test registered build with its locals: none may outlive it.
    SceneManager::Reset();
    Resources::ClearBuiltTemplates();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Screen::Reset();
    Clock::Release();
  }
  static GameObject* Panel(const char* name, GameObject* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent ? parent->transform() : nullptr);
  }
  static Text* Label(const char* name, GameObject* parent) { return Panel(name, parent)->AddComponent<Text>(); }
  Button* YesNo(const char* name) {
    GameObject* go = Panel(name, ui->messagebox.get());
    // The label has to be the first child: Caption reads the text from the front of the children.
    Label("Label", go);
    return go->AddComponent<Button>();
  }
  static std::string Caption(Button* b) {
    return b->transform()->children().front()->gameObject()->GetComponent<Text>()->text();
  }
  bool open() const { return ui->messagebox->activeSelf(); }
  bool titleShown() const { return ui->messageTitle->gameObject()->activeSelf(); }

  UI* ui = nullptr;
  std::vector<std::filesystem::path> savedPaths_;
};

// Close type 1 stands for the player's close control and 0 for a close from code. A plain box
// obeys both, while a yes/no box ignores type 1, so the player has to answer it. An empty title
// hides the title object instead of showing it blank.
TEST_F(UITest, MessageBoxRules) {
  struct Case {
    const char* name;
    bool yesNo;
    std::string title;
    int closeType;
    bool openAfterClose;
  };
  const Case cases[] = {
      {"plain, no title, close control", false, "", 1, false},
      {"plain, title, closed by code", false, "Oops", 0, false},
      {"yes/no ignores the close control", true, "Sure?", 1, true},
      {"yes/no closed by code", true, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.yesNo)
      ui->MessageBoxYes_No("body", c.title, nullptr, nullptr, 0);
    else
      ui->MessageBox("body", c.title);
    ASSERT_TRUE(open());
    EXPECT_EQ(ui->messageboxType, c.yesNo ? 1 : 0);
    EXPECT_EQ(ui->messageText->text(), "body");
    EXPECT_EQ(titleShown(), !c.title.empty());
    if (!c.title.empty()) {
      EXPECT_EQ(ui->messageTitle->text(), c.title);
    }
    EXPECT_EQ(ui->messageBG->activeSelf(), !c.yesNo);
    EXPECT_EQ(ui->messageClose->activeSelf(), !c.yesNo);
    EXPECT_EQ(ui->messageYes->gameObject()->activeSelf(), c.yesNo);
    EXPECT_EQ(ui->messageNo->gameObject()->activeSelf(), c.yesNo);
    // The icon goes with the yes/no form here because that call passes icon id 0, a valid entry; a
    // negative id would hide it.
    EXPECT_EQ(ui->messageICON->gameObject()->activeSelf(), c.yesNo);

    ui->CloseMessageBox(c.closeType);
    EXPECT_EQ(open(), c.openAfterClose);
    if (c.openAfterClose) {
      // A box left open would make the next case's request be dropped, so this one is closed from
      // code.
      ui->CloseMessageBox(0);
      EXPECT_FALSE(open());
    }
    EXPECT_FALSE(titleShown());
  }
}

// The box has no queue: while one is open, later requests change neither its text, type and title
// nor its callbacks.
TEST_F(UITest, ABoxAskedForWhileOneIsOpenIsDroppedWithItsCallbacks) {
  int first = 0, second = 0;
  ui->MessageBox("first", "", [&] { ++first; });
  ui->MessageBox("second", "T", [&] { ++second; });
  ui->MessageBoxYes_No(
      "third", "T", [&] { ++second; }, [&] { ++second; }, 1);
  EXPECT_EQ(ui->messageText->text(), "first");
  EXPECT_EQ(ui->messageboxType, 0);
  EXPECT_FALSE(titleShown());
  EXPECT_FALSE(ui->messageYes->gameObject()->activeSelf());
  // The refused yes/no request must not have left its callback on the button, so pressing Yes even
  // while it is hidden counts nothing.
  ui->messageYes->Press();
  ui->CloseMessageBox(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// The box is hidden before its callback runs, and the callback is used up by that run. The second
// close and the later box without a callback would both raise the count if the old one were kept.
TEST_F(UITest, PlainCallbackRunsOnceAfterTheBoxIsHidden) {
  int runs = 0;
  bool hiddenWhenRun = false;
  ui->MessageBox("a", "", [&] {
    ++runs;
    hiddenWhenRun = !open();
  });
  ui->CloseMessageBox(1);
  ui->CloseMessageBox(1);
  ui->MessageBox("b", "");
  ui->CloseMessageBox(0);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(hiddenWhenRun);
}

// The first callback has to be taken out of the UI before it is called. Clearing it afterwards
// would wipe the callback that the second box has just stored, and hiding the box afterwards would
// close the second box.
TEST_F(UITest, ACallbackMayOpenTheNextBoxWithItsOwnCallback) {
  int nextRuns = 0;
  ui->MessageBox("a", "", [&] { ui->MessageBox("b", "", [&] { ++nextRuns; }); });
  ui->CloseMessageBox(1);
  ASSERT_TRUE(open());
  EXPECT_EQ(ui->messageText->text(), "b");
  EXPECT_TRUE(ui->hasCallback());
  ui->CloseMessageBox(1);
  EXPECT_EQ(nextRuns, 1);
  EXPECT_FALSE(open());
}

// The buttons do not close the box themselves; the callbacks do it with CloseMessageBox(0). Each
// new yes/no box replaces both handlers, even with null, so the first box's "yes1" may not run
// again when Yes is pressed on the second.
TEST_F(UITest, YesNoButtonsRunOnlyTheLatestCallbacksAndCarryLocalizedLabels) {
  std::vector<std::string> ran;
  ui->MessageBoxYes_No(
      "one", "",
      [&] {
        ran.push_back("yes1");
        ui->CloseMessageBox(0);
      },
      [&] {
        ran.push_back("no1");
        ui->CloseMessageBox(0);
      },
      0);
  EXPECT_EQ(Caption(ui->messageYes.get()), "Yes");
  EXPECT_EQ(Caption(ui->messageNo.get()), "No");
  ui->messageYes->Press();
  EXPECT_FALSE(open());
  ui->MessageBoxYes_No(
      "two", "", nullptr,
      [&] {
        ran.push_back("no2");
        ui->CloseMessageBox(0);
      },
      0);
  ui->messageYes->Press();  // no callback given: the box stays open
  EXPECT_TRUE(open());
  ui->messageNo->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"yes1", "no2"}));
  EXPECT_FALSE(open());
}

// With three icons, ids 1 and 2 pick their own entries, while 3 and 40 lie past the end and fall
// back to entry 0. An id of -1 shows no icon at all.
TEST_F(UITest, YesNoIconComesFromTheTableWithIconZeroBeyondItsEnd) {
  struct Case {
    int iconid;
    bool shown;
    int entry;
  };
  for (const Case& c : {Case{-1, false, -1}, Case{1, true, 1}, Case{2, true, 2}, Case{3, true, 0}, Case{40, true, 0}}) {
    SCOPED_TRACE(c.iconid);
    // Cleared for each case, so a sprite left by the case before cannot satisfy the check.
    ui->messageICON->SetSprite(std::shared_ptr<Sprite>());
    ui->MessageBoxYes_No("q", "", nullptr, nullptr, c.iconid);
    EXPECT_EQ(ui->messageICON->gameObject()->activeSelf(), c.shown);
    if (c.entry >= 0) {
      EXPECT_EQ(ui->messageICON->sprite(), ui->icons[c.entry]);
    }
    ui->CloseMessageBox(0);
  }
}

TEST_F(UITest, HellBoxOpensFromLevelNineteenOn) {
  GameObject* hellBox = Panel("hellModeBox");
  hellBox->SetActive(false);
  ui->hellModeBox = hellBox;
  ui->hellTickets = Label("hellTickets", hellBox);

  // The stored level runs one below the number in the message: 18 is refused and 19 opens the
  // stages announced for level 20.
  Base::currentLevel = 18;
  ui->showHellModeBox();
  EXPECT_TRUE(open());
  EXPECT_EQ(ui->messageText->text(), "Hell stages open at level 20!");
  EXPECT_FALSE(titleShown());
  EXPECT_FALSE(hellBox->activeSelf());
  ui->CloseMessageBox(1);

  Base::currentLevel = 19;
  ui->showHellModeBox();
  EXPECT_FALSE(open());
  EXPECT_TRUE(hellBox->activeSelf());
  // The fresh store holds no ticket count, so the first opening starts the player with 3.
  EXPECT_EQ(Base::currentTickets, 3);
  EXPECT_EQ(ui->hellTickets->text(), "x3");
  ui->closeHellModeBox();
  EXPECT_FALSE(hellBox->activeSelf());
  // Changed in the store alone. The label showing x7 proves that opening the box reads the count
  // again instead of trusting the static field.
  PlayerPrefs::SetInt(PrefKeys::currentTickets, 7);
  ui->showHellModeBox();
  EXPECT_EQ(ui->hellTickets->text(), "x7");
}

TEST_F(UITest, SkinPopupFreezesTheBallAndHidesTheBarAtZeroOfZero) {
  GameObject* bar = Panel("SKINSSHOWTBAR");
  ui->SKINSSHOWTBAR = bar;
  ui->SKINSSHOWTBARIMG = Panel("Fill", bar)->AddComponent<Image>();
  ui->SKINSSHOWTEXT = Label("SKINSSHOWTEXT", nullptr);
  ui->SKINSSHOWTRATEEXT = Label("SKINSSHOWTRATEEXT", nullptr);
  for (const char* n : {"s0", "s1", "s2"}) ui->SKINSLIST.emplace_back(Panel(n));
  GameObject* shown = Panel("shown");
  shown->SetActive(false);
  GameObject* hidden = Panel("hidden");
  ui->SKINSHOWLIST = {Ref<GameObject>(shown)};
  ui->SKINHIDELIST = {Ref<GameObject>(hidden)};
  ui->gameScence = Panel("gameScence");

  mc::stat = mc::PLAYING;
  // Skin 1 with 3 of 4 done: the bar fills to 3 / 4 = 0.75 and only entry 1 of the skin list stays
  // active. The show list appears and the hide list disappears, and closing swaps them back.
  ui->showSkin(1, 3, 4, "Pass 4 levels");
  EXPECT_EQ(mc::stat, mc::ADING);
  EXPECT_EQ(ui->SKINSSHOWTRATEEXT->text(), "3/4");
  EXPECT_EQ(ui->SKINSSHOWTEXT->text(), "Pass 4 levels");
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_FLOAT_EQ(ui->SKINSSHOWTBARIMG->fillAmount(), 0.75f);
  EXPECT_FALSE(ui->SKINSLIST[0]->activeSelf());
  EXPECT_TRUE(ui->SKINSLIST[1]->activeSelf());
  EXPECT_FALSE(ui->SKINSLIST[2]->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  // The popup remembers the state it replaced with ADING. Closing restores it, and the game scene
  // is shown only if that state was PLAYING.
  ui->closeSkinShow();
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_TRUE(ui->gameScence->activeSelf());
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());

  mc::stat = mc::WAITTING;
  // With a goal of 0 there is no share to work out, so the bar is hidden while the text still
  // reads 0/0.
  ui->showSkin(2, 0, 0, "Free");
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(ui->SKINSSHOWTRATEEXT->text(), "0/0");
  ui->closeSkinShow();
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_FALSE(ui->gameScence->activeSelf());
}

TEST_F(UITest, CurrencyLabelsFollowTheLevelManager) {
  ui->spiritCount = Label("spiritCount", nullptr);
  ui->spiritCount->gameObject()->SetActive(false);
  ui->spiritRemainTime = Label("spiritRemainTime", nullptr);
  ui->spiritRemainTime->SetText("04:59");
  ui->ReviveCount = Label("ReviveCount", nullptr);

  Base::currentSpirit = 4;  // one below the packaged cap of 5
  Base::currentReverseMoney = 6;
  ui->updateDataCurrency();
  EXPECT_EQ(ui->spiritCount->text(), "4");
  EXPECT_TRUE(ui->spiritCount->gameObject()->activeSelf());
  // Below the cap the update leaves the countdown text alone; only at the cap does it write MAX
  // over it.
  EXPECT_EQ(ui->spiritRemainTime->text(), "04:59");
  EXPECT_EQ(ui->ReviveCount->text(), "6");
  Base::currentSpirit = 5;
  ui->updateDataCurrency();
  EXPECT_EQ(ui->spiritCount->text(), "5");
  EXPECT_EQ(ui->spiritRemainTime->text(), "MAX");
}

// The divisor is the platform count less one, so platform 5 of 11 gives 5 / 10 = 0.5 and the last
// one, 10, gives exactly 1. Counts of 1 and 0 have no usable divisor and give 0.
TEST_F(UITest, ProgressIsThePlatformOverTheLastIndexAndZeroWithoutATower) {
  EXPECT_FLOAT_EQ(UI::Progress(5, 11), 0.5f);
  EXPECT_FLOAT_EQ(UI::Progress(10, 11), 1.0f);
  EXPECT_FLOAT_EQ(UI::Progress(0, 1), 0.0f);
  EXPECT_FLOAT_EQ(UI::Progress(3, 0), 0.0f);
}

// Each frame the level bar fills to the share of the tower passed and blends
// from the start colour to the end colour with it.
TEST_F(UITest, TheLevelBarFillsAndTintsWithTheTowerPassedEachFrame) {
  Base* base = GameObject::Create("Base")->AddComponent<Base>();
  // Five platforms make 4 the last index, so platform 1 stands for 1 / 4 = 0.25 of the tower. The
  // colour moves by the same share in every channel, alpha included: red 1 - 0.25 = 0.75, blue
  // 0.25, alpha 1 - 0.5 * 0.25 = 0.875.
  for (int i = 0; i < 5; ++i) base->platforms.emplace_back(GameObject::Create("entry" + std::to_string(i)));
  GameObject* ballObject = GameObject::Create("ball");
  ballObject->transform()->SetPosition({0, 100, 0});
  mc* ball = ballObject->AddComponent<mc>();
  Image* bar = Panel("progression")->AddComponent<Image>();
  ball->progression = bar;
  ui->colorStart = Color(1, 0, 0, 1);
  ui->colorEnd = Color(0, 0, 1, 0.5f);
  struct Case {
    int platformId;
    float fill;
    Color color;
  };
  for (const Case& c :
       {Case{0, 0, {1, 0, 0, 1}}, Case{1, 0.25f, {0.75f, 0, 0.25f, 0.875f}}, Case{4, 1, {0, 0, 1, 0.5f}}}) {
    SCOPED_TRACE(c.platformId);
    ball->currentPlayformId = c.platformId;
    Engine::Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(bar->color()[k], c.color[k]) << k;
  }
}

TEST_F(UITest, TheSkinTipHidesWhenItsTimeRunsOut) {
  ui->skinTip = Panel("skinTip");
  // Lasts one frame but not two: the first tick takes about 0.0167 and leaves 0.0083, the second
  // takes it below zero and hides the tip.
  ui->skinTipTime = 0.025f;
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(ui->skinTip->activeSelf());
  EXPECT_NEAR(ui->skinTipTime, 0.025f - 1.0f / 60, 1e-6f);
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(ui->skinTip->activeSelf());
  const float left = ui->skinTipTime;
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(ui->skinTipTime, left) << "a hidden tip's time stands still";
}

TEST_F(UITest, TheFirstDeathsTimeIsStoredOnceAndTheNextReviveIsPriced) {
  // The price is the stored revive count plus one, so 2 gives 3 here and 3 gives 4 below.
  // ShowRevive reads the count on each call.
  PlayerPrefs::SetInt(PrefKeys::ReviveCount, 2);
  Clock::Set(DateTime::FromFields(2026, 3, 7, 9, 5, 4));
  ui->ShowRevive(0.5f);
  EXPECT_EQ(ui->_reviveMoneyCount, 3);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LastDieTime), "2026-03-07   09:05:04");
  // A day later the stored time must still be the first one: ShowRevive writes it only when none
  // is there.
  Clock::Set(DateTime::FromFields(2026, 3, 8, 10, 0, 0));
  PlayerPrefs::SetInt(PrefKeys::ReviveCount, 3);
  ui->ShowRevive(0.5f);
  EXPECT_EQ(ui->_reviveMoneyCount, 4);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LastDieTime), "2026-03-07   09:05:04");
}

// Date and time are separated by three spaces, and text that differs is refused with an empty
// result instead of being read loosely. "2025-13-31" has the right shape but no such month, so the
// values are checked as well as the layout.
TEST_F(UITest, StoredTimesReadOnlyInTheirOwnForm) {
  const DateTime t = DateTime::FromFields(2025, 12, 31, 23, 59, 58);
  EXPECT_EQ(UI::toString(t), "2025-12-31   23:59:58");
  EXPECT_EQ(UI::toDataTime(UI::toString(t)), t);
  for (const char* bad : {"2025-12-31 23:59:58", "null", "", "2025-13-31   23:59:58", "31.12.2025   23:59:58"}) {
    EXPECT_FALSE(UI::toDataTime(bad).has_value()) << bad;
  }
}

// The offers' boxes pay their own kinds: the revive offer two tokens, the ticket offer one ticket.
TEST_F(UITest, TheOffersAdBoxesPayTokensOrATicketAfterTheirVideoAndCloseOnFailure) {
  GameObject* box = Panel("ADBox");
  ui->ADBox = box;
  // The balances run on from case to case: 1 token becomes 3 after type 3 and 5 after type 4, then
  // type 5 adds a ticket and leaves the tokens alone. The last case has no video and changes
  // neither.
  Base::currentReverseMoney = 1;
  Base::currentTickets = 0;
  struct Case {
    int type;
    bool video;
    int tokens, tickets;
  };
  for (const Case& c : {Case{3, true, 3, 0}, Case{4, true, 5, 0}, Case{5, true, 5, 1}, Case{5, false, 5, 1}}) {
    SCOPED_TRACE(std::to_string(c.type) + (c.video ? " with a video" : " without"));
    AdVideo::Ready({{"vexa.fill_rate", c.video ? "1" : "0"}, {"pellam.fill_rate", c.video ? "1" : "0"}});
    AdVideo::Frames(2);
    ui->OpenNOADBox(c.type, nullptr);
    EXPECT_EQ(box->activeSelf(), c.video);
    // WatchToEnd returns false when no video is playing. In that case the box has already closed
    // and the message box gives the reason.
    EXPECT_EQ(AdVideo::WatchToEnd(), c.video);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), c.tokens);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentTickets), c.tickets);
    if (!c.video) {
      EXPECT_EQ(ui->messageText->text(), "No video available right now. Try again later.");
    }
  }
}

TEST_F(UITest, TheAdBoxIsReadiedForEachRequestAndClosedBetweenRoundsWithoutAds) {
  GameObject* box = Panel("ADBox");
  GameObject* revive = Panel("revive2", box);
  Text* loading = Label("ADLOAD", revive);
  Image* circle = Panel("CIRCLE", revive)->AddComponent<Image>();
  circle->SetFillAmount(0.2f);
  ui->ADBox = box;
  GameObject* param = Panel("param");
  AdVideo::Ready();
  struct Case {
    int type;
    bool noAds;
    bool boxAfter;
  };
  // Only type 0 gives way to the no-ads setting: its box is closed again at once, while type 5
  // still opens because the player asked for that reward.
  for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{5, true, true}, Case{4, false, true}}) {
    SCOPED_TRACE(std::to_string(c.type) + (c.noAds ? " no ads" : ""));
    Base::isNoAds = c.noAds;
    // Spoiled on purpose before each request, so the checks below show that opening the box resets
    // the result and the loading text.
    ui->ADRESULT = 7;
    loading->SetText("");
    ui->OpenADBox();
    ui->OpenNOADBox(c.type, param);
    EXPECT_EQ(ui->ADTYPE, c.type);
    EXPECT_EQ(ui->ADPARAM.get(), param);
    EXPECT_EQ(ui->ADRESULT, 0);
    EXPECT_EQ(loading->text(), "Loading Ads, please wait ...");
    EXPECT_FLOAT_EQ(circle->fillAmount(), 1.0f);
    EXPECT_EQ(box->activeSelf(), c.boxAfter);
    if (c.type != 0) {
      // Playing the video out also closes the box, so the next case does not start with an offer
      // still running.
      ASSERT_TRUE(AdVideo::WatchToEnd()) << "the offer's box plays its video";
      EXPECT_FALSE(box->activeSelf()) << "and closes when it ends";
    }
  }
  ui->ADRESULT = 2;
  ui->CloseNOADBox();
  EXPECT_EQ(ui->ADTYPE, 0);
  EXPECT_EQ(ui->ADRESULT, 0);
  EXPECT_FALSE(box->activeSelf());
}

// Each of the four close operations hides the page inside secondFuncBox. The main menu comes back
// only in the WAITTING state, since in PLAYING or DEAD it would cover a round in progress or its
// fail screen.
TEST_F(UITest, ClosingAnyBoxReturnsToTheMainMenuOnlyWhileWaiting) {
  ui->secondFuncBox = Panel("secondFuncBox");
  GameObject* page = Panel("page", ui->secondFuncBox.get());
  ui->mainScence = Panel("mainScence");
  for (const char* close : {"CloseSecondBox", "CloseGiftBox", "CloseRsourceBox", "CloseSkinBox"}) {
    for (mc::userstat s : {mc::WAITTING, mc::PLAYING, mc::DEAD}) {
      SCOPED_TRACE(std::string(close) + " in state " + std::to_string(s));
      mc::stat = s;
      // Page and menu are put into the opposite of the expected end state, so a close that did
      // nothing would fail the check.
      page->SetActive(true);
      ui->mainScence->SetActive(false);
      ASSERT_TRUE(ui->CallOperation(close));
      EXPECT_FALSE(page->activeSelf());
      EXPECT_EQ(ui->mainScence->activeSelf(), s == mc::WAITTING);
    }
  }
}

TEST_F(UITest, OpeningTheGiftShopTitlesItAndHidesTheMenu) {
  ui->secondFuncBox = Panel("secondFuncBox");
  // The page starts out active, so finding it hidden afterwards shows that OpenGiftBox(1) turned
  // it off.
  GameObject* page = Panel("page", ui->secondFuncBox.get());
  ui->mainScence = Panel("mainScence");
  ui->MM = Panel("MM");
  ui->shopTitle = Label("shopTitle", nullptr);
  ui->OpenGiftBox(1);
  EXPECT_EQ(ui->shopTitle->text(), "Shop");
  EXPECT_FALSE(ui->mainScence->activeSelf());
  EXPECT_FALSE(ui->MM->activeSelf());
  EXPECT_FALSE(page->activeSelf());
}

// The sound button is shown exactly when the other two are hidden, and each click flips both
// sides. The third click shows that it goes on toggling after a full cycle.
TEST_F(UITest, TheGearSwapsTheSoundButtonForTheShopAndStoreButtons) {
  ui->soundButton = Panel("soundButton");
  ui->shopButton = Panel("shopButton");
  ui->storeButton = Panel("storeButton");
  ui->soundButton->SetActive(false);
  for (bool soundShown : {true, false, true}) {
    ui->SettingsClicked();
    EXPECT_EQ(ui->soundButton->activeSelf(), soundShown);
    EXPECT_EQ(ui->shopButton->activeSelf(), !soundShown);
    EXPECT_EQ(ui->storeButton->activeSelf(), !soundShown);
  }
}

TEST_F(UITest, TheSkinChancePutsTheCurrentLevelsSkinOnTrial) {
  ui->skinChanceBox = Panel("skinChanceBox");
  ui->skinChanceBox->SetActive(false);
  Base::currentLevel = 7;
  // Puts the trial into the static fields and the store alike, so it is still known when the
  // fields start afresh.
  ui->showSkinChance();
  EXPECT_EQ(Base::testedSkinStat, 1);
  EXPECT_EQ(Base::testSkinLevel, 7);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::testedSkinStat), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::testSkinLevel), 7);
  EXPECT_TRUE(ui->skinChanceBox->activeSelf());
  ui->closeSkinChance();
  EXPECT_FALSE(ui->skinChanceBox->activeSelf());
  Base::testedSkinStat = 0;
  Base::testSkinLevel = 0;
}

// A ball on the fail screen, for the revive controls.
class UIReviveTest : public UITest {
 protected:
  void SetUp() override {
    // The base setup comes first: it resets the class state and creates the ui that the next line
    // writes to.
    UITest::SetUp();
    ui->restartMenu2 = Panel("restartMenu2");
    ball = GameObject::Create("ball")->AddComponent<mc>();
    mc::stat = mc::DEAD;
  }
  mc* ball = nullptr;
};

TEST_F(UIReviveTest, TokensPayForARevivalOnlyWhenThePlayerHasTwo) {
  struct Case {
    int tokens;
    bool revives;
    int left;
  };
  // A revival costs two tokens: 3 leaves 1 and 2 leaves 0. With 1 or 0 the balance stays as it was
  // and the player stays dead.
  for (const Case& c : {Case{3, true, 1}, Case{2, true, 0}, Case{1, false, 1}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.tokens);
    mc::stat = mc::DEAD;
    // The box a refusal opens would block the next refusal's message, so it is hidden before each
    // case.
    ui->messagebox->SetActive(false);
    Base::currentReverseMoney = c.tokens;
    PlayerPrefs::SetInt(PrefKeys::revivemoney, c.tokens);
    ASSERT_TRUE(ui->CallOperation("Revivemoney"));
    EXPECT_EQ(mc::stat, c.revives ? mc::PLAYING : mc::DEAD);
    EXPECT_EQ(Base::currentReverseMoney, c.left);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), c.left);
    EXPECT_EQ(open(), !c.revives) << "a refused revive says why";
    if (!c.revives) {
      EXPECT_EQ(ui->messageText->text(), "Not enough revive tokens!");
    }
  }
}

TEST_F(UIReviveTest, TheVideoReviveAsksForAVideoAndRevivesOnlyWhenItPays) {
  // Asked for with no video ready: the request is recorded, but the player stays dead and the fail
  // screen stays up, so another way out can still be chosen.
  ASSERT_TRUE(ui->CallOperation("Revive"));
  EXPECT_EQ(AdsManager::Instance()->rewardNumber, 1) << "reward kind 1 revives";
  EXPECT_EQ(mc::stat, mc::DEAD) << "no network has a video";
  EXPECT_TRUE(ui->restartMenu2->activeSelf());
  EXPECT_FALSE(AdVideo::WatchToEnd());

  AdVideo::Ready();
  ASSERT_TRUE(ui->CallOperation("Revive"));
  EXPECT_EQ(mc::stat, mc::DEAD) << "nothing pays before the video ends";
  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_FALSE(ui->restartMenu2->activeSelf());
}

TEST_F(UIReviveTest, DecliningTheReviveAsksForAnInterstitial) {
  // The manager keeps a running total, so the test compares against the count before the call.
  const int before = AdsManager::Instance()->interstitialRequests();
  ASSERT_TRUE(ui->CallOperation("ShowOnNoThanks"));
  EXPECT_EQ(AdsManager::Instance()->interstitialRequests(), before + 1);
  EXPECT_EQ(mc::stat, mc::DEAD);
}

TEST_F(UITest, ThePauseRestartClearsTheScoreAndReloadsTheScene) {
  int built = 0;
  SceneManager::SetBuildScene(0, "game", [&built] { ++built; });
  ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  // Made after the scene load, so the test works with a UI of the loaded scene and not the
  // fixture's earlier one.
  ui = GameObject::Create("UI")->AddComponent<UI>();
  mc::score = 55;
  mc::stat = mc::PLAYING;
  ASSERT_TRUE(ui->CallOperation("RestartInPause"));
  EXPECT_EQ(mc::score, 0);
  // The reloaded scene waits for a start.
  EXPECT_EQ(mc::stat, mc::WAITTING);
  Engine::Tick(1.0f / 60);
  // One build comes from LoadSceneNow and the second from the restart, which is given a tick to
  // carry out its reload.
  EXPECT_EQ(built, 2);
}

TEST_F(UITest, TheSkinStoreIsTheSceneBelowThisOne) {
  std::vector<int> built;
  SceneManager::SetBuildScene(0, "store", [&built] { built.push_back(0); });
  SceneManager::SetBuildScene(1, "game", [&built] { built.push_back(1); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  ui = GameObject::Create("UI")->AddComponent<UI>();
  // The store is reached by build index, one below the active scene: from "game" at 1 to "store"
  // at 0. Changing the order of the build scenes would break this.
  ui->OpenSkinBox();
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(built, (std::vector<int>{1, 0}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "store");
}

// Stands outside the fixture because each case needs its own screen size before a UI exists, so it
// opens and closes the preferences itself.
TEST(UIScreenFitTest, WideScreensMatchHeightAndTallOnesWidth) {
  PlayerPrefs::OpenInMemory();
  struct Case {
    int w, h;
    float match;
  };
  for (const Case& c : {Case{1280, 720, 1}, Case{720, 1600, 0}, Case{1080, 1920, 0}}) {
    Screen::SetSize(c.w, c.h, Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)});
    GameObject* go = GameObject::CreateWith<RectTransform>("UI");
    // Kept inactive while the components are added, so the UI first wakes with its scaler in
    // place.
    go->SetActive(false);
    auto* scaler = go->AddComponent<CanvasScaler>();
    // Starts halfway, a value no case expects, so the UI has to set it in both directions.
    scaler->SetMatchWidthOrHeight(0.5f);
    go->AddComponent<UI>();
    go->SetActive(true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
    Engine::Shutdown();
  }
  Screen::Reset();
  PlayerPrefs::Close();
}
}  // namespace
