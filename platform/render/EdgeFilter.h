#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

// A post-process pass that smooths the stair-steps of polygon edges in a
// finished picture, with the edges themselves as its guide (geometric
// post-process anti-aliasing): each edge the renderer found (FeatureEdges)
// is drawn as a line over the picture, and every pixel the line crosses takes
// in the colour of its neighbour across the edge in proportion to how much of
// the pixel lies over there, one bilinear read per pixel. Lines are depth
// tested against the scene, so an edge hidden behind something changes
// nothing. It costs a few percent of a frame where 4× multisampling costs
// four samples of depth and colour for every pixel, and unlike a filter that
// hunts for edges by contrast it needs no pass over the whole picture, which
// on a software GL costs as much as the scene.
class EdgeFilter final {
 public:
  // Builds the program on the current context; ok() is false (logged) when it does not build.
  EdgeFilter();
  ~EdgeFilter();
  EdgeFilter(const EdgeFilter&) = delete;
  EdgeFilter& operator=(const EdgeFilter&) = delete;

  bool ok() const { return program_ != 0; }
  // Smooths the edges of the picture in the texture (width × height) into the bound framebuffer
  // of the same size, whose depth buffer is the scene's. An edge is two indices into points:
  // framebuffer pixels x, y from the lower left and window depth 0..1.
  void Apply(unsigned texture, int width, int height, const std::vector<glm::vec3>& points,
             const std::vector<std::uint32_t>& lines);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int texelLoc_ = -1, screenLoc_ = -1;
};
