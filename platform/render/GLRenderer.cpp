/*
 * Draws a frame by running the enabled cameras in depth order: each one clears its area, collects
 * visible mesh parts and particles as items, and draws them in instanced batches, backdrop first,
 * then opaque, then blended. GPU copies of meshes, textures and shaders are cached by instance id,
 * refreshed when a version changes, and freed by a periodic sweep once their owner's life token
 * expires. A camera's backdrop can be kept as a picture and redrawn only when a hash of its look
 * changes. Construction, drawing and destruction all need the same GL context to be current.
 */
#include "platform/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/EdgeFilter.h"
#include "platform/render/FeatureEdges.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

// A linked shader variant with its uniform locations. An id of 0 means it cannot draw. A location
// stays -1 when the shader lacks that uniform, and GL ignores values set at -1, so callers need
// not check.
struct GLRenderer::Program {
  GLuint id = 0;
  GLint viewProj = -1, texture = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1, shininess = -1;
  std::weak_ptr<void> life;
};

// The GPU copy of a mesh. The version tells MeshFor when to upload again, and the life token tells
// Sweep when the mesh is gone.
struct GLRenderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  std::vector<std::pair<int, int>> ranges;  // first index and count per submesh
  std::weak_ptr<void> life;
  // There is no destructor, so this must run before the entry is erased; dropping the entry alone
  // would leak the GL objects.
  void Release() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

// The edges of a mesh, held in main memory only, so Sweep can erase an entry without releasing GL
// objects.
struct GLRenderer::EdgeCache {
  std::uint64_t version = 0;
  std::unique_ptr<FeatureEdges> edges;
  std::weak_ptr<void> life;
};

// A camera's backdrop as drawn the last time, with what it looked like then.
struct GLRenderer::Backdrop {
  GLuint fbo = 0, texture = 0;
  int width = 0, height = 0;
  std::uint64_t look = 0;
  // Kept apart from the buffers, because they can exist at the right size while holding no valid
  // picture, as after a takeover by another camera.
  bool drawn = false;
  std::weak_ptr<void> life;
  // GL ignores name 0 in these deletes, so this may run on a backdrop that has no buffers yet.
  // Width and height keep their old values, so a user must test fbo as well.
  void Release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    fbo = texture = 0;
    drawn = false;
  }
};

struct GLRenderer::GpuTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::weak_ptr<void> life;
};

// Per-instance data: model matrix, colour, specular colour (attributes 4..9).
struct GLRenderer::Instance {
  // The struct is copied to the GPU as raw bytes: 16 + 4 + 4 floats make 96 bytes, the stride
  // DrawItems uses. A change of layout must be matched by the attribute setup there and by the
  // shaders' inputs.
  float model[16];
  float color[4];
  float specular[4];
};

// One draw of one mesh part, or one particle. The pointers lead into the caches and the scene, so
// an item is good only for the camera pass that collected it. Depth is the distance along the view
// axis, used for sorting.
struct GLRenderer::Item {
  bool backdrop;
  const Mesh* source;  // for the edges of a backdrop, which are found only when it is drawn anew
  const Program* program;
  GpuMesh* mesh;
  int submesh;
  GLuint texture;
  float shininess;
  Shader::Blend blend;
  float depth;
  int order;
  Instance instance;
};

namespace {
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// Items drawn with one instanced call: the same program, picture, mesh part, shininess and blending.
template <class Item>
bool SameBatch(const Item& a, const Item& b) {
  return a.program == b.program && a.texture == b.texture && a.mesh == b.mesh && a.submesh == b.submesh &&
         a.shininess == b.shininess && a.blend == b.blend;
}
// An order of batches, so that sorting puts each batch's items side by side.
template <class Item>
bool BatchBefore(const Item& a, const Item& b) {
  // Must compare the same fields as SameBatch, or items of one batch could end up apart and cost
  // extra draw calls. Pointers are compared only to group items; the order itself has no meaning.
  // The program comes first so that DrawItems switches it as seldom as possible.
  if (a.program != b.program) return a.program < b.program;
  if (a.texture != b.texture) return a.texture < b.texture;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.submesh != b.submesh) return a.submesh < b.submesh;
  if (a.shininess != b.shininess) return a.shininess < b.shininess;
  return a.blend < b.blend;
}

// Attributes 0 to 3 hold the vertex position, normal, uv and colour, so the per-instance ones
// start here.
constexpr int kInstanceAttrib = 4;
// Program variants of one shader: TEXTURED when the material has a texture, TWO_SIDED for the blended pass.
constexpr int kTextured = 1, kTwoSided = 2, kVariants = 4;
constexpr long kSweepEveryFrames = 120;

// Takes the six clip planes from the rows of the view-projection matrix (GLM stores columns, hence
// m[column][row]). A point is inside when -w <= x <= w, and likewise for y and z, so r3 + r0 gives
// a value of at least 0 on the inner side of the left plane. The planes are not normalized;
// Outside needs only the sign.
void Frustum(const glm::mat4& m, glm::vec4 planes[6]) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes[0] = r3 + r0;
  planes[1] = r3 - r0;
  planes[2] = r3 + r1;
  planes[3] = r3 - r1;
  planes[4] = r3 + r2;
  planes[5] = r3 - r2;
}

