#pragma once
#include <glm/glm.hpp>

class RectTransform;
class Transform;

// The ad screens lay themselves out in code, as a network's SDK draws its own views.
namespace AdLayout {
// A new UI object under parent, anchored and sized in the canvas's reference units.
RectTransform* Place(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                     glm::vec2 size);
}  // namespace AdLayout
