/*
 * Opens the information boxes of the loaded game scene and closes them again by tapping their
 * close buttons, and checks the preview and progress text of the skin popup. SetUp loads the scene
 * and fills ui_; the table of cases then pairs each box with the call that opens it, and one loop
 * runs them all in the same scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "scenes/InfoBoxes.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The real game scene with taps going through the UI system, as a player's would.
class InfoBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(1, 3);
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ui_ = UI::Instance();
    ASSERT_TRUE(ui_);
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  // Taps the named button of a shown box in its middle.
  static void Tap(GameObject* box, const char* path) {
    Transform* t = box->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    // The whole chain of parents must be active, since a button under a hidden parent is not on
    // screen to be tapped.
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << path;
    GameSceneHarness::Tap(t);
  }

  Ref<UI> ui_;
};

// Every box opens as the game opens it and its close button, bound by operation name, closes it.
TEST_F(InfoBoxesTest, EveryBoxClosesFromItsCloseButton) {
  struct Case {
    const char* name;
    std::function<GameObject*(UI&)> open;
  };
  const Case cases[] = {
      {"skin popup",
       [](UI& ui) {
         ui.showSkin(4, 1, 5, "?");
         return ui.SKINSHOWLIST.front().get();
       }},
      {"hell box",
       [](UI& ui) {
         Base::currentLevel = 30;
         ui.showHellModeBox();
         return ui.hellModeBox.get();
       }},
      {"power-ups",
       [](UI& ui) {
         ui.showSkillInfoBox();
         return ui.skillInfoBox.get();
       }},
      {"skin chance",
       [](UI& ui) {
         ui.showSkinChance();
         return ui.skinChanceBox.get();
       }},
      {"skin box",
       [](UI& ui) {
         ui.skinBox->SetActive(true);
         return ui.skinBox.get();
       }},
      {"ad box",
       [](UI& ui) {
         ui.OpenNOADBox(0, nullptr);
         ui.OpenADBox();
         return ui.ADBox.get();
       }},
      {"gift shop", [](UI& ui) { return ui.secondFuncBox->transform()->Find(InfoBoxes::kGiftBox)->gameObject(); }},
      {"resources", [](UI& ui) { return ui.secondFuncBox->transform()->Find(InfoBoxes::kResourceBox)->gameObject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* box = c.open(*ui_);
    ASSERT_NE(box, nullptr);
    // The last two cases only look their box up, so it is switched on here.
    box->SetActive(true);
    Frames(1);
    const bool resources = box->name() == InfoBoxes::kResourceBox;
    // The close button sits at a different depth in the ad box and the resources box than in the
    // other cards.
    const std::string card = box == ui_->ADBox.get() ? "revive2/Close" : resources ? "Frame/Card/Close" : "Card/Close";
    Tap(box, card.c_str());
    EXPECT_FALSE(box->activeSelf());
  }
  // Checked once after the loop, so the boxes opened after the popup must leave the state alone as
  // well.
  EXPECT_EQ(mc::stat, mc::WAITTING) << "the skin popup gave the ball its state back";
}

TEST_F(InfoBoxesTest, TheSkinPopupShowsOnlyTheAskedSkinsPreview) {
  ASSERT_EQ(ui_->SKINSLIST.size(), 20u);
  ui_->showSkin(13, 2, 4, "?");
  // Skin numbers count from 0. The popup itself must be up too, because activeInHierarchy is false
  // for a preview under a hidden parent.
  for (std::size_t i = 0; i < ui_->SKINSLIST.size(); ++i)
    EXPECT_EQ(ui_->SKINSLIST[i]->activeInHierarchy(), i == 13) << "preview " << i;
  EXPECT_EQ(ui_->SKINSSHOWTRATEEXT->text(), "2/4");
}
}  // namespace
