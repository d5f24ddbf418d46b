/*
 * Times one UI frame of the same canvas in two ways: building the draw list alone, and drawing it
 * through GL into an offscreen target. Both benchmarks install the UI system, build the canvas
 * once outside the timed loop, then rewrite the labels through the returned pointers on each
 * iteration, so the text changes are part of the measured time. Each run shuts the engine down at
 * its end, and the next one builds its canvas anew.
 */
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
// A menu-like canvas: 200 images (panels, rounded cards, icons, a radial fill)
// and 100 labels, laid out in a grid.
std::vector<Text*> BuildCanvas() {
  Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  const char* icons[] = {"coin", "crown", "diamond", "spirit", "star"};
  std::vector<Text*> labels;
  for (int i = 0; i < 100; ++i) {
    GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", root->transform());
    auto* rt = static_cast<RectTransform*>(cell->transform());
    rt->SetSizeDelta({170, 60});
    // Four columns 180 apart and 25 rows 50 apart: cell 0 sits at (-270, 600), cell 99 at (270,
    // -600). Cells are 60 high, so neighbouring rows overlap by 10.
    rt->SetAnchoredPosition({-270 + (i % 4) * 180.0f, 600 - (i / 4) * 50.0f});
    auto* card = cell->AddComponent<Image>();
    card->SetCornerRadius(16);
    card->SetColor({0.3f, 0.2f, 0.5f, 1});
    GameObject* icon = GameObject::CreateWith<RectTransform>("Icon", cell->transform());
    static_cast<RectTransform*>(icon->transform())->SetSizeDelta({40, 40});
    auto* image = icon->AddComponent<Image>();
    image->SetSprite(icons[i % 5]);
    // Ten of the hundred icons are radial; as 10 is a multiple of 5, they all show the first
    // sprite.
    if (i % 10 == 0) {
      image->SetType(Image::Type::Filled);
      image->SetFillAmount(0.6f);
    }
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", cell->transform());
    static_cast<RectTransform*>(label->transform())->Stretch();
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(22);
    text->SetAlignment(TextAnchor::MiddleRight);
    labels.push_back(text);
  }
  return labels;
}

void ChangeTexts(const std::vector<Text*>& labels, long frame) {
  // No number comes back in a later frame: label 5 shows 205 in frame 2 and 305 in frame 3, so no
  // label can keep its old text.
  for (std::size_t i = 0; i < labels.size(); ++i)
    labels[i]->SetText("Score <color=#ffd54a>" + std::to_string(frame * 100 + long(i)) + "</color>");
}

// Layout and draw-list building of one frame, texts changing every frame.
void BM_UiBuildDrawList300Widgets(benchmark::State& state) {
  UiSystem* ui = UiSystem::Install();
  const std::vector<Text*> labels = BuildCanvas();
  long frame = 0;
  for (auto _ : state) {
    ChangeTexts(labels, frame++);
    benchmark::DoNotOptimize(ui->BuildDrawList(720, 1280).vertices().data());
  }
  state.counters["quads"] = double(ui->drawList().quadCount());
  Engine::Shutdown();
}
BENCHMARK(BM_UiBuildDrawList300Widgets)->Unit(benchmark::kMillisecond);

// The same frame drawn with GL offscreen (llvmpipe), finished before the clock stops.
void BM_UiDrawOffscreen300Widgets(benchmark::State& state) {
  auto context = OffscreenContext::Create(720, 1280);
  // SkipWithError does not leave the function, so the return must keep the GL calls below from
  // running without a context.
  if (!context) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  // Declared after the context, so it is destroyed first, while the context still exists.
  RenderTarget target(720, 1280, int(state.range(0)));
  UiSystem* ui = UiSystem::Install();
  const std::vector<Text*> labels = BuildCanvas();
  long frame = 0;
  for (auto _ : state) {
    ChangeTexts(labels, frame++);
    // Bound before the clear, which acts on whichever framebuffer is current.
    target.BindForDrawing();
    glClear(GL_COLOR_BUFFER_BIT);
    ui->DrawOverlay(720, 1280);
    glFinish();
  }
  state.counters["draws"] = ui->lastDrawCalls();
  Engine::Shutdown();
}
// Argument: multisampling of the target (the game draws with 4).
BENCHMARK(BM_UiDrawOffscreen300Widgets)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
