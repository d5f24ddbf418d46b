#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Shader.h"

class Camera;
class EdgeFilter;
class FeatureEdges;
class Mesh;
class Texture2D;
class Transform;

// Draws the scene with OpenGL ES 3.0-level calls into the bound framebuffer:
// every enabled camera in depth order; opaque pieces sorted by program,
// texture and mesh and drawn as instanced batches; transparent pieces,
// sprites and particles back to front. GPU copies of meshes, textures and
// programs are made on first use, refreshed when their version moves and
// freed once their owner is gone. A camera's backdrop (Camera::backdrop) is
// drawn first and, on request, kept as a picture that is copied in while
// nothing in it changes. On request it also lists, for the edge filter, the
// edges of the opaque meshes it drew that can show a stair-step. Needs a current context for its whole
// life.
class GLRenderer final {
 public:
  // Counts of the last frame.
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int edges = 0;
    // Backdrop pictures drawn anew this frame (0 while the kept ones hold).
    int backdropsDrawn = 0;
  };

  // es: the context is OpenGL ES (else desktop GL 3.3 core).
  explicit GLRenderer(bool es);
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // Draws every camera's view into the bound framebuffer of that size.
  void DrawFrame(int width, int height);
  const Stats& stats() const { return stats_; }
  // Whether backdrops are kept between frames; the target drawn into must not be multisampled.
  void SetKeepBackdrops(bool on) { keepBackdrops_ = on; }
  // Whether DrawFrame lists the visible edges (only the edge filter needs them).
  void SetCollectEdges(bool on) { collectEdges_ = on; }
  // Edges of the last frame: their ends (framebuffer pixels from the lower left, window depth)
  // and two indices into them per edge.
  const std::vector<glm::vec3>& edgePoints() const { return edgePoints_; }
  const std::vector<std::uint32_t>& edgeLines() const { return edgeLines_; }

 private:
  struct Program;
  struct GpuMesh;
  struct GpuTexture;
  struct Instance;
  struct Item;
  struct EdgeCache;
  struct Backdrop;

  const Program* ProgramFor(const Shader& shader, int variant);
  bool Build(const Shader& shader, int variant, Program& out, std::string* error);
  GpuMesh* MeshFor(const Mesh& mesh);
  const FeatureEdges& EdgesFor(const Mesh& mesh);
  unsigned TextureFor(const Texture2D* texture);
  void DrawCamera(const Camera& camera, int width, int height, bool cleared);
  void CollectItems(const Camera& camera, const glm::mat4& viewProj, const glm::vec4& viewport,
                    const Transform* backdrop);
  void DrawSorted(bool backdrop, const glm::mat4& viewProj, const glm::vec3& eye);
  void DrawItems(std::vector<Item*>& list, bool transparent, const glm::mat4& viewProj, const glm::vec3& eye);
  void DrawBackdrop(const Camera& camera, const glm::mat4& viewProj, const glm::vec3& eye, const glm::ivec4& viewport);
  void Sweep();

  bool es_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Program>> programs_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<std::uint64_t, std::unique_ptr<EdgeCache>> edges_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Backdrop>> backdrops_;
  std::unique_ptr<EdgeFilter> backdropFilter_;
  std::unique_ptr<Program> fallback_;
  std::shared_ptr<Texture2D> white_;
  std::shared_ptr<Mesh> quad_;
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<Item> items_;
  std::vector<Item*> opaque_, transparent_;
  std::vector<Instance> staging_;
  std::vector<glm::vec3> edgePoints_;
  std::vector<std::uint32_t> edgeLines_;
  bool collectEdges_ = false, keepBackdrops_ = false;
  // What the backdrop items of the camera being drawn look like (hashed while collecting them).
  std::uint64_t backdropLook_ = 0;
  long frame_ = 0;
  Stats stats_;
};
