#include "tower/ChangeThemes.h"

#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "play/mc.h"
#include "services/Debug.h"

Theme* ChangeThemes::m_chooseTheme() {
  GameObject* scheme = GameObject::Find(kObjectName);
  if (!scheme) return nullptr;
  auto* themes = scheme->GetComponent<ChangeThemes>();
  return themes ? themes->m_chooseThemeInstance.get() : nullptr;
}

int ChangeThemes::getLevelType(int i) { return i <= 15 ? i : i % 15; }

int ChangeThemes::BreakStyleOf(int index) {
  const int i = getLevelType(index);
  if (i >= 1 && i <= 4) return 1;
  if ((i >= 11 && i <= 14) || i % 5 == 0) return 2;
  return 0;
}

GameObject* ChangeThemes::ThemeObject(int gameType, int i) const {
  if (gameType >= 1) return m_BossTheme.get();
  // A table value past the theme list is a content error: show the boss theme rather than nothing.
  if (i < 0 || i >= static_cast<int>(m_Themes.size())) {
    Debug::LogWarning("ChangeThemes: theme index " + std::to_string(i) + " is outside the " +
                      std::to_string(m_Themes.size()) + " themes; using the boss theme");
    return m_BossTheme.get();
  }
  if (GameObject* t = m_Themes[i].get()) return t;
  return m_BossTheme.get();
}

void ChangeThemes::HideChildren(GameObject* parent) {
  for (Transform* child : parent->transform()->children()) child->gameObject()->SetActive(false);
}

void ChangeThemes::change(int gameType, int index) {
  m_chooseThemeInstance = nullptr;
  if (GameObject* base = m_BackGroundBase.get()) base->SetActive(false);
  const int i = getLevelType(index);
  // The scene is built before anything wakes, so the ball is there when the
  // colour manager switches at its creation; scenes without a ball have no style to set.
  if (mc* ball = mc::Instance()) ball->isGlass = BreakStyleOf(i);

  GameObject* themeObject = ThemeObject(gameType, i);
  Theme* theme = themeObject ? themeObject->GetComponent<Theme>() : nullptr;
  if (!theme) {
    Debug::LogError("ChangeThemes: no theme for type " + std::to_string(gameType) + " index " + std::to_string(index) +
                    "; the tower is built unskinned");
    return;
  }
  RenderSettings::SetAmbientLight(theme->AmbientLight());

  if (GameObject* parent = m_BackGroundParent.get()) {
    HideChildren(parent);
    if (GameObject* bg = theme->m_BackGround.get()) Instantiate(bg, parent->transform());
  }
  if (GameObject* fx = theme->m_Effect.get()) {
    if (GameObject* parent = m_EffectParent.get()) {
      HideChildren(parent);
      Instantiate(fx, parent->transform());
    }
  }
  m_chooseThemeInstance = theme;
}

// m_chooseTheme finds the current theme through the name of this object.
void ChangeThemes::DeclareReferences(References& refs) {
  refs.Field("m_BackGroundParent", m_BackGroundParent, References::kRequired);
  refs.Field("m_EffectParent", m_EffectParent, References::kRequired);
  refs.Field("m_BackGroundBase", m_BackGroundBase, References::kOptional);
  refs.Field("m_BossTheme", m_BossTheme, References::kRequired);
  refs.Field("m_Themes", m_Themes, References::kRequired);
  refs.Field("m_chooseThemeInstance", m_chooseThemeInstance, References::kOptional);
  refs.Named("gameObject", gameObject(), kObjectName);
}
