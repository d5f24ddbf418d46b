/*
 * Shows reward pop-ups cloned from a template and limits how many are listed at once. Add makes
 * room first, then creates the new pop-up and puts it last, so the list runs from oldest to
 * newest. Remove takes a pop-up off the list without destroying it.
 */
#include "progression/NewAddNanGuaReward.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "services/Debug.h"

void NewAddNanGuaReward::DeclareReferences(References& refs) {
  refs.Field("popupTemplate", popupTemplate, References::kRequired);
  refs.Field("_List", _List, References::kOptional);
}

int NewAddNanGuaReward::SpriteIndex(std::string_view spriteName) {
  // The numbers are indexes into m_SpriteList; 5 is left out because it is the fallback for names
  // not listed here.
  static constexpr std::array<std::pair<std::string_view, int>, 6> kKinds{
      {{"boost", 0}, {"flash", 1}, {"spirit", 2}, {"revivemoney", 3}, {"frank", 4}, {"vampire", 6}}};
  for (const auto& [name, index] : kKinds)
    if (name == spriteName) return index;
  return 5;
}

void NewAddNanGuaReward::Add(std::string_view spriteName) {
  // Pop-ups destroyed elsewhere (a scene sweep) must not count against the three.
  std::erase_if(_List, [](const Ref<GameObject>& p) { return !p; });
  if (_List.size() >= kMaxAlive) {
    if (GameObject* oldest = _List.front().get()) {
      // Hidden first, because a destroyed object can last until the end of the frame.
      oldest->SetActive(false);
      Destroy(oldest);
    }
    _List.erase(_List.begin());
  }
  GameObject* tpl = popupTemplate.get();
  if (!tpl) {
    Debug::LogWarning("NewAddNanGuaReward: no pop-up template on " + gameObject()->name());
    return;
  }
  GameObject* popup = Instantiate(tpl, transform());
  popup->SetActive(true);
  const int index = SpriteIndex(spriteName);
  // With 5 sprites, index 5 only warns; the pop-up still shows and is still listed.
  if (index >= static_cast<int>(m_SpriteList.size()))
    Debug::LogWarningOnce("NewAddNanGuaReward.sprites:" + gameObject()->name(),
                          "NewAddNanGuaReward: " + gameObject()->name() + " has " +
                              std::to_string(m_SpriteList.size()) + " sprites; entry " + std::to_string(index) +
                              " is missing, so the pop-up keeps its template's picture");
  else if (Image* image = popup->GetComponentInChildren<Image>(true))
    image->SetOverrideSprite(m_SpriteList[static_cast<std::size_t>(index)]);
  _List.push_back(popup);
}

void NewAddNanGuaReward::Remove(GameObject* popup) {
  // Dead references go too; a pop-up that is not listed removes nothing else.
  std::erase_if(_List, [popup](const Ref<GameObject>& p) { return !p || p.get() == popup; });
}
