/*
 * Turns the stored stage number and game mode into a theme index and a palette index, then writes
 * the chosen colours into shared materials. Awake and ChangeThemes read the tables, switch the
 * theme through the component beside this one, and finish in ApplyPalette. Entry checks each
 * palette lookup and ChangeColor skips a null result, so a gap leaves the old colour. The glow
 * methods rewrite mcRef as well; the trails copy their colour from it, so mcRef has to be written
 * first.
 */
#include "tower/colorManager.h"

#include <cmath>

#include "core/Config.h"
#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "ui/Loading.h"

namespace {
constexpr float kHalfPi = 1.57079632679f;

// Level index modulo 10 for a palette; a negative stored level still picks an entry.
int Mod10(int v) { return ((v % 10) + 10) % 10; }
}  // namespace

::ChangeThemes* colorManager::Themes() const {
  // The leading :: names the class, because inside colorManager the plain name finds the member
  // function.
  auto* themes = GetComponent<::ChangeThemes>();
  if (!themes) Debug::LogError("colorManager on '" + name() + "': no ChangeThemes beside it; the theme stays");
  return themes;
}

// The pointer is borrowed from the list. An empty slot within range also gives null, but without a
// warning.
const Material* colorManager::Entry(const std::vector<std::shared_ptr<Material>>& list, int index,
                                    std::string_view name) {
  if (index >= 0 && index < static_cast<int>(list.size())) return list[index].get();
  // HuiseOff runs every frame and must not flood the log.
  Debug::LogWarningOnce(
      Debug::OnceKey("colorManager.gap:" + std::string(name) + " " + std::to_string(index), GetInstanceID()),
      "colorManager: palette " + std::string(name) + " has no entry " + std::to_string(index) + "; its colour stays");
  return nullptr;
}

void colorManager::Awake() {
  const CSV& levels = Config::Instance().basedata();
  const CSV& hell = Config::Instance().helldata();
  Base::currentLevel = Loading::stageNo;
  color = Mod10(Base::currentLevel);
  int row = Config::LevelRow(Base::currentLevel);
  int type = levels.getIntOr(row, "type", 0);
  ::ChangeThemes* themes = Themes();
  if (themes) themes->change(type, row);
  if (Base::GameMode != 0 && Base::GameMode < hell.getCount()) {
    // From here row holds the hell table's colour value, which serves both as theme index and as
    // the row ChooseColor looks up.
    row = hell.getIntOr(Base::GameMode, "color", 0);
    type = hell.getIntOr(Base::GameMode, "type", 0);
    if (themes) themes->change(type, row);
  }
  ChooseColor(row);
  ApplyPalette();
}

void colorManager::ChooseColor(int row) {
  // A table value below 1 keeps the colour the caller set: level 23 with value 0 stays on entry 3,
  // while currentColor becomes 0.
  const int c = Config::Instance().basedata().getIntOr(row, "color", 0);
  Base::currentColor = c;
  if (c >= 1) color = c;
}

void colorManager::ChangeThemes() {
  const CSV& levels = Config::Instance().basedata();
  const CSV& hell = Config::Instance().helldata();
  Base::currentLevel = Loading::stageNo;
  color = Mod10(Base::currentLevel);
  int row = Config::LevelRow(Base::currentLevel);
  int type = levels.getIntOr(row, "type", 0);
  // A hell stage skips ChooseColor here, so it uses palette entry 0 and leaves Base::currentColor
  // as it was.
  if (Base::GameMode != 0) {
    color = 0;
    row = hell.getIntOr(Base::GameMode, "color", 0);
    type = hell.getIntOr(Base::GameMode, "type", 0);
  } else {
    ChooseColor(row);
  }
  if (::ChangeThemes* themes = Themes()) themes->change(type, row);
  ApplyPalette();
}

void colorManager::ChangeColor(Material* matRef, const Material* mat) {
  if (!matRef || !mat) return;
  matRef->SetColor("_Color", mat->GetColor("_Color"));
  matRef->SetColor("_SpecColor", mat->GetColor("_SpecColor"));
}

void colorManager::ChangeColor() {
  // ApplyPalette does not read shift; HuiseOff adds it to the level when it picks the ball's main
  // colour.
  shift += 1;
  ApplyPalette();
  if (SpriteRenderer* s = spot.get(); s && mcRef) s->SetColor(mcRef->GetColor("_SpecColor"));
}

void colorManager::ApplyPalette() {
  ChangeColor(mcRef.get(), Entry(mcC, color, "mcC"));
  ChangeColor(platformRef.get(), Entry(platform, color, "platform"));
  ChangeColor(baseCylinderRef.get(), Entry(baseCylinder, color, "baseCylinder"));
  ChangeColor(badassRef.get(), Entry(BadassRefList, color, "BadassRefList"));
  ChangeColor(backgroundRef.get(), Entry(background, color, "background"));
  if (mcRefTransp && mcRefSuper) {
    mcRefTransp->SetColor("_SpecColor", mcRefSuper->GetColor("_SpecColor"));
    mcRefTransp->SetColor("_Color", mcRefSuper->GetColor("_Color"));
  }
  TrailsFollowBall();
}

void colorManager::TrailsFollowBall() {
  if (!mcRef) return;
  const Color c = mcRef->GetColor("_Color");
  if (trailRef) trailRef->SetColor("_Color", c);
  if (trailGlobal) trailGlobal->SetColor("_Color", c);
}

void colorManager::ChangeColorsLerped(Material* matRef, const Material* mat, const Material* matTo,
                                      int currentPlayformId) {
  if (!matRef || !mat || !matTo) return;
  const Base* base = Base::Instance();
  const int count = base ? static_cast<int>(base->platforms.size()) : 0;
  // A tower of one platform has no way down: stay at the start colour rather than divide by zero.
  const float p = count > 1 ? static_cast<float>(currentPlayformId) / static_cast<float>(count - 1) : 0.0f;
  // The sine makes the blend quick at first and slow near the end: platform 5 of 11 gives p = 0.5
  // and t of about 0.71.
  const float t = std::sin(p * kHalfPi);
  for (const char* prop : {"_Color", "_SpecColor"})
    matRef->SetColor(prop, glm::mix(mat->GetColor(prop), matTo->GetColor(prop), t));
}

void colorManager::HuiseOn() {
  isGlowing = true;
  ChangeColor(mcRef.get(), mcRefSuper.get());
  TrailsFollowBall();
}

// The specular colour comes from entry color, but the main colour from level plus shift: level 12
// with shift 3 takes entry 5. A missing entry leaves the first copy's main colour.
void colorManager::HuiseOff() {
  isGlowing = false;
  ChangeColor(mcRef.get(), Entry(mcC, color, "mcC"));
  if (mcRef)
    if (const Material* main = Entry(mcC, Mod10(Base::currentLevel + shift), "mcC"))
      mcRef->SetColor("_Color", main->GetColor("_Color"));
  TrailsFollowBall();
}

void colorManager::DeclareReferences(References& refs) { refs.Field("spot", spot, References::kOptional); }
