#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The game scene's character models and its way out. Of `players`, one
// model per character index, only the one of the stored "Player1" is shown.
// OnExit leaves the game for the home menu so that the next game scene
// starts afresh: at the start gate, with a new tower and ball.
class GameManager : public ComponentOf<GameManager> {
 public:
  static constexpr int kHomeScene = 1;

  std::vector<Ref<GameObject>> players;
  // The stored "Player1" read when the component was created.
  int player = 0;

  GameManager();
  void Awake() override;
  void Start() override;
  void DeclareReferences(References& refs) override;

  void OnExit();
  // Leaves the game scene for another build scene as OnExit does: the next game scene builds a fresh
  // tower and ball and starts at the start gate.
  static void LeaveGameScene(int buildIndex);
};
