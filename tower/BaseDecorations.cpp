/*
 * Decides by tag which decorations the tower's pieces keep, and gives their panels the theme's
 * materials. RemovedByLevelType and RemovedByTheme only answer the question; the Hide methods act
 * on the answer for objects in the scene. StrippedTemplate asks the same two tests for layer
 * templates, so a changed rule reaches both paths.
 */
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"

namespace {
constexpr std::string_view kTypeDecorations[] = {"wall",  "window",     "fence", "warning labels",
                                                 "candy", "miner lamp", "zhizhu"};

bool TaggedAny(const GameObject* child, std::initializer_list<std::string_view> tags) {
  for (auto t : tags)
    if (child->CompareTag(t)) return true;
  return false;
}

bool IsTypeDecoration(const GameObject* child) {
  for (auto t : kTypeDecorations)
    if (child->CompareTag(t)) return true;
  return false;
}

// Switched off first, so the child is inactive whenever the destruction takes effect.
void Remove(GameObject* child) {
  child->SetActive(false);
  Destroy(child);
}
}  // namespace

// Type 0 strips all seven decorations, type 1 keeps wall and window, and type 2 keeps fence,
// warning labels and miner lamp. Other types strip nothing.
bool Base::RemovedByLevelType(const GameObject* child) const {
  if (gametype == 0) return IsTypeDecoration(child);
  if (gametype == 1) return TaggedAny(child, {"zhizhu", "fence", "warning labels", "miner lamp", "candy"});
  return gametype == 2 && TaggedAny(child, {"wall", "window", "candy", "zhizhu"});
}

// Three tags each survive under a single theme type: dragonfruit under 6, chenshi under 3, Fail_0
// under 4. Type 5 also strips the seven level decorations.
bool Base::RemovedByTheme(const GameObject* child, int Type) {
  return (Type != 6 && child->CompareTag("dragonfruit")) || (Type == 5 && IsTypeDecoration(child)) ||
         (Type != 3 && child->CompareTag("chenshi")) || (Type != 4 && child->CompareTag("Fail_0"));
}

Theme* Base::CurrentTheme() const { return building_ ? theme_ : ChangeThemes::m_chooseTheme(); }

void Base::SkinChild(GameObject* child, const Theme* theme) const {
  if (!theme) return;
  const std::shared_ptr<Material>* material = child->CompareTag("Untagged")  ? &theme->m_Panzi
                                              : child->CompareTag("Fail")    ? &theme->m_DiePanzi
                                              : child->CompareTag("chenshi") ? &theme->x_Panzi
                                                                             : nullptr;
  // A child with another tag, or a theme without that material, keeps the material it has.
  if (!material || !*material) return;
  if (auto* renderer = child->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(*material);
}

// The decoration rules cannot run without a theme: its type decides them.
int Base::ThemeTypeOrLog(const char* step) {
  if (Theme* theme = CurrentTheme()) return static_cast<int>(theme->m_ThemeType);
  Debug::LogErrorOnce(Debug::OnceKey("Base.noTheme", GetInstanceID()),
                      std::string("Base: no theme is chosen; ") + step + " keeps every decoration");
  return -1;
}

void Base::HidePlatformsObject(int platcount) {
  if (platcount < 0 || platcount >= static_cast<int>(platforms.size()) || !platforms[platcount]) return;
  if (gametype < 0 || gametype > 2) return;
  const int type = ThemeTypeOrLog("the level-type rule");
  // Without a theme even the level-type rule is skipped, so the entry keeps everything.
  if (type < 0) return;
  for (Transform* t : platforms[platcount]->transform()->children()) {
    GameObject* child = t->gameObject();
    if (RemovedByLevelType(child)) Remove(child);
    HidePlatformPer(type, child);
  }
}

void Base::HidePlatformPer(int Type, GameObject* child) {
  if (!child) return;
  // The hazard variant goes by the current theme, not by the type asked about.
  Theme* theme = CurrentTheme();
  // Under theme type 4, a call with Type 2 still keeps a Fail_0 child but removes a chenshi one.
  const int fail0Type = theme ? static_cast<int>(theme->m_ThemeType) : -1;
  if (child->CompareTag("Fail_0") ? RemovedByTheme(child, fail0Type) : RemovedByTheme(child, Type)) Remove(child);
}

void Base::HidePlatformsObjectOnStart(int Type) {
  if (platforms.empty() || !platforms[0]) return;
  if (Type != 0 && Type != 1 && Type != 2) return;
  for (Transform* t : platforms[0]->transform()->children()) {
    GameObject* child = t->gameObject();
    // Only switched off here, while the theme rule in the next call destroys what it strips.
    if (Type != 0 && IsTypeDecoration(child)) child->SetActive(false);
    HidePlatformPer(Type, child);
  }
}

void Base::ThemeChangeFirstPlatform() {
  if (!firstPlatform) return;
  Theme* theme = CurrentTheme();
  // With no theme the loop changes nothing: SkinChild returns on null and the type is -1.
  const int type = ThemeTypeOrLog("the first platform");
  for (Transform* t : firstPlatform->transform()->children()) {
    SkinChild(t->gameObject(), theme);
    if (type >= 0) HidePlatformPer(type, t->gameObject());
  }
}

void Base::HideMenuDecorations() {
  if (platforms.empty() || !platforms[0]) return;
  for (Transform* child : platforms[0]->transform()->children())
    if (child->CompareTag("candy") || child->CompareTag("zhizhu")) child->gameObject()->SetActive(false);
}
