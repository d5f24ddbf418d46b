#pragma once
#include <string>
#include <string_view>
#include <vector>

// The check a scene gets once it is built and woken: every component's
// declared references (Component::DeclareReferences) are held against what
// the scene set. A required reference left empty, a child contract that does
// not hold, a binding or event whose operation nobody has: each is a wiring
// fault of the content, logged as an error; the game goes on.
class SceneCheck final {
 public:
  // One broken promise: where it sits and what is wrong.
  struct Finding {
    std::string scene;      // scene name ("DontDestroyOnLoad" for kept objects)
    std::string object;     // path of the object from its root, "Canvas/Box/Close"
    std::string component;  // class name
    std::string field;      // field, contract or binding
    std::string problem;
    // One line naming all of it.
    std::string Describe() const;
  };

  // Findings of every component of the live objects: the loaded scene (named sceneName) and the kept ones.
  static std::vector<Finding> Run(std::string_view sceneName);
  // Logs each finding as an error, once per process.
  static void Report(const std::vector<Finding>& findings);
};
