/*
 * Checks that ToBatMan swaps skin model 7 for the Batman model and starts the bat effect, and that
 * a contact swaps the models back. The tests set Base's static skin fields and call ToBatMan
 * directly, without running a boost.
 */
#include "McFixture.h"
#include "play/SkinsListInfo.h"

namespace {
// Skin 7's bat form: a boost turns the ball into the bat, any contact turns it back.
class McBatFormTest : public McFixture {
 protected:
  void SetUp() override {
    McFixture::SetUp();
    // Has to come before the lines below, since it creates the ball that ball_ points to.
    BuildScene(8);
    ball_->currentPlayformId = 1;
    GameObject* holder = GameObject::Create(SkinsListInfo::kObjectName);
    holder->SetActive(false);
    skins = holder->AddComponent<SkinsListInfo>();
    for (int i = 0; i < 8; ++i) skins->Skins.emplace_back(GameObject::Create("skin" + std::to_string(i)));
    skins->Batman = GameObject::Create("Batman");
    skins->Batman->SetActive(false);
    holder->SetActive(true);
    ball_->wBatEffect = GameObject::Create("bat")->AddComponent<ParticleSystem>();
    ball_->wBatEffect->Stop();
  }
  void TearDown() override {
    Base::currentSkin = 0;
    Base::testedSkinStat = 0;
    McFixture::TearDown();
  }
  SkinsListInfo* skins = nullptr;
};

TEST_F(McBatFormTest, BoostTurnsSkinSevenIntoTheBatAndALandingTurnsItBack) {
  struct Case {
    int skin, trial;
    bool bat;
  };
  // Either condition is enough: skin 7 without a trial, or trial 1 while another skin is worn.
  // Skin 3 without a trial stays as it is.
  for (const Case& c : {Case{7, 0, true}, Case{2, 1, true}, Case{3, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "skin " << c.skin << " trial " << c.trial);
    Base::currentSkin = c.skin;
    Base::testedSkinStat = c.trial;
    skins->Skins[7]->SetActive(true);
    ball_->ToBatMan();
    EXPECT_EQ(ball_->isBat, c.bat);
    EXPECT_EQ(skins->Batman->activeSelf(), c.bat);
    EXPECT_EQ(skins->Skins[7]->activeSelf(), !c.bat);
    EXPECT_EQ(ball_->wBatEffect->isPlaying(), c.bat);
    Touch(Piece(1, 0));
    EXPECT_FALSE(ball_->isBat);
    EXPECT_FALSE(skins->Batman->activeSelf());
    EXPECT_TRUE(skins->Skins[7]->activeSelf());
    // Stopped by hand so that isPlaying in the next case reflects only that case's ToBatMan.
    ball_->wBatEffect->Stop();
  }
}

TEST_F(McBatFormTest, TooShortASkinListChangesNothing) {
  Base::currentSkin = 7;
  // Seven entries end at index 6, so there is no model 7 to swap.
  skins->Skins.resize(7);
  ball_->ToBatMan();
  EXPECT_FALSE(ball_->isBat);
  EXPECT_FALSE(skins->Batman->activeSelf());
}
}  // namespace
