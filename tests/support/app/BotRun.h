#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "bot/AutoPlayer.h"
#include "platform/core/Ref.h"

// Real play of the game scene for benchmarks: the built-in bot drops the ball through a level while
// the frames are timed. The bot's own decision runs outside the engine's update, right after each
// frame (it acts through the next frame's input, as it does when the engine runs it), and is timed
// apart. A new attempt, in a fresh load of the scene, replaces one that failed or won; the content
// built once stays, as in the game.
class BotRun {
 public:
  // level: L1 (1 for the first level). setUp runs after the engine services start and before the
  // scene first loads (a renderer); finish runs at the end of every timed frame (waiting for the GL).
  explicit BotRun(int level, std::function<void()> setUp = {}, std::function<void()> finish = {});
  ~BotRun();
  BotRun(const BotRun&) = delete;
  BotRun& operator=(const BotRun&) = delete;

  // One timed frame of play, then the bot's timed decision.
  void Frame();
  // The last attempt has ended (fail or win).
  bool ended() const;
  // A fresh attempt at the level.
  void Restart();
  // Layers broken in the attempts so far.
  int broken() const;

  std::chrono::steady_clock::duration frameTime{}, botTime{};
  long frames = 0;

 private:
  void Begin();

  int level_;
  std::function<void()> finish_;
  int restarts_ = 0;
  int broken_ = 0;
  Ref<AutoPlayer> bot_;
};
