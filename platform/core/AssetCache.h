#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

// Loaded assets (decoded clips, pictures, built meshes) shared by a key, so
// a scene that is built again reuses what the last build loaded instead of
// decoding or building it once more. The cache holds each asset until
// DropUnused finds that nothing else does.
class AssetCache final {
 public:
  // The asset kept under key, or null when there is none or it is of another type.
  template <class T>
  static std::shared_ptr<T> Find(std::string_view key) {
    return std::dynamic_pointer_cast<T>(FindObject(key));
  }
  // Keeps asset under key (replacing what was there) and returns it.
  template <class T>
  static std::shared_ptr<T> Keep(std::string key, std::shared_ptr<T> asset) {
    KeepObject(std::move(key), asset);
    return asset;
  }
  // Forgets every asset that only the cache still holds; returns how many.
  static std::size_t DropUnused();
  // Number of assets kept.
  static std::size_t size();
  // Forgets every asset (tests, shutdown).
  static void Clear();

 private:
  static std::shared_ptr<Object> FindObject(std::string_view key);
  static void KeepObject(std::string key, std::shared_ptr<Object> asset);
};
