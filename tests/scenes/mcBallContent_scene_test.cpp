#include "../play/McFixture.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "scenes/BallContent.h"
#include "scenes/GameHud.h"
#include "ui/UI.h"

namespace {
// The ball of the game scene, with its in-game layer, on one real piece under real physics.
class McBallContentTest : public McFixture {
 protected:
  void SetUp() override {
    McFixture::SetUp();
    PhysicsWorld::Install();
    GameObject* root = GameObject::Create("Base");
    base = root->AddComponent<Base>();
    Base::currentLevel = 0;
    for (int i = 0; i < 3; ++i) {
      GameObject* layer = GameObject::Create("Layer" + std::to_string(i));
      layer->transform()->SetPosition({0, -kSpacing * static_cast<float>(i), 0});
      GameObject* piece = GameObject::Create("piece", layer->transform());
      piece->transform()->SetLocalPosition({0, 0, -8});
      piece->transform()->SetLocalScale({6, 1, 6});
      piece->AddComponent<BoxCollider>();
      base->platforms.push_back(layer);
    }
    ball = BallContent::Build();
    ball_ = ball->GetComponent<mc>();
    // The level labels and score pop-ups live in the in-game layer the scene builds next to the ball.
    UI* ui = GameObject::Create("UI")->AddComponent<UI>();
    GameHud::Build(*ui, *ball_);
    ui->InfoBox->SetActive(true);  // as the play action shows it
    body = ball->GetComponent<Rigidbody>();
    Engine::Tick(kFrame);
    mc::stat = mc::PLAYING;
  }
};

TEST_F(McBallContentTest, SceneValuesAndMissingSettingsDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt("soundsOn"), 1) << "a first start plays with sound";
  EXPECT_EQ(Physics::gravity().y, BallContent::kGravity);
  EXPECT_EQ(GameObject::FindWithTag("mc"), ball);
  EXPECT_GE(ball_->skinEffectList.size(), 9u);
  for (Ref<AudioSource>* s : {&ball_->pass, &ball_->splash, &ball_->death, &ball_->gold, &ball_->diamond, &ball_->crown,
                              &ball_->openg, &ball_->gbreak, &ball_->sbreak})
    EXPECT_TRUE(*s);
  EXPECT_EQ(ball_->levelFrom->text(), "1");
  EXPECT_EQ(ball_->levelTo->text(), "2");
}

TEST_F(McBallContentTest, OneBounceRisesAboutHalfALayerSpacing) {
  // Land on the first piece, then watch the rise of the bounce that follows.
  float landed = 0, apex = -1e9f;
  bool bounced = false;
  for (int i = 0; i < 240 && !(bounced && body->velocity().y < 0); ++i) {
    const bool before = ball_->dropTime == 0;
    Engine::Tick(kFrame);
    if (!bounced && ball_->dropTime < kFrame * 1.5f && !before) {
      bounced = true;
      landed = ball->transform()->position().y;
    }
    if (bounced) apex = std::max(apex, ball->transform()->position().y);
  }
  ASSERT_TRUE(bounced) << "the ball never touched the piece";
  // 60² / (2 × 200) = 9 units without damping; the damping of the top of a tower takes a little off.
  EXPECT_GT(apex - landed, 7.5f);
  EXPECT_LE(apex - landed, 9.0f);
  EXPECT_LT(apex - landed, kSpacing * 0.6f) << "a hop, not a climb back to the layer above";
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_EQ(ball_->currentPlatform.get(), base->platforms[0]->transform()->GetChild(0)->gameObject());
}

TEST_F(McBallContentTest, ScorePopupsKeepTheThreeNewestAndGoWhenTheirAnimationEnds) {
  NewAddCoreText* list = ball_->m_newAddCoreText.get();
  ASSERT_NE(list, nullptr);
  for (int n = 1; n <= 4; ++n) list->AddText(n);
  ASSERT_EQ(list->_ListAddScore.size(), 3u);
  EXPECT_EQ(list->_ListAddScore.front()->GetComponentInChildren<Text>()->text(), "+2");
  Ref<GameObject> newest = list->_ListAddScore.back();
  for (int i = 0; i < 60; ++i) Engine::Tick(kFrame);
  EXPECT_FALSE(newest) << "removed once its 0.6 s animation has played";
  EXPECT_TRUE(list->_ListAddScore.empty());
}
}  // namespace
