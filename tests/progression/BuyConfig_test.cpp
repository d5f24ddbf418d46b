/*
 * Checks which counts, labels and icon BuyConfig::GetConfig returns for a purchase type, and that
 * an unknown type gets an empty result.
 */
#include "progression/BuyConfig.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace {
TEST(BuyConfigTest, EachTypeGetsItsCountsTheSharedLabelsAndItsIconAndAnyOtherNothing) {
  auto* config = GameObject::Create("panel")->AddComponent<BuyConfig>();
  config->TCounts_0 = {1, 2, 5};
  config->TCounts_1 = {100, 500, 1000, 2000};
  config->TCounts_2 = {1, 3};
  config->TTexts = {"a", "b", "c"};
  // Every sprite is an object of its own, so comparing pointers shows which one was picked.
  for (int i = 0; i < 3; ++i) config->TSprites.push_back(Sprite::Create(std::make_shared<Texture2D>(1 + i, 1)));
  struct Case {
    int type;
    std::vector<int> counts;
  };
  for (const Case& c : {Case{0, {1, 2, 5}}, Case{1, {100, 500, 1000, 2000}}, Case{2, {1, 3}}}) {
    SCOPED_TRACE(c.type);
    const BuyConfigInstance got = config->GetConfig(c.type);
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.len, static_cast<int>(c.counts.size()));
    EXPECT_EQ(got.texts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(got.sprite, config->TSprites[static_cast<std::size_t>(c.type)]);
  }
  // The types 3 and -1 lie just outside the range 0 to 2, where a plain index into the sprite list
  // would go wrong.
  for (int type : {5, -1, 3}) {
    SCOPED_TRACE(type);
    const BuyConfigInstance got = config->GetConfig(type);
    EXPECT_TRUE(got.counts.empty());
    EXPECT_TRUE(got.texts.empty());
    EXPECT_EQ(got.sprite, nullptr);
    EXPECT_EQ(got.len, 0);
  }
  // There is no fixture here, so the test shuts down the engine that holds its object.
  Engine::Shutdown();
}
}  // namespace
