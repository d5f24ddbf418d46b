#include "platform/core/AssetCache.h"

#include <map>

namespace {
std::map<std::string, std::shared_ptr<Object>, std::less<>>& Assets() {
  static std::map<std::string, std::shared_ptr<Object>, std::less<>> assets;
  return assets;
}
}  // namespace

std::shared_ptr<Object> AssetCache::FindObject(std::string_view key) {
  auto it = Assets().find(key);
  return it == Assets().end() ? nullptr : it->second;
}

void AssetCache::KeepObject(std::string key, std::shared_ptr<Object> asset) {
  if (asset) Assets()[std::move(key)] = std::move(asset);
}

// Main thread only, like every user of the assets: a count of one cannot rise behind our back.
std::size_t AssetCache::DropUnused() {
  return std::erase_if(Assets(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t AssetCache::size() { return Assets().size(); }

void AssetCache::Clear() { Assets().clear(); }
