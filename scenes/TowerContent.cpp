/*
 * Turns the layouts of each tier into named templates and hands them out by tier. Names() derives
 * one name per layout, and both registering and looking up read that table, so the two cannot
 * drift apart. Register() has to run before LoadTier() can find these templates.
 */
#include "scenes/TowerContent.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "scenes/ColumnSegment.h"
#include "scenes/LayerBuilder.h"
#include "scenes/LayerLayout.h"
#include "scenes/PickupTemplates.h"

// The rings are threaded on the column: its segments must fit their hole.
static_assert(ColumnSegment::kRadius <= TowerContent::kInnerRadius);

namespace {
const std::array<std::string, TowerContent::kTiers> kTierNames = {"begin", "easy", "mid", "hard", "harder", "hell"};

const std::array<std::vector<std::string>, TowerContent::kTiers>& Names() {
  static const auto names = [] {
    std::array<std::vector<std::string>, TowerContent::kTiers> out;
    // Tiers count from 1 and the arrays from 0: the fourth layout of tier 2 has i = 3 and lands in
    // out[1][3] as "easy_3".
    for (int t = 1; t <= TowerContent::kTiers; ++t)
      for (std::size_t i = 0; i < LayerLayout::ForTier(t).size(); ++i)
        out[t - 1].push_back(kTierNames[t - 1] + "_" + std::to_string(i));
    return out;
  }();
  return names;
}
}  // namespace

void TowerContent::Register() {
  for (int t = 1; t <= kTiers; ++t) {
    const auto& layouts = LayerLayout::ForTier(t);
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      const int variant = static_cast<int>(i);
      // The builder captures this pointer and runs later, so the layouts must outlive the
      // registration.
      const LayerLayout* layout = &layouts[i];
      Resources::RegisterTemplate(Names()[t - 1][i],
                                  [layout, variant](GameObject& root) { LayerBuilder::Build(root, *layout, variant); });
    }
  }
  Resources::RegisterTemplate(kFirstPlatform,
                              [](GameObject& root) { LayerBuilder::Build(root, LayerLayout::FirstPlatform(), 0); });
  Resources::RegisterTemplate(kFinish, [](GameObject& root) { LayerBuilder::BuildFinish(root); });
  PickupTemplates::Register();
}

std::string TowerContent::TierName(int tier) { return tier >= 1 && tier <= kTiers ? kTierNames[tier - 1] : ""; }

const std::vector<std::string>& TowerContent::TierTemplates(int tier) {
  // Gives the returned reference something lasting to refer to when the tier is out of range.
  static const std::vector<std::string> none;
  return tier >= 1 && tier <= kTiers ? Names()[tier - 1] : none;
}

std::vector<GameObject*> TowerContent::LoadTier(int tier) {
  std::vector<GameObject*> out;
  // A template that yields null is skipped, so the result can be shorter than the name list.
  for (const auto& name : TierTemplates(tier))
    if (GameObject* g = Resources::LoadTemplate(name)) out.push_back(g);
  return out;
}
