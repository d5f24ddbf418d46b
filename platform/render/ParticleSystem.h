#pragma once
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

// A CPU particle effect drawn as camera-facing quads. Emission by rate and
// bursts, a lifetime, start speed, size and colour, colour and size over
// life, gravity. Stop ends emission while emitted particles live out their
// lifetime. It draws with its material's blend: soft additive by default.
// It has its own random generator so effects never shift the game's sequence.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
 public:
  // Where emitted particles live: moving with the object or left behind in the world.
  enum class SimulationSpace { Local, World };
  // The volume particles start in and the directions they leave.
  enum class ShapeType { Point, Sphere, Cone };
  // What Stop does with particles already emitted.
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // A count of particles emitted at once at a time of the cycle.
  struct Burst {
    float time = 0;
    int count = 0;
  };
  // Main settings.
  struct MainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
  };
  // Emission over time and bursts.
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
  };
  // Start volume: cone along the object's forward with this half-angle, or sphere.
  struct ShapeModule {
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1;
    float angle = 25;
  };
  // Colour multiplied in over the particle's life, from start to end.
  struct ColorOverLifetime {
    bool enabled = false;
    Color start{1, 1, 1, 1};
    Color end{1, 1, 1, 0};
  };
  // Size multiplier over the particle's life, from start to end.
  struct SizeOverLifetime {
    bool enabled = false;
    float start = 1;
    float end = 0;
  };
  // One live particle (position in the simulation space).
  struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color{1};
  };

  ParticleSystem();
  // A copy has the same settings and no particles.
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetime colorOverLifetime;
  SizeOverLifetime sizeOverLifetime;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts (or resumes) emitting, on this system and, by default, those under it.
  void Play(bool withChildren = true);
  // Stops emitting; particles already out finish their life unless cleared.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Freezes the simulation where it is.
  void Pause(bool withChildren = true);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits count particles at once, playing or not.
  void Emit(int count);
  // Advances the effect by seconds (tests, prewarm).
  void Simulate(float seconds);

  // True from Play until it has stopped and its last particle has died.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // True while new particles are being emitted.
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Material drawn with (default: soft round additive particles).
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m);
  // Draw colour of a particle now (start colour times colour over life).
  Color CurrentColor(const Particle& p) const;
  // Draw size of a particle now.
  float CurrentSize(const Particle& p) const;
  // World position of a particle.
  glm::vec3 WorldPosition(const Particle& p) const;

  // Every enabled particle system on an active object.
  static const std::vector<ParticleSystem*>& enabledSystems();
  // The soft round texture of the default materials.
  static std::shared_ptr<Texture2D> DefaultTexture();

 private:
  template <class F>
  void ForTree(bool withChildren, F f);
  void Step(float dt);
  void EmitOne();
  float Uniform(float lo, float hi);
  std::vector<Particle> particles_;
  std::shared_ptr<Material> material_;
  std::minstd_rand rng_;
  float time_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false, emitting_ = false, paused_ = false;
};
