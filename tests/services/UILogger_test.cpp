/*
 * Attaches a UILogger to a panel with one Text child and checks what the label shows as lines are
 * added, replaced or held back. The fixture builds a new panel for each test and shuts the engine
 * down afterwards. The tests look at the logger's own fields as well as the label.
 */
#include "services/UILogger.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
class UILoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* panel = GameObject::CreateWith<RectTransform>("Log");
    // Inactive until the label and the logger are both in place, so that the panel is complete
    // when it is switched on.
    panel->SetActive(false);
    label_ = GameObject::CreateWith<RectTransform>("text", panel->transform())->AddComponent<Text>();
    label_->SetText("placeholder from the scene");
    logger_ = panel->AddComponent<UILogger>();
    panel->SetActive(true);
  }
  void TearDown() override { Engine::Shutdown(); }

  Text* label_ = nullptr;
  UILogger* logger_ = nullptr;
};

TEST_F(UILoggerTest, TakesTheChildLabelAndEmptiesIt) {
  EXPECT_EQ(logger_->_text.get(), label_);
  EXPECT_EQ(label_->text(), "");
}

TEST_F(UILoggerTest, KeepsTheLastElevenLines) {
  for (int i = 1; i <= 12; ++i) logger_->appendText("line " + std::to_string(i));
  std::string expected;
  for (int i = 2; i <= 12; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(label_->text(), expected);
  EXPECT_EQ(logger_->_textList.size(), 11u);

  logger_->setText("only");
  EXPECT_EQ(label_->text(), "only\n");
}

TEST_F(UILoggerTest, AHiddenLabelIsLeftAloneButKeepsTheLines) {
  logger_->appendText("shown");
  label_->gameObject()->SetActive(false);
  logger_->appendText("kept");
  EXPECT_EQ(label_->text(), "shown\n");
  label_->gameObject()->SetActive(true);
  logger_->print();
  EXPECT_EQ(label_->text(), "shown\nkept\n");
}
}  // namespace
