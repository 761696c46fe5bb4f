#pragma once
// A small particle effect: particles start at the node (within a radius),
// fly off in a cone around the node's up direction, fall by gravity, fade
// and die after their lifetime. They live in world space, so moving the
// node leaves flying particles behind. Drawn as the sprite, or as squares.
//
// Play() starts a cycle of `duration` seconds (repeating when looping);
// while the cycle runs and emission is on, rateOverTime particles a second
// are born, plus burstCount at the start of each cycle. Stop() ends the
// emission; particles in flight live out their lifetime.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/world/world_types.h"

namespace platform {

class ParticleSystem : public Component, public WorldDrawable {
 public:
  ParticleSystem() = default;
  // A copy starts with no particles, not playing.
  ParticleSystem(const ParticleSystem& other);

  // Screen fields.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;    // seconds
  float startSpeed = 2;       // world units per second
  float startSize = 0.1f;     // world units
  Color startColor;
  float gravityModifier = 0;  // times 9.81 world units per second squared, downwards
  int maxParticles = 500;
  bool emissionEnabled = true;
  float rateOverTime = 10;    // particles per second
  int burstCount = 0;         // particles at the start of each cycle
  float shapeAngle = 25;      // half-angle of the cone, degrees
  float shapeRadius = 0;      // birth places within this distance of the node
  bool fadeOut = true;        // alpha falls to 0 over the lifetime
  int randomSeed = 0;         // 0: a seed from Random at each Play
  SpritePtr sprite;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  void Play();
  void Stop();
  // Removes every particle in flight.
  void Clear();
  // Births count particles now, playing or not, up to maxParticles in flight.
  void Emit(int count);

  // Play() was called and the system has neither been stopped nor finished
  // (a non-looping one finishes when its cycle is over and its particles died).
  bool isPlaying() const { return playing_; }
  // The cycle runs and births particles (emission on, not stopped, within the duration).
  bool isEmitting() const;
  // Not playing and no particle in flight.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // Advances by dt seconds (the frame loop does it in Update).
  void Simulate(float dt);

  void OnEnable() override;
  void Update() override;

  int sortingLayerIndex() const override;
  int sortingOrderValue() const override { return sortingOrder; }
  void DrawWorld(DrawList& list, const CameraView& view) const override;

  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  float Next01();  // 0..1 from the system's own generator
  void Birth(Vec2 origin, Vec2 up);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace platform
