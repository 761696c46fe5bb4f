/*
 * Moves, ages, births and draws particles kept in world space. Update hands the frame time to
 * Simulate, which first advances and removes particles and then walks through the emission cycle.
 * Rate births and bursts both go through Emit, which applies the limit, and then Birth, which
 * draws the random start values. playing_ outlasts emitting_ in a one-shot system, until its last
 * particle has died.
 */
#include "platform/world/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_library.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
}  // namespace

// Particles, flags, cycle time and generator state are not copied. rng_ therefore stays 0, which
// means unseeded, and the copy is seeded on its first Play or Emit.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      emissionEnabled(o.emissionEnabled),
      rateOverTime(o.rateOverTime),
      burstCount(o.burstCount),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      fadeOut(o.fadeOut),
      randomSeed(o.randomSeed),
      sprite(o.sprite),
      sortingOrder(o.sortingOrder),
      sortingLayerName(o.sortingLayerName) {}

float ParticleSystem::Next01() {
  // splitmix64: small, and the same numbers everywhere for a seed.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;  // already running: as in game editors, Play does not restart
  // Starting from a stopped state reseeds, so a fixed randomSeed repeats the same effect. If a
  // one-shot still has particles in flight, its sequence runs on. The | 1 keeps a random seed from
  // being 0.
  if (!playing_ || rng_ == 0) rng_ = randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : Random::NextBits() | 1;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  if (emissionEnabled && burstCount > 0) Emit(burstCount);
}

// Particles stay, and Simulate goes on moving them because it does so before it looks at playing_.
void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::isEmitting() const { return playing_ && emitting_ && emissionEnabled; }

// Takes three random numbers in a fixed order: turn, angle, distance. Changing the order or number
// changes the look of every seeded effect.
void ParticleSystem::Birth(Vec2 origin, Vec2 up) {
  // Maps 0..1 to -1..1 times the half-angle: with shapeAngle 25, a draw of 0.75 turns by 12.5
  // degrees.
  const float turn = (Next01() * 2 - 1) * shapeAngle * kPi / 180.0f;
  const Vec2 dir{up.x * std::cos(turn) - up.y * std::sin(turn), up.x * std::sin(turn) + up.y * std::cos(turn)};
  // The square root spreads births evenly over the disc: a draw of 0.25 gives half the radius,
  // which encloses a quarter of the area. Without it they would crowd the centre.
  const float at = Next01() * 2 * kPi, r = shapeRadius * std::sqrt(Next01());
  Particle p;
  p.position = {origin.x + r * std::cos(at), origin.y + r * std::sin(at)};
  p.velocity = dir * startSpeed;
  p.age = 0;
  // Kept above zero because DrawWorld divides by it.
  p.lifetime = std::max(0.001f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  // Emit may be called without Play, so the generator is seeded here too.
  if (rng_ == 0) rng_ = randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : Random::NextBits() | 1;
  // Never more than the system holds, however many are asked for.
  count = std::min(count, maxParticles - particleCount());
  // count is negative when maxParticles was lowered below the number in flight; nothing is born
  // then.
  if (count <= 0 || !node()) return;
  const Affine2 m = node()->WorldMatrix();
  const Vec3 origin = node()->position();
  // The node's up direction in the world; each birth turns it within the cone.
  Vec2 up{m.c, m.d};
  const float len = up.Length();
  // Normalised so the node's scale does not change the particles' speed; a node scaled to nothing
  // emits straight up.
  up = len > 0 ? up * (1.0f / len) : Vec2{0, 1};
  for (int i = 0; i < count; ++i) Birth(origin.xy(), up);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Particles in flight move whether or not the system still emits.
  const float fall = kGravity * gravityModifier * dt;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's fall already counts in the move.
    p.velocity.y -= fall;
    p.position = p.position + p.velocity * dt;
  }
  // Dead particles go before any births, so their places can be filled in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  if (emitting_) {
    // A cycle shorter than this would never end a frame's loop.
    const float cycle = std::max(duration, 0.01f);
    float step = dt;
    // A long step is split at the cycle ends: with duration 1 and dt 2.5 from the start it runs 1,
    // 1 and 0.5, and a looping system gets both bursts that fall due.
    while (step > 0 && emitting_) {
      const float left = cycle - cycleTime_;
      // If duration was shortened in mid-cycle, left is negative; the step then uses no time and
      // the check below ends the cycle.
      const float used = std::min(step, std::max(left, 0.0f));
      if (emissionEnabled && rateOverTime > 0) {
        // Fractions of a particle carry over: at rate 10 and dt 0.016 each frame adds 0.16, so the
        // seventh reaches 1.12, births one and keeps 0.12.
        emitCarry_ += rateOverTime * used;
        // Births past what the system holds are dropped, not owed (a huge or
        // infinite rate fills it and carries nothing).
        const float room = static_cast<float>(std::max(0, maxParticles - particleCount()));
        // Negated so that NaN, from an infinite rate times zero time, counts as full and is never
        // cast to int. With room for 3, a carry of 3.9 births 3 and keeps 0.9, while 4 empties it.
        const bool full = !(emitCarry_ < room + 1);
        const int n = full ? static_cast<int>(room) : static_cast<int>(emitCarry_);
        emitCarry_ = full ? 0 : emitCarry_ - static_cast<float>(n);
        Emit(n);
      }
      cycleTime_ += used;
      step -= used;
      // The small tolerance ends a cycle that float rounding left a hair short.
      if (cycleTime_ + 1e-6f >= cycle) {
        if (looping) {
          cycleTime_ = 0;
          // Bursts of the later cycles; Play makes the first one.
          if (emissionEnabled && burstCount > 0) Emit(burstCount);
        } else {
          emitting_ = false;
        }
      }
    }
  }
  // A finished one-shot system stops playing once its particles are gone.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  // A system that is still playing when enabled again carries on where it was.
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

