/*
 * Emits, moves and ages particles on the CPU. Update passes the frame time to Step, while Simulate
 * feeds it short slices; Step moves the particles and removes expired ones, then emits new ones
 * through EmitOne. Three flags steer this: emitting_ allows bursts and the steady rate, paused_
 * holds back Update, and playing_ stays set while a stopped system's last particles fade. A static
 * list holds the enabled systems.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> all;
  return all;
}

constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem()
    : material_(std::make_shared<Material>(Shader::Find("Particles/Additive"))),
      rng_(static_cast<unsigned>(GetInstanceID())) {
  material_->SetMainTexture(DefaultTexture());
}

// Copies the settings and shares the material, but takes over neither live particles nor playback
// state; the generator is seeded from the copy's own ID.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf<ParticleSystem>(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      material_(other.material_),
      rng_(static_cast<unsigned>(GetInstanceID())) {}

ParticleSystem::~ParticleSystem() { OnDisable(); }

std::shared_ptr<Texture2D> ParticleSystem::DefaultTexture() {
  static const std::shared_ptr<Texture2D> soft = [] {
    constexpr int n = 64;
    auto t = std::make_shared<Texture2D>(n, n, Colors::white);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        // Without the limit of 1 the falloff would rise again beyond the circle, to about 0.88 in
        // the corner pixels; with it they get alpha 0. Halfway out, alpha is 0.75 * 0.75 = 0.5625.
        const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        // A smooth falloff: bright core, no hard rim.
        const float a = (1 - r * r) * (1 - r * r);
        t->SetPixel(x, y, Color(1, 1, 1, a));
      }
    t->SetWrapMode(Texture2D::WrapMode::Clamp);
    t->SetName("Default-Particle");
    t->Apply();
    return t;
  }();
  return soft;
}

void ParticleSystem::SetMaterial(std::shared_ptr<Material> m) {
  // Null is ignored, so the system keeps the material it has.
  if (m) material_ = std::move(m);
}

// At Start rather than Awake: settings made right after AddComponent still count.
void ParticleSystem::Start() {
  // Starts only this system, and leaves one that game code has already started alone.
  if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnEnable() {
  auto& all = Registry();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void ParticleSystem::OnDisable() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Registry(); }

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
  // Without a game object there is no hierarchy to walk, so the call affects this system alone.
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // Only a system that is not playing starts its clock over; a paused one resumes where it was.
    if (!p.playing_) {
      p.time_ = 0;
      p.emitDebt_ = 0;
    }
    p.playing_ = true;
    p.emitting_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    p.emitting_ = false;
    p.paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p.particles_.clear();
    // With particles still alive playing_ stays set, and Step clears it when the last one expires.
    if (p.particles_.empty()) p.playing_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

float ParticleSystem::Uniform(float lo, float hi) {
  // Maps the generator's whole range onto lo..hi: a draw a quarter of the way up gives -0.5 for
  // Uniform(-1, 1).
  return lo + (hi - lo) * (static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min()));
}

void ParticleSystem::EmitOne() {
  // At the limit new particles are dropped rather than replacing old ones; a negative limit counts
  // as 0.
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  glm::vec3 dir(0, 0, 1), pos(0);
  if (shape.shapeType == ShapeType::Cone) {
    // The square root evens out the spread, as a plain random angle would crowd the axis. The cone
    // opens along local +z.
    const float a = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * std::sqrt(Uniform(0, 1));
    const float phi = Uniform(0, 6.2831853f);
    dir = {std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a)};
    // Half the radius encloses a quarter of the disc, and a draw of 0.25 gives exactly that half.
    // Sharing phi with the direction makes particles lean away from the centre.
    const float r = shape.radius * std::sqrt(Uniform(0, 1));
    pos = {r * std::cos(phi), r * std::sin(phi), 0};
  } else {
    // Rejection sampling gives a direction with no bias towards the cube's corners.
    glm::vec3 v;
    // Near-zero vectors are rejected too, since normalising them would be unreliable.
    do v = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    while (glm::dot(v, v) > 1 || glm::dot(v, v) < 1e-6f);
    dir = glm::normalize(v);
    // Reusing v places the particle inside the ball on the line it will travel, so it moves
    // straight out from the centre.
    if (shape.shapeType == ShapeType::Sphere) pos = v * shape.radius;
  }
  p.velocity = dir * main.startSpeed;
  p.position = pos;
  // World-space particles are converted once, here, and no longer follow the object. The 3x3 part
  // leaves out translation, which must not affect a velocity.
  if (main.simulationSpace == SimulationSpace::World) {
    const glm::mat4& m = transform()->localToWorldMatrix();
    p.position = glm::vec3(m * glm::vec4(pos, 1));
    p.velocity = glm::mat3(m) * p.velocity;
  }
  // The minimum keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(0.001f, main.startLifetime);
  p.size = main.startSize;
  p.color = main.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Update() {
  if (!paused_) Step(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
  // Long spans are cut into steps of at most 1/60 s, so 0.04 s runs as two full steps and one of
  // about 0.0067 s. The 1e-6 limit ignores rounding remainders.
  constexpr float kStep = 1.0f / 60.0f;
  while (seconds > 1e-6f) {
    const float dt = std::min(kStep, seconds);
    Step(dt);
    seconds -= dt;
  }
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Age and move first, so a particle emitted this step starts at its origin.
  const glm::vec3 g = glm::vec3(0, -kGravity * main.gravityModifier, 0);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees their places under maxParticles.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());

  if (emitting_) {
    const float duration = std::max(0.001f, main.duration);
    const float before = time_;
    float after = time_ + dt;
    if (emission.enabled) {
      // The window includes before but not after, so a burst on the border of two steps fires
      // once, and one at time 0 fires in the first step.
      for (const Burst& b : emission.bursts)
        if (b.time >= before && b.time < after) Emit(b.count);
      // The fraction of a particle is carried over: 50 per second at 0.05 s is 2.5, so this step
      // emits 2 and the next 3.
      emitDebt_ += std::max(0.0f, emission.rateOverTime) * dt;
      const int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (after >= duration) {
      if (main.loop) {
        // With a duration of 5, a step from 4.99 to 5.01 leaves the clock at 0.01, and a burst at
        // 0 fires again.
        after = std::fmod(after, duration);
        // Bursts at the start of the next cycle fire in this step too.
        if (emission.enabled)
          for (const Burst& b : emission.bursts)
            if (b.time < after) Emit(b.count);
      } else {
        emitting_ = false;
      }
    }
    time_ = after;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.color;
  // The gradient is multiplied with the particle's start colour, so it tints that colour rather
  // than replacing it.
  return p.color * Colors::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.age / p.lifetime);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.size;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // The curve scales the start size: size 2 going from 1 to 0 is 1 at half its life.
  return p.size * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main.simulationSpace == SimulationSpace::World) return p.position;
  // Local particles are stored relative to the object, so they move with it.
  return glm::vec3(transform()->localToWorldMatrix() * glm::vec4(p.position, 1));
}