bool Covers(const Rect& r, int width, int height) {
  return r.x <= 0 && r.y <= 0 && r.xMax() >= width && r.yMax() >= height;
}

// Tests the box corner that reaches furthest along each plane's normal. With normal (1,0,0) and w
// 1, a box at x = -3 with half-size 1 gives -3 + 1 + 1 = -1 and is out. A false result does not
// prove the box visible: one beside a corner of the frustum can pass all six planes, which costs a
// needless draw but loses nothing.
bool Outside(const glm::vec4 planes[6], const glm::vec3& c, const glm::vec3& e) {
  for (int i = 0; i < 6; ++i) {
    const glm::vec3 n(planes[i]);
    if (glm::dot(n, c) + planes[i].w + glm::dot(glm::abs(n), e) < 0) return true;
  }
  return false;
}

void Fill(float* out, const glm::vec4& c) { std::memcpy(out, glm::value_ptr(c), sizeof(float) * 4); }

// FNV-1a over the bytes of a value, to tell whether a backdrop still looks as it did.
template <class T>
void Mix(std::uint64_t& h, const T& value) {
  // Hashes raw bytes, so the type must have no padding, whose stray bytes could make equal values
  // differ. A pointer counts by its address, not by what it points to, which is why callers mix in
  // versions too.
  const auto* p = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// The transform's place relative to an ancestor, from the local values alone: a backdrop carried
// by the camera keeps the same chain however the camera moves, where world matrices would pick up
// rounding each frame. False when the ancestor is not above it.
bool MixChain(std::uint64_t& h, const Transform* t, const Transform* ancestor) {
  // When the ancestor is not found, the hash already holds the whole chain up to the root; the
  // caller then adds the camera-relative matrix to make up for the missing link.
  for (; t && t != ancestor; t = t->parent()) {
    Mix(h, t->localPosition());
    Mix(h, t->localRotation());
    Mix(h, t->localScale());
  }
  return t == ancestor;
}
}  // namespace

GLRenderer::GLRenderer(bool es) : es_(es), white_(std::make_shared<Texture2D>(1, 1, Colors::white)) {
  // Custom shaders of untextured materials sample this (the built-in ones skip it); nearest filtering keeps
  // that sample cheap on software GL.
  white_->SetFilterMode(Texture2D::FilterMode::Point);
  fallback_ = std::make_unique<Program>();
  std::string error;
  // Only the TEXTURED variant is built, and it stands in for every variant of a broken shader. A
  // material without a texture can still use it, since TextureFor gives the white texel for null.
  if (!Build(*Shader::Fallback(), kTextured, *fallback_, &error))
    Log::Error("the fallback shader does not build, so nothing will draw: " + error);
  quad_ = std::make_shared<Mesh>();
  // Corners run lower left, upper left, upper right, lower right, which is clockwise for a viewer
  // looking along +z. The normal points back at that viewer.
  quad_->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  quad_->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad_->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  quad_->SetTriangles({0, 1, 2, 0, 2, 3});
  glGenBuffers(1, &instanceBuffer_);
}

GLRenderer::~GLRenderer() {
  backdropFilter_.reset();
  for (auto& [id, b] : backdrops_) b->Release();
  // Entries of shaders that failed to build carry the fallback's id. They are skipped here so that
  // the id is deleted once, below.
  for (auto& [id, p] : programs_)
    if (p->id && p->id != fallback_->id) glDeleteProgram(p->id);
  if (fallback_->id) glDeleteProgram(fallback_->id);
  for (auto& [id, m] : meshes_) m->Release();
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t->id);
  glDeleteBuffers(1, &instanceBuffer_);
}

// Puts the version line and the variant's defines in front of both shader bodies; GLSL wants
// #version before anything else. On failure it returns false, leaves out untouched and hands over
// the log if the caller asked for one.
bool GLRenderer::Build(const Shader& shader, int variant, Program& out, std::string* error) {
  std::string header = es_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  if (variant & kTextured) header += "#define TEXTURED\n";
  if (variant & kTwoSided) header += "#define TWO_SIDED\n";
  std::string log;
  const GLuint prog = GlProgram::Link(header + shader.vertexBody(), header + shader.fragmentBody(), log);
  if (!prog) {
    if (error) *error = log;
    return false;
  }
  out.id = prog;
  out.viewProj = glGetUniformLocation(prog, "u_viewProj");
  out.texture = glGetUniformLocation(prog, "u_texture");
  out.lightDir = glGetUniformLocation(prog, "u_lightDir");
  out.lightColor = glGetUniformLocation(prog, "u_lightColor");
  out.ambient = glGetUniformLocation(prog, "u_ambient");
  out.cameraPos = glGetUniformLocation(prog, "u_cameraPos");
  out.shininess = glGetUniformLocation(prog, "u_shininess");
  return true;
}

