/*
 * Creates the tower's materials on first request and hands out the same instance afterwards, so
 * recolouring one affects whatever else uses it. ForTag caches by tag; the second finish colour
 * has no tag and is kept in its own static.
 */
#include "scenes/LayerMaterials.h"

#include <map>
#include <string>

namespace {
std::shared_ptr<Material> Make(const char* name, const Color& c, const Color& specular, float shininess) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetName(name);
  m->SetColor("_SpecColor", specular);
  m->SetFloat("_Shininess", shininess);
  return m;
}
}  // namespace

std::shared_ptr<Material> LayerMaterials::ForTag(std::string_view tag) {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
  // The transparent comparator lets the map be searched by string_view without building a string.
  if (auto it = cache.find(tag); it != cache.end()) return it->second;
  std::shared_ptr<Material> m;
  if (tag == "Untagged")
    m = Make("Platform", kPiece, Color(0.45f, 0.4f, 0.35f, 1), 0.3f);
  else if (tag == "Fail")
    m = Make("Hazard", kHazard, Color(0.55f, 0.5f, 0.5f, 1), 0.55f);
  else if (tag == "chenshi")
    m = Make("PlatformTrim", kChenshi, Color(0.5f, 0.5f, 0.6f, 1), 0.5f);
  else if (tag == "Finish")
    m = Make("Finish", kFinishLight, Color(0.5f, 0.5f, 0.5f, 1), 0.4f);
  else
    m = Make("Prop", Colors::white, Color(0.3f, 0.3f, 0.3f, 1), 0.35f);
  // Each unlisted tag gets a white material of its own, not one common to the props. The key is
  // copied, since the caller's view may not outlive the call.
  cache.emplace(std::string(tag), m);
  return m;
}

std::shared_ptr<Material> LayerMaterials::FinishAlternate() {
  static const std::shared_ptr<Material> gold = Make("FinishGold", kFinishGold, Color(0.7f, 0.6f, 0.4f, 1), 0.6f);
  return gold;
}