int ParticleSystem::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

void ParticleSystem::DrawWorld(DrawList& list, const CameraView& view) const {
  for (const Particle& p : particles_) {
    Color c = p.color;
    // Alpha falls in a straight line: a quarter through its life a particle keeps 0.75 of its
    // colour's alpha.
    if (fadeOut) c.a *= 1.0f - Clamp01(p.age / p.lifetime);
    if (c.a <= 0) continue;
    const float h = p.size * 0.5f;
    DrawQuad q;
    q.color = c;
    // Corners run top left, top right, bottom right, bottom left, in world space with y up. The uv
    // values below must keep the same order.
    q.corners[0] = view.ToPixels({p.position.x - h, p.position.y + h});
    q.corners[1] = view.ToPixels({p.position.x + h, p.position.y + h});
    q.corners[2] = view.ToPixels({p.position.x + h, p.position.y - h});
    q.corners[3] = view.ToPixels({p.position.x - h, p.position.y - h});
    if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
      q.texture = sprite->texture;
      const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
      const float u0 = sprite->rect.x / tw, u1 = (sprite->rect.x + sprite->rect.width) / tw;
      // v0 goes to the top corners, so rect.y is the upper edge of the sprite as drawn.
      const float v0 = sprite->rect.y / th, v1 = (sprite->rect.y + sprite->rect.height) / th;
      q.uv[0] = {u0, v0}, q.uv[1] = {u1, v0}, q.uv[2] = {u1, v1}, q.uv[3] = {u0, v1};
    }
    q.clip = true;
    // Keeps particles at the edge of the view from spilling outside this camera's viewport.
    q.clipRect = view.pixels;
    list.Add(q);
  }
}

namespace {
// Fields and methods are reached by these strings, so renaming one breaks whatever uses the old
// name.
const bool registered = RegisterType<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime);
  t.Field("burstCount", &ParticleSystem::burstCount);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("fadeOut", &ParticleSystem::fadeOut);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Field("sprite", &ParticleSystem::sprite);
  t.Field("sortingOrder", &ParticleSystem::sortingOrder);
  t.Field("sortingLayerName", &ParticleSystem::sortingLayerName);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
});
}  // namespace

}  // namespace platform
