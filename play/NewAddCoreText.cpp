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
  MakeRoom(popup);
  _ListAddScore.push_back(popup);
}

// From the newest older pop-up up to the oldest, each one ends at least minGap above the one after it.
// A pop-up only ever moves up, and only as far as it must: one far enough away already stays put.
void NewAddCoreText::MakeRoom(GameObject* newest) {
  if (!(minGap > 0)) return;
  float below = LabelHeight(newest);
  for (auto it = _ListAddScore.rbegin(); it != _ListAddScore.rend(); ++it) {
    GameObject* older = it->get();
    if (!older) continue;
    float at = LabelHeight(older);
    if (at < below + minGap) {
      Transform* t = older->transform();
      glm::vec3 p = t->localPosition();
      p.y += below + minGap - at;
      t->SetLocalPosition(p);
      at = below + minGap;
    }
    below = at;
  }
}

// Where the pop-up's label stands in this object's space: its animation moves the label, not the pop-up.
float NewAddCoreText::LabelHeight(GameObject* popup) const {
  const Text* text = popup->GetComponentInChildren<Text>(true);
  const Transform* label = text ? text->transform() : popup->transform();
  return transform()->InverseTransformPoint(label->position()).y;
}

void NewAddCoreText::Remove(GameObject* popup) {
  std::erase_if(_ListAddScore, [popup](const Ref<GameObject>& p) { return !p || p.get() == popup; });
}
