#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One loadable scene: its build index (-1 for named extra scenes) and name.
struct Scene {
  int buildIndex = -1;
  std::string name;
  int handle = 0;
};

// The build list of scenes and loading by index or name. A load requested
// during a frame happens at the end of that frame: the active scene's objects
// are destroyed (persistent ones survive), the builder creates the new one.
class SceneManager final {
 public:
  using Builder = std::function<void()>;

  // Sets scene index i of the build list (0 … n-1).
  static void SetBuildScene(int index, std::string name, Builder builder);
  // Adds a scene outside the build list, reachable by name only.
  static void AddNamedScene(std::string name, Builder builder);
  static int sceneCountInBuildSettings();
  // Build index of a scene name, -1 when unknown.
  static int BuildIndexOf(std::string_view name);
  // True when the name is a build scene or a named extra scene.
  static bool HasScene(std::string_view name);

  // Queues a load; false (logged) when there is no such scene.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(std::string_view name);
  // Loads at once (start-up and tests); false when unknown.
  static bool LoadSceneNow(std::string_view name);
  // Engine: performs a queued load; true when one happened.
  static bool FlushPendingLoad();
  // True when a load is queued for the end of this frame.
  static bool loadPending();

  static const Scene& GetActiveScene();
  // Called after each load with the new scene.
  static void AddSceneLoadedListener(std::function<void(const Scene&)> listener);
  // Called just before the active scene's objects are destroyed.
  static void AddSceneUnloadingListener(std::function<void(const Scene&)> listener);
  // Forgets scenes, listeners and the pending load (tests).
  static void Reset();
};