const GLRenderer::Program* GLRenderer::ProgramFor(const Shader& shader, int variant) {
  // Each shader id owns four consecutive keys, one per variant: id 7 with both flags set gives 7 *
  // 4 + 3 = 31, and id 8 starts at 32.
  const std::uint64_t key = shader.GetInstanceID() * kVariants + variant;
  auto it = programs_.find(key);
  // An id of 0 is cached too, when the fallback itself did not build; callers get null and skip
  // the item.
  if (it != programs_.end()) return it->second->id ? it->second.get() : nullptr;
  auto p = std::make_unique<Program>();
  p->life = shader.LifeToken();
  std::string error;
  if (!Build(shader, variant, *p, &error)) {
    Log::Error("shader '" + shader.name() + "' does not build; its materials draw unlit. " + error);
    // A failed shader shares the fallback program; it is built once, not every frame.
    *p = *fallback_;
    // The copy above also replaced the life token with the fallback's empty one, which counts as
    // expired. Without this line the next sweep would drop the entry, and the broken shader would
    // be compiled and logged again.
    p->life = shader.LifeToken();
  }
  // Taken before the move empties p. The program lives on the heap, so items can hold this pointer
  // while more programs are added.
  const Program* raw = p.get();
  programs_[key] = std::move(p);
  return raw->id ? raw : nullptr;
}

GLRenderer::GpuMesh* GLRenderer::MeshFor(const Mesh& mesh) {
  auto& slot = meshes_[mesh.GetInstanceID()];
  // The usual case: the GPU copy is up to date and nothing is uploaded.
  if (slot && slot->version == mesh.version()) return slot.get();
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    slot->life = mesh.LifeToken();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    // The instance attributes advance once per instance rather than per vertex. Their pointers are
    // not set here, because they depend on where a batch starts in the instance buffer; DrawItems
    // sets them before each draw.
    for (int a = kInstanceAttrib; a < kInstanceAttrib + 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    // The vertex array remembers its element buffer, so this binding must happen while it is
    // bound. Later uploads and draws bind only the vertex array and get the index buffer with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBindVertexArray(0);
  }
  slot->version = mesh.version();

  const auto& pos = mesh.vertices();
  const std::size_t n = pos.size();
  std::vector<glm::vec3> computed;
  const std::vector<glm::vec3>* normals = &mesh.normals();
  if (normals->size() != n) {
    // A mesh without normals still shades: give it smooth ones for the GPU copy.
    Mesh copy(mesh);
    copy.RecalculateNormals();
    // The copy dies at the end of this block, so its normals are moved out to a vector that lasts
    // until the vertices are filled.
    computed = copy.normals();
    normals = &computed;
  }
  // Optional data is used only when there is one value per vertex; otherwise uv falls back to 0
  // and colour to white, which keeps the loop below from reading past a shorter list.
  const bool hasUV = mesh.uv().size() == n, hasColor = mesh.colors().size() == n;
  std::vector<Vertex> verts(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vertex& v = verts[i];
    std::memcpy(v.position, &pos[i], sizeof v.position);
    std::memcpy(v.normal, &(*normals)[i], sizeof v.normal);
    const glm::vec2 uv = hasUV ? mesh.uv()[i] : glm::vec2(0);
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    const Color c = hasColor ? mesh.colors()[i] : Colors::white;
    std::memcpy(v.color, &c, sizeof v.color);
  }
  std::vector<std::uint32_t> indices;
  slot->ranges.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& t = mesh.GetTriangles(s);
    // A range starts where the indices so far end: submeshes of 36 and 12 indices give (0, 36) and
    // (36, 12). All submeshes index the same vertices, so the indices need no offset.
    slot->ranges.emplace_back(static_cast<int>(indices.size()), static_cast<int>(t.size()));
    indices.insert(indices.end(), t.begin(), t.end());
  }
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(Vertex), verts.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return slot.get();
}

namespace {
// The smaller levels of a bound texture, each the 2 × 2 average of the one above (an odd last row or
// column folds into its neighbour). Made here rather than by glGenerateMipmap: on the software driver
// the first call compiles a blit pipeline for about 100 ms, which lands in the game's first frame.
void UploadMipLevels(int width, int height, const std::vector<std::uint8_t>& base) {
  std::vector<std::uint8_t> above, level;
  const std::uint8_t* source = base.data();
  int w = width, h = height;
  // Runs until both sides are 1, since a mipmapped texture is complete only with the full chain: 8
  // × 2 gives 4 × 1, 2 × 1 and 1 × 1.
  for (int mip = 1; w > 1 || h > 1; ++mip) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    level.assign(std::size_t(nw) * nh * 4, 0);
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x) {
        // The clamps keep the reads inside the picture once a side is down to 1: there 2 * 0 + 1 =
        // 1 becomes 0, and the same row or column is read twice.
        const std::size_t x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        const std::size_t r0 = std::size_t(std::min(2 * y, h - 1)) * w,
                          r1 = std::size_t(std::min(2 * y + 1, h - 1)) * w;
        // Adding 2 rounds the average to the nearest value instead of down: 10, 10, 11, 11 sum to
        // 42, and 44 / 4 gives 11. The sum is done in int, so four bytes cannot overflow it.
        for (std::size_t c = 0; c < 4; ++c)
          level[(std::size_t(y) * nw + x) * 4 + c] =
              std::uint8_t((source[(r0 + x0) * 4 + c] + source[(r0 + x1) * 4 + c] + source[(r1 + x0) * 4 + c] +
                            source[(r1 + x1) * 4 + c] + 2) /
                           4);
      }
    glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    // The level just made becomes the source of the next one, and the older buffer is reused for
    // writing. The source pointer must be set again after the swap, or it would point at the
    // buffer about to be overwritten.
    above.swap(level);
    source = above.data();
    w = nw;
    h = nh;
  }
}
}  // namespace

