#include "play/SkinsListInfo.h"

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "play/ActiveSkinEffect.h"
#include "play/NowSkinIndex.h"
#include "play/mc.h"
#include "services/Debug.h"

namespace {
void Show(GameObject* model, bool show) {
  if (model && model->activeSelf() != show) model->SetActive(show);
}

void HandOver(GameObject* model) {
  if (!model) return;
  if (auto* effects = model->GetComponent<ActiveSkinEffect>())
    effects->ActiveSkin();
  else
    Debug::Log("SkinsListInfo: skin model " + model->name() + " has no ActiveSkinEffect");
}

// The model the first list of a launch shows: the skin the player wears. A
// stored skin they do not own (or no skin at all) must not dress the ball, so
// it falls back to skin 0, which every player owns.
int ModelAtLaunch() {
  const int worn = PlayerPrefs::GetInt(PrefKeys::currentSkin);
  if (worn == 0) return 0;
  const std::string owned = PlayerPrefs::GetString(PrefKeys::strSkin);
  if (worn > 0 && worn < static_cast<int>(owned.size()) && owned[static_cast<std::size_t>(worn)] == '1') return worn;
  Debug::LogWarning("SkinsListInfo: stored \"currentSkin\" " + std::to_string(worn) +
                    " is not a skin the player owns; showing skin 0");
  return 0;
}
}  // namespace

GameObject* SkinsListInfo::Model(int index) const {
  if (index < 0 || index >= static_cast<int>(Skins.size())) return nullptr;
  return Skins[static_cast<std::size_t>(index)].get();
}

void SkinsListInfo::Awake() {
  NowSkinIndex* now = NowSkinIndex::GetOrCreate(ModelAtLaunch());
  // The index comes from a stored value and may be any number: showing a
  // model that is not in the list would leave the ball without effects.
  if (now->NowIndex < 0 || now->NowIndex >= static_cast<int>(Skins.size())) {
    Debug::Log("SkinsListInfo: shown skin " + std::to_string(now->NowIndex) + " is not in the list of " +
               std::to_string(Skins.size()) + " skin models; showing skin 0");
    now->NowIndex = 0;
  }
  if (now->NowIndex != 0) {
    Show(Model(0), false);
    Show(Model(now->NowIndex), true);
    HandOver(Model(now->NowIndex));
  } else {
    HandOver(Model(0));
    Show(Model(0), true);
  }
}

void SkinsListInfo::ShowSkin(int id) {
  GameObject* holder = GameObject::Find(kObjectName);
  SkinsListInfo* list = holder ? holder->GetComponent<SkinsListInfo>() : nullptr;
  NowSkinIndex* now = NowSkinIndex::GetOrCreate();
  if (!list) {
    Debug::Log("SkinsListInfo.ShowSkin: no \"SkinsList\" object with a skin model list");
    return;
  }
  if (id < 0 || id >= static_cast<int>(list->Skins.size())) return;
  GameObject* old = list->Model(now->NowIndex);
  if (old && now->NowIndex != id)
    if (auto* effects = old->GetComponent<ActiveSkinEffect>()) effects->HideOnBallEffects();
  Show(old, false);
  GameObject* model = list->Model(id);
  Show(model, true);
  HandOver(model);
  now->NowIndex = id;
}

// ShowSkin finds the list by the name of its object; handing a skin over finds the ball by its tag.
void SkinsListInfo::DeclareReferences(References& refs) {
  refs.Field("Skins", Skins, References::kRequired);
  refs.Field("Batman", Batman, References::kRequired);
  refs.Named("gameObject", gameObject(), kObjectName);
  refs.Tagged(mc::kTag);
}
