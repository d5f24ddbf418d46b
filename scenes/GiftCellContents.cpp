/*
 * Adds a row of icon and amount pairs to a gift cell whose row grants two or more rewards. Start
 * takes the rewards from the initGiftItem1 on the same object and builds the entries in the strip.
 * The row is read once, so the cell needs its config before Start runs.
 */
#include "scenes/GiftCellContents.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/initGiftItem1.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"

namespace {
const char* IconOf(GiftItemType type) {
  // There is no default, so a compiler that checks enum switches can point here when a type is
  // added. A null result makes Start leave out the icon.
  switch (type) {
    case GiftItemType::Removead:
      return "video";
    case GiftItemType::Coin:
      return "coin";
    case GiftItemType::Crown:
      return "crown";
    case GiftItemType::Spirit:
    case GiftItemType::InfiniteSpirit:
      return "spirit";
    case GiftItemType::Revive:
    case GiftItemType::InfiniteRevive:
      return "revive";
    case GiftItemType::Skin:
      return "ball";
    case GiftItemType::invalide:
      break;
  }
  return nullptr;
}

// Flags have no count: infinite ones say so, the others show only their icon.
std::string AmountOf(GiftItemType type, int amount) {
  switch (type) {
    case GiftItemType::Coin:
    case GiftItemType::Crown:
    case GiftItemType::Spirit:
    case GiftItemType::Revive:
      return std::to_string(amount);
    case GiftItemType::InfiniteSpirit:
    case GiftItemType::InfiniteRevive:
      return "\u221e";
    default:
      return "";
  }
}
}  // namespace

void GiftCellContents::Start() {
  auto* cell = GetComponent<initGiftItem1>();
  Transform* strip = transform()->Find(kStrip);
  if (!cell || !strip) return;
  const auto& rewards = cell->_config.item._typecounts;
  // A single reward leaves the strip empty.
  if (rewards.size() < 2) return;
  constexpr float kEntry = 116, kIcon = 40;
  constexpr std::size_t kMost = 2;
  const std::size_t shown = rewards.size() < kMost ? rewards.size() : kMost;
  // Centres the entries on the strip: two of 116 start at -58, so their middles are at -58 and 58.
  const float left = -kEntry * static_cast<float>(shown - 1) / 2;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto& [type, amount] = rewards[i];
    RectTransform* entry = UiKit::Place(("Reward" + std::to_string(i)).c_str(), strip, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {left + kEntry * static_cast<float>(i), 0}, {kEntry, 44});
    if (const char* icon = IconOf(type)) BoxKit::Icon("Icon", entry, {0, 0.5f}, {kIcon / 2 + 4, 0}, kIcon, icon);
    // The icon covers 4 to 44 from the entry's left edge, and this label takes the rest from 48 to
    // 116.
    RectTransform* label = UiKit::Place("Amount", entry, {0, 0}, {1, 1}, {kIcon / 2 + 4, 0}, {-kIcon - 8, 0});
    Text* text = BoxKit::Localized(label, 28, 16, true, Colors::white, nullptr);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetText(AmountOf(type, amount));
  }
}
