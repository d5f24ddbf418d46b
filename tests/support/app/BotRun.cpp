/*
 * Plays a level with the bot and times the engine's tick apart from the bot's decision. The
 * constructor readies the harness, installs the bot and begins the first attempt. The caller then
 * steps with Frame, watches ended() and calls Restart itself; times, frames and broken layers add
 * up across attempts.
 */
#include "support/BotRun.h"

#include "bot/AutoPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "play/mc.h"
#include "support/ClassState.h"
#include "support/GameSceneHarness.h"
#include "ui/Loading.h"

BotRun::BotRun(int level, std::function<void()> setUp, std::function<void()> finish)
    : level_(level), finish_(std::move(finish)) {
  GameSceneHarness::Prepare(level_ - 1, 5);
  AutoPlay::Install();
  if (setUp) setUp();
  Begin();
}

BotRun::~BotRun() {
  AutoPlay::Uninstall();
  GameSceneHarness::Reset();
}

void BotRun::Frame() {
  const auto t0 = std::chrono::steady_clock::now();
  Engine::Tick(GameSceneHarness::kFrame);
  if (finish_) finish_();
  const auto t1 = std::chrono::steady_clock::now();
  if (AutoPlayer* bot = bot_.get()) bot->Update();
  const auto t2 = std::chrono::steady_clock::now();
  frameTime += t1 - t0;
  botTime += t2 - t1;
  ++frames;
}

bool BotRun::ended() const { return mc::stat != mc::PLAYING; }

void BotRun::Restart() {
  // Banked before the reset and reload, because broken() adds only the current ball's count to
  // this total.
  if (mc* ball = mc::Instance()) broken_ += ball->currentPlayformId;
  ClassState::ResetAll();
  Loading::stageNo = level_ - 1;
  // The first attempt uses seed 5, later ones 6, 7 and so on, so attempts differ but a rerun gets
  // the same seeds.
  Random::InitState(5 + static_cast<std::uint32_t>(++restarts_));
  Begin();
}

int BotRun::broken() const { return broken_ + (mc::Instance() ? mc::Instance()->currentPlayformId : 0); }

void BotRun::Begin() {
  GameSceneHarness::Load();
  bot_ = FindObjectOfType<AutoPlayer>();
  if (AutoPlayer* bot = bot_.get()) bot->SetEnabled(false);
  // Stops waiting after 600 frames even if play has not begun.
  for (int i = 0; i < 600 && mc::stat != mc::PLAYING; ++i) GameSceneHarness::Frames(1);
  // The start of an attempt is not play: its frames do not count.
  const auto frameTimeBefore = frameTime;
  const auto botTimeBefore = botTime;
  const long framesBefore = frames;
  for (int i = 0; i < 30; ++i) Frame();
  frameTime = frameTimeBefore;
  botTime = botTimeBefore;
  frames = framesBefore;
}