const FeatureEdges& GLRenderer::EdgesFor(const Mesh& mesh) {
  auto& slot = edges_[mesh.GetInstanceID()];
  if (!slot) {
    slot = std::make_unique<EdgeCache>();
    slot->life = mesh.LifeToken();
  }
  // Finding edges walks the whole mesh, so it is redone only when the mesh's version moves on. The
  // returned reference holds until then or until Sweep drops the entry.
  if (!slot->edges || slot->version != mesh.version()) {
    slot->edges = std::make_unique<FeatureEdges>(mesh);
    slot->version = mesh.version();
  }
  return *slot->edges;
}

GLuint GLRenderer::TextureFor(const Texture2D* texture) {
  // A missing texture becomes a white one, so each item has a real texture name to bind and to
  // sort by.
  if (!texture) texture = white_.get();
  auto& slot = textures_[texture->GetInstanceID()];
  if (slot && slot->version == texture->version()) return slot->id;
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    slot->life = texture->LifeToken();
    glGenTextures(1, &slot->id);
  }
  slot->version = texture->version();
  glBindTexture(GL_TEXTURE_2D, slot->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  const bool point = texture->filterMode() == Texture2D::FilterMode::Point;
  // Nearest filtering reads only level 0, so the smaller levels would be wasted work; the
  // mipmapped filter below needs them all.
  if (!point) UploadMipLevels(texture->width(), texture->height(), texture->pixels());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture->wrapMode() == Texture2D::WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return slot->id;
}

