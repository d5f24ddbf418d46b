#include "play/NewAddCoreText.h"

#include <algorithm>

#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"

void NewAddCoreText::DeclareReferences(References& refs) {
  refs.Field("popupTemplate", popupTemplate, References::kRequired);
  refs.Field("_ListAddScore", _ListAddScore, References::kOptional);
}

void NewAddCoreText::AddText(int nScore) {
  // Pop-ups destroyed elsewhere (a scene sweep) must not count against the three.
  std::erase_if(_ListAddScore, [](const Ref<GameObject>& p) { return !p; });
  if (_ListAddScore.size() >= kMaxAlive) {
    if (GameObject* oldest = _ListAddScore.front().get()) {
      oldest->SetActive(false);
      Destroy(oldest);
    }
    _ListAddScore.erase(_ListAddScore.begin());
  }
  GameObject* tpl = popupTemplate.get();
  if (!tpl) {
    Debug::LogWarning("NewAddCoreText: no pop-up template on " + gameObject()->name());
    return;
  }
  GameObject* popup = Instantiate(tpl, transform());
  popup->SetActive(true);
  if (Text* text = popup->GetComponentInChildren<Text>(true)) {
    std::string label = "+";
    label += std::to_string(nScore);
    text->SetText(std::move(label));
  }
  _ListAddScore.push_back(popup);
}

void NewAddCoreText::Remove(GameObject* popup) {
  std::erase_if(_ListAddScore, [popup](const Ref<GameObject>& p) { return !p || p.get() == popup; });
}
