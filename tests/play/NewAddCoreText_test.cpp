#include "play/NewAddCoreText.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {
// A score list whose pop-ups hold their label one level down, as the game's do: the label is what moves
// as a pop-up rises, the pop-up itself is what the list moves to make room.
class NewAddCoreTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = GameObject::Create("ScorePopups")->AddComponent<NewAddCoreText>();
    GameObject* popup = GameObject::Create("Popup", list->transform());
    GameObject::Create("Label", popup->transform())->AddComponent<Text>();
    popup->SetActive(false);
    list->popupTemplate = popup;
  }
  void TearDown() override { Engine::Shutdown(); }

  // Heights of the live pop-ups' labels in the list's space, oldest first.
  std::vector<float> Heights() const {
    std::vector<float> out;
    for (const auto& p : list->_ListAddScore) {
      const Transform* label = p->GetComponentInChildren<Text>()->transform();
      out.push_back(list->transform()->InverseTransformPoint(label->position()).y);
    }
    return out;
  }
  // Where an animation would have carried the label of the pop-up at index i.
  void Rise(std::size_t i, float by) {
    Transform* label = list->_ListAddScore[i]->GetComponentInChildren<Text>()->transform();
    label->SetLocalPosition({0, by, 0});
  }

  NewAddCoreText* list = nullptr;
};

TEST_F(NewAddCoreTextTest, PopupsInQuickSuccessionStackUpInsteadOfPilingOnOneSpot) {
  list->minGap = 60;
  for (int n = 1; n <= 3; ++n) list->AddText(n);
  EXPECT_EQ(Heights(), (std::vector<float>{120, 60, 0})) << "the newest at the spot, each older one a gap above";
  // A fourth drops the oldest, and the two left move up again.
  list->AddText(4);
  EXPECT_EQ(Heights(), (std::vector<float>{120, 60, 0}));
  EXPECT_EQ(list->_ListAddScore.back()->GetComponentInChildren<Text>()->text(), "+4");
}

TEST_F(NewAddCoreTextTest, APopupMovesOnlyAsFarAsItMustAndNotAtAllWhenClear) {
  list->minGap = 60;
  list->AddText(1);
  Rise(0, 100);
  list->AddText(2);
  EXPECT_EQ(Heights(), (std::vector<float>{100, 0})) << "100 above the spot is clear of it";
  Rise(1, 30);
  list->AddText(3);
  EXPECT_EQ(Heights(), (std::vector<float>{120, 60, 0})) << "30 moved up by 30, 100 by 20";
}

TEST_F(NewAddCoreTextTest, WithoutAGapPopupsStartOnTheSameSpot) {
  for (int n = 1; n <= 3; ++n) list->AddText(n);
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0, 0}));
}
}  // namespace