// Frees the cached copies whose owner is gone, told by the expired life token. It runs at the
// start of a frame, before items are collected, so no item can point at an entry erased here.
void GLRenderer::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second->life.expired()) {
      it->second->Release();
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->life.expired()) {
      glDeleteTextures(1, &it->second->id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(edges_, [](const auto& e) { return e.second->life.expired(); });
  std::erase_if(backdrops_, [](const auto& b) {
    if (!b.second->life.expired()) return false;
    b.second->Release();
    return true;
  });
  for (auto it = programs_.begin(); it != programs_.end();) {
    if (it->second->life.expired()) {
      // The fallback's program belongs to fallback_ and may be shared by several entries, so only
      // the entry goes.
      if (it->second->id != fallback_->id) glDeleteProgram(it->second->id);
      it = programs_.erase(it);
    } else {
      ++it;
    }
  }
}

void GLRenderer::DrawFrame(int width, int height) {
  stats_ = Stats{};
  // Cleared once per frame, not per camera: the edges of all cameras gather in one list, in pixels
  // of the whole picture.
  edgePoints_.clear();
  edgeLines_.clear();
  if (++frame_ % kSweepEveryFrames == 0) Sweep();
  // A copy, because sorting the registry itself would change the enabling order that Camera::main
  // relies on. The sort is stable, so cameras of equal depth draw in enabling order.
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  // glClear obeys both the scissor box and the depth mask, so each must be reset before the clear
  // below; a leftover setting would leave old pixels or old depth behind.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  // One full clear per frame: a multisampled clear is a large share of a software GL's frame.
  const bool firstCoversAll = !cameras.empty() && cameras[0]->clearFlags() == Camera::ClearFlags::SolidColor &&
                              Covers(cameras[0]->pixelRect(), width, height);
  // When the first camera does not fill the picture, black shows wherever no camera draws.
  const Color bg = firstCoversAll ? cameras[0]->backgroundColor() : Colors::black;
  glClearColor(bg.r, bg.g, bg.b, 1);
  // A kept backdrop is copied over the whole view, so the colour needs no clear first.
  const bool backdropFirst = firstCoversAll && keepBackdrops_ && cameras[0]->backdrop();
  glClear(backdropFirst ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (std::size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], width, height, i == 0 && firstCoversAll);
}

void GLRenderer::CollectItems(const Camera& camera, const glm::mat4& viewProj, const glm::vec4& viewport,
                              const Transform* backdrop) {
  items_.clear();
  // The standard start value of 64-bit FNV-1a, set again for each camera so that the hash covers
  // only this camera's backdrop.
  backdropLook_ = 14695981039346656037ull;
  glm::vec4 planes[6];
  Frustum(viewProj, planes);
  const glm::mat4 view = camera.worldToCameraMatrix();
  // The third row of the view matrix. Its dot product with a point, plus viewZ0, is the point's
  // distance along the view axis, without a full matrix multiplication per item.
  const glm::vec3 viewZ(view[0][2], view[1][2], view[2][2]);
  const float viewZ0 = view[3][2];

  for (Renderer* r : Renderer::enabledRenderers()) {
    const Mesh* mesh = r->renderMesh();
    if (!mesh || mesh->vertexCount() == 0 || r->sharedMaterials().empty()) continue;
    const glm::mat4 model = r->renderMatrix();
    const Bounds world = mesh->bounds().Transformed(model);
    // Culling comes before MeshFor, so a mesh out of sight is not uploaded. A culled backdrop
    // renderer also stays out of the hash, so the kept picture is redrawn when one comes into view
    // or leaves it.
    if (Outside(planes, world.center, world.extents)) {
      ++stats_.culled;
      continue;
    }
    GpuMesh* gpu = MeshFor(*mesh);
    const Color tint = r->tint();
    const Texture2D* override = r->textureOverride();
    const auto& mats = r->sharedMaterials();
    bool inBackdrop = false;
    // Climbs from the renderer's own transform towards the root, so the backdrop object itself
    // counts as well as everything below it. With no backdrop the loop does not start.
    for (const Transform* t = r->transform(); backdrop && t && !inBackdrop; t = t->parent()) inBackdrop = t == backdrop;
    if (inBackdrop) {
      Mix(backdropLook_, r->GetInstanceID());
      Mix(backdropLook_, mesh->GetInstanceID());
      Mix(backdropLook_, mesh->version());
      Mix(backdropLook_, r->sortingOrder());
      // A renderer that does not hang under the camera is hashed by its place in view space, so
      // any movement of the camera relative to it redraws the backdrop.
      if (!MixChain(backdropLook_, r->transform(), camera.transform())) Mix(backdropLook_, view * model);
    }
    // Blended pieces have soft edges of their own; an opaque one shows its outline. A kept
    // backdrop was drawn multisampled.
    if (collectEdges_ && !inBackdrop &&
        std::any_of(mats.begin(), mats.end(), [](const auto& m) { return m && m->blend() == Shader::Blend::Opaque; }))
      EdgesFor(*mesh).AppendVisible(viewProj * model, viewport, edgePoints_, edgeLines_);
    for (std::size_t i = 0; i < mats.size(); ++i) {
      const Material* m = mats[i].get();
      if (!m) continue;
      const Texture2D* texture = override ? override : m->mainTexture().get();
      // Yields 0 to 3: an opaque material with a texture gives 1, a blended one without gives 2, a
      // blended one with a texture 3.
      const int variant = (texture ? kTextured : 0) | (m->blend() == Shader::Blend::Opaque ? 0 : kTwoSided);
      const Program* prog = ProgramFor(*m->shader(), variant);
      if (!prog) continue;
      Item it;
      it.backdrop = inBackdrop;
      it.source = mesh;
      it.program = prog;
      it.mesh = gpu;
      // Material i draws submesh i, and surplus materials draw the last submesh again: with 2
      // submeshes, the third material gives min(2, 1) = 1. This also keeps the index inside the
      // mesh's ranges in DrawItems.
      it.submesh = std::min<int>(static_cast<int>(i), mesh->subMeshCount() - 1);
      it.texture = TextureFor(texture);
      it.shininess = m->shininessExponent();
      it.blend = m->blend();
      it.depth = glm::dot(viewZ, world.center) + viewZ0;
      it.order = r->sortingOrder();
      std::memcpy(it.instance.model, glm::value_ptr(model), sizeof it.instance.model);
      Fill(it.instance.color, m->color() * tint);
      Fill(it.instance.specular, m->specColor());
      if (inBackdrop) {
        Mix(backdropLook_, it.instance.color);
        Mix(backdropLook_, it.instance.specular);
        // The program counts by address, so a change of shader or of variant redraws the backdrop.
        Mix(backdropLook_, it.program);
        Mix(backdropLook_, it.submesh);
        Mix(backdropLook_, it.shininess);
        Mix(backdropLook_, it.blend);
        // The address tells one texture from another, and the version below catches new pixels in
        // the same one.
        Mix(backdropLook_, texture);
        if (texture) Mix(backdropLook_, texture->version());
      }
      items_.push_back(it);
    }
  }

  // Particles: each is an instance of the unit quad turned to face the camera.
  const glm::mat3 camRot = glm::mat3_cast(camera.transform()->rotation());
  GpuMesh* quad = nullptr;
  for (ParticleSystem* ps : ParticleSystem::enabledSystems()) {
    if (ps->particles().empty() || !ps->material()) continue;
    const Material& m = *ps->material();
    const Program* prog = ProgramFor(*m.shader(), (m.mainTexture() ? kTextured : 0) | kTwoSided);
    if (!prog) continue;
    // Fetched at the first system that has something to draw, so a scene without particles does
    // not upload the quad.
    if (!quad) quad = MeshFor(*quad_);
    const GLuint tex = TextureFor(m.mainTexture().get());
    for (const auto& p : ps->particles()) {
      const glm::vec3 pos = ps->WorldPosition(p);
      const float size = ps->CurrentSize(p);
      // The quad's corners lie 0.707 of its size from the centre, so a box with half-size equal to
      // the full size holds it however the camera is turned.
      if (Outside(planes, pos, glm::vec3(size))) continue;
      Item it;
      it.backdrop = false;
      it.source = nullptr;
      it.program = prog;
      it.mesh = quad;
      it.submesh = 0;
      it.texture = tex;
      it.shininess = 1;
      // Particles belong to the blended pass and use its two-sided program, so an opaque material
      // is blended by alpha here.
      it.blend = m.blend() == Shader::Blend::Opaque ? Shader::Blend::Alpha : m.blend();
      it.depth = glm::dot(viewZ, pos) + viewZ0;
      it.order = 0;
      // The columns are the camera's right and up, scaled by the particle's size, then its forward
      // and the position. The quad is flat in z, so the third column needs no scale; it only turns
      // the normal back towards the camera.
      const glm::mat4 model(glm::vec4(camRot[0] * size, 0), glm::vec4(camRot[1] * size, 0), glm::vec4(camRot[2], 0),
                            glm::vec4(pos, 1));
      std::memcpy(it.instance.model, glm::value_ptr(model), sizeof it.instance.model);
      Fill(it.instance.color, ps->CurrentColor(p) * m.color());
      Fill(it.instance.specular, Colors::black);
      items_.push_back(it);
    }
  }
}

void GLRenderer::DrawCamera(const Camera& camera, int width, int height, bool cleared) {
  const Rect r = camera.pixelRect();
  // A shaken view can start left of or below the picture. floor takes -0.5 to -1 where a plain
  // cast would give 0, so the view moves evenly across the edge.
  const int vx = static_cast<int>(std::floor(r.x)), vy = static_cast<int>(std::floor(r.y));
  const int vw = std::max(1, static_cast<int>(std::lround(r.width))),
            vh = std::max(1, static_cast<int>(std::lround(r.height)));
  const GameObject* backdrop = camera.backdrop();
  // A backdrop is kept only over a camera's own solid background, in a picture the frame can copy in.
  const bool keep = keepBackdrops_ && backdrop && camera.clearFlags() == Camera::ClearFlags::SolidColor;
  glViewport(vx, vy, vw, vh);
  // Clearing only the camera's own area lets cameras share the picture.
  const int sx = std::clamp(vx, 0, width), sy = std::clamp(vy, 0, height);
  glEnable(GL_SCISSOR_TEST);
  // The box is cut to the picture corner by corner: a view at -10, 650 wide, on 640 pixels gives x
  // 0 and width 640. A view wholly outside gives width 0 rather than a negative one, which GL
  // rejects.
  glScissor(sx, sy, std::clamp(vx + vw, 0, width) - sx, std::clamp(vy + vh, 0, height) - sy);
  if (cleared) {
    // The frame clear already did this camera's part.
  } else if (camera.clearFlags() == Camera::ClearFlags::SolidColor) {
    const Color bg = camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(keep ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags() == Camera::ClearFlags::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The scissor was only for the clear. Left on, it would also cut the off-screen clear and the
  // copies in DrawBackdrop.
  glDisable(GL_SCISSOR_TEST);

  const glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const glm::vec3 eye = camera.transform()->position();
  CollectItems(camera, viewProj, glm::vec4(vx, vy, vw, vh), backdrop ? backdrop->transform() : nullptr);
  // The list holds the whole frame's edges, so this is the total up to and including this camera,
  // not its own share.
  stats_.edges = static_cast<int>(edgeLines_.size() / 2);
  if (keep) {
    // The kept picture is copied in as colour only. The depth buffer stays as cleared, so the
    // items drawn next cover the backdrop whatever their distance.
    DrawBackdrop(camera, viewProj, eye, glm::ivec4(vx, vy, vw, vh));
    // Redrawing the backdrop sets the viewport to the off-screen picture, so the camera's own has
    // to be put back.
    glViewport(vx, vy, vw, vh);
  } else {
    DrawSorted(true, viewProj, eye);
  }
  DrawSorted(false, viewProj, eye);
}

void GLRenderer::DrawSorted(bool backdrop, const glm::mat4& viewProj, const glm::vec3& eye) {
  // Both lists hold pointers into items_, which must not grow or be cleared until they are drawn.
  // They are filled anew on each call, once for the backdrop and once for the rest.
  opaque_.clear();
  transparent_.clear();
  for (Item& it : items_)
    if (it.backdrop == backdrop) (it.blend == Shader::Blend::Opaque ? opaque_ : transparent_).push_back(&it);
  if (opaque_.empty() && transparent_.empty()) return;

  std::sort(opaque_.begin(), opaque_.end(), [](const Item* a, const Item* b) {
    if (!SameBatch(*a, *b)) return BatchBefore(*a, *b);
    // Near to far inside a batch helps early depth rejection.
    return a->depth < b->depth;
  });
  // Blending over what is already there needs far items first. The sorting order outranks
  // distance, and the stable sort keeps the collecting order on ties, so equal items do not
  // flicker from frame to frame.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item* a, const Item* b) {
    if (a->order != b->order) return a->order < b->order;
    return a->depth > b->depth;
  });
  // Additive blending adds up in any order, so inside a run of additive items that nothing else
  // comes between, the items are grouped into batches: the glows and sparks of a break, drawn far
  // to near one by one, otherwise cost a draw call each.
  for (auto run = transparent_.begin(); run != transparent_.end();) {
    const auto additive = [&](const Item* it) {
      return it->blend == Shader::Blend::Additive && it->order == (*run)->order;
    };
    if (!additive(*run)) {
      ++run;
      continue;
    }
    // For additive a, additive b, alpha c, additive d of the same order, the runs are a-b and d.
    // Moving d across c would change the picture, since c covers part of what lies behind it.
    auto end = std::find_if_not(run, transparent_.end(), additive);
    std::stable_sort(run, end, [](const Item* a, const Item* b) { return BatchBefore(*a, *b); });
    run = end;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise as seen, as in the left-handed engines this one follows.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(opaque_, false, viewProj, eye);
  // Blended items show both sides. They are still tested against the opaque depth but write none,
  // so one blended item cannot hide another behind it.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawItems(transparent_, true, viewProj, eye);
  // Depth writes are switched back on because a later depth clear would otherwise have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GLRenderer::DrawBackdrop(const Camera& camera, const glm::mat4& viewProj, const glm::vec3& eye,
                              const glm::ivec4& viewport) {
  auto& slot = backdrops_[camera.GetInstanceID()];
  if (!slot) {
    // A reloaded scene's new camera takes over the picture of the camera that went with the old one.
    for (auto it = backdrops_.begin(); it != backdrops_.end(); ++it)
      if (it->second && it->second->life.expired()) {
        // The entry just added for this camera is still empty, which is why the loop tests the
        // pointer first. Taking over the buffers spares making new ones when the size matches.
        slot = std::move(it->second);
        backdrops_.erase(it);
        break;
      }
    if (!slot) slot = std::make_unique<Backdrop>();
    slot->life = camera.LifeToken();
    // The buffers may come from another camera, so their picture must not be shown for this one.
    slot->drawn = false;
  }
  Backdrop& b = *slot;
  // The view matrix moves with the camera; only the projection, the light and the items count. The
  // projection counts without its aspect: a camera shake jitters the viewport's edges by a few
  // pixels every frame, and the kept picture is stretched over that (below) rather than drawn anew.
  std::uint64_t look = backdropLook_;
  Mix(look, camera.orthographic());
  Mix(look, camera.orthographic() ? camera.orthographicSize() : camera.fieldOfView());
  Mix(look, camera.nearClipPlane());
  Mix(look, camera.farClipPlane());
  Mix(look, camera.backgroundColor());
  Mix(look, RenderSettings::ambientLight());
  if (const Light* light = Light::main()) {
    Mix(look, light->direction());
    Mix(look, light->color());
    Mix(look, light->intensity());
  }

  GLint target = 0;
  // The frame may be drawn into a framebuffer other than the default one, so the current target is
  // remembered and bound again after the off-screen work.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const int w = viewport.z, h = viewport.w;
  // Within a thirty-second of its size the kept picture stretches to the viewport unseen.
  const bool fits = b.fbo && std::abs(b.width - w) * 32 <= b.width && std::abs(b.height - h) * 32 <= b.height;
  // The size test works in whole numbers: a kept width of 1280 accepts a viewport up to 40 pixels
  // off (40 * 32 = 1280), while 41 gives 1312 and forces a redraw.
  if (!b.drawn || b.look != look || !fits) {
    // Whatever the reason for the redraw, the picture is made at the viewport's exact size, so it
    // starts out unstretched.
    if (b.width != w || b.height != h || !b.fbo) {
      // Also clears drawn, so if the new buffers turn out incomplete, the next call tries again
      // instead of showing an empty picture.
      b.Release();
      glGenTextures(1, &b.texture);
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindTexture(GL_TEXTURE_2D, 0);
      glGenFramebuffers(1, &b.fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
      b.width = w;
      b.height = h;
    }
    // Drawn rarely, with buffers that live only for the drawing: a depth buffer, and the
    // unsmoothed picture the edge filter reads while it smooths the kept one.
    GLuint depth = 0, rawFbo = 0, raw = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
      // The picture has its own origin at 0, 0 wherever the camera's view lies on screen; the
      // edges below are projected into the same rectangle.
      glViewport(0, 0, w, h);
      const Color bg = camera.backgroundColor();
      glClearColor(bg.r, bg.g, bg.b, 1);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      DrawSorted(true, viewProj, eye);
      std::vector<glm::vec3> points;
      std::vector<std::uint32_t> lines;
      // The edges cover the whole mesh, so they are added for submesh 0 alone; adding them for
      // each part would draw the lines several times.
      for (const Item& it : items_)
        if (it.backdrop && it.blend == Shader::Blend::Opaque && it.submesh == 0)
          EdgesFor(*it.source)
              .AppendVisible(viewProj * glm::make_mat4(it.instance.model), glm::vec4(0, 0, w, h), points, lines);
      if (!backdropFilter_) backdropFilter_ = std::make_unique<EdgeFilter>();
      if (!lines.empty() && backdropFilter_->ok()) {
        // GL does not allow reading a texture while drawing into it, so the picture is first
        // copied to a second texture. The filter reads that copy and writes the smoothed pixels
        // into the kept one.
        glGenTextures(1, &raw);
        glBindTexture(GL_TEXTURE_2D, raw);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &rawFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, rawFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, raw, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rawFbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
        // The depth buffer must still be attached here, since the filter tests its lines against
        // the scene's depth.
        backdropFilter_->Apply(raw, w, h, points, lines);
      }
      // Recorded only after a complete drawing, so that a failed one is not taken for a valid
      // picture.
      b.look = look;
      b.drawn = true;
      ++stats_.backdropsDrawn;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    // The depth buffer is detached before it is deleted, so the kept framebuffer holds nothing but
    // its colour texture. The other two names may still be 0 when no smoothing was done, and GL
    // ignores that.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &rawFbo);
    glDeleteTextures(1, &raw);
    if (!complete) {
      // Without a picture to keep, the backdrop is drawn with the rest, as any other camera's.
      Log::WarningOnce("backdrop-buffers", "no buffers to keep a backdrop in; it is drawn every frame");
      glViewport(viewport.x, viewport.y, w, h);
      DrawSorted(true, viewProj, eye);
      return;
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, b.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
  // At equal size, nearest filtering copies pixel for pixel. Otherwise the picture is stretched to
  // the viewport, and linear filtering avoids doubled or missing rows.
  const bool same = b.width == w && b.height == h;
  glBlitFramebuffer(0, 0, b.width, b.height, viewport.x, viewport.y, viewport.x + w, viewport.y + h,
                    GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Expects a list in which the items of a batch stand side by side, as DrawSorted leaves it. All
// instances are uploaded in one go, then each run of matching items is drawn with a single
// instanced call that starts at its place in the buffer.
void GLRenderer::DrawItems(std::vector<Item*>& list, bool transparent, const glm::mat4& viewProj,
                           const glm::vec3& eye) {
  if (list.empty()) return;
  staging_.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) staging_[i] = list[i]->instance;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = staging_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    // At least doubles when it grows, so a slowly rising count does not reallocate every frame:
    // from 100 instances (9600 bytes), a need for 110 (10560) gives 19200.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());

  const Light* light = Light::main();
  const glm::vec3 lightDir = light ? light->direction() : glm::vec3(0, -1, 0);
  // Without a light the colour is 0, so the direction chosen above has no effect and only the
  // ambient light remains.
  const glm::vec3 lightColor = light ? glm::vec3(light->color()) * light->intensity() : glm::vec3(0);
  const glm::vec3 ambient(RenderSettings::ambientLight());

  const Program* bound = nullptr;
  Shader::Blend blend = Shader::Blend::Opaque;
  bool blendSet = false;
  glActiveTexture(GL_TEXTURE0);
  std::size_t i = 0;
  while (i < list.size()) {
    const Item& first = *list[i];
    std::size_t j = i + 1;
    while (j < list.size() && SameBatch(*list[j], first)) ++j;
    // Uniform values stay with the program, so they are set once per switch. The tracking starts
    // anew with each call, because the matrix and the eye can differ between calls.
    if (first.program != bound) {
      bound = first.program;
      glUseProgram(bound->id);
      glUniformMatrix4fv(bound->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform1i(bound->texture, 0);
      glUniform3fv(bound->lightDir, 1, glm::value_ptr(lightDir));
      glUniform3fv(bound->lightColor, 1, glm::value_ptr(lightColor));
      glUniform3fv(bound->ambient, 1, glm::value_ptr(ambient));
      glUniform3fv(bound->cameraPos, 1, glm::value_ptr(eye));
    }
    // Outside the test above, because batches that share a program can differ in shininess.
    glUniform1f(bound->shininess, first.shininess);
    // blendSet makes the first blended batch set its function in any case, since the one GL holds
    // at this point is unknown.
    if (transparent && (!blendSet || blend != first.blend)) {
      blend = first.blend;
      blendSet = true;
      // Destination alpha stays opaque so screenshots never come out see-through.
      if (blend == Shader::Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    glBindTexture(GL_TEXTURE_2D, first.texture);
    glBindVertexArray(first.mesh->vao);
    // An attribute pointer takes the buffer bound at that moment, so the instance buffer has to be
    // bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Moving the pointers to the batch's first instance stands in for a base-instance draw, which
    // OpenGL ES 3.0 lacks: a batch that starts at item 10 reads from byte 960.
    const std::size_t base = i * sizeof(Instance);
    // A matrix takes four attributes, one per column, each 16 bytes after the last.
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            (void*)(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          (void*)(base + offsetof(Instance, color)));
    glVertexAttribPointer(kInstanceAttrib + 5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          (void*)(base + offsetof(Instance, specular)));
    const auto [firstIndex, count] = first.mesh->ranges[first.submesh];
    // An empty submesh draws nothing and is left out of the statistics.
    if (count > 0) {
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                              (void*)(std::size_t(firstIndex) * sizeof(std::uint32_t)), static_cast<GLsizei>(j - i));
      ++stats_.drawCalls;
      stats_.instances += static_cast<int>(j - i);
    }
    i = j;
  }
  glBindVertexArray(0);
}
