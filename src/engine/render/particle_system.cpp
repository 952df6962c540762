/*
 * Simulates particles in the object's own space and draws each as a quad. A late update first ages
 * and moves those that are out, then advances the emission clock, so newborn ones start at age
 * zero and first move an update later. Both ways of drawing meet in DrawFacing and differ only in
 * the axes and tint they pass.
 */
#include "engine/render/particle_system.h"

#include <glm/ext/quaternion_common.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"

namespace tesslo {
namespace {

// A looping round of no length would never use up the delta in RunRounds, which would then loop
// forever.
constexpr float kShortestRound = 0.01f;
/// Keeps a runaway rate from drowning the frame.
constexpr int kMaxParticles = 500;

float Within(Vec2 range) { return LerpUnclamped(range.x, range.y, Random::Float(0, 1)); }
float Signed() { return Random::Float(-1, 1); }
Vec3 Heading(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees)), 0}; }

std::shared_ptr<Sprite> SharedDot() {
  constexpr int kSize = 64;
  constexpr float kRadius = kSize / 2.0f;
  // Held weakly, so the dot lives as long as some system keeps it and is made again after that.
  static std::weak_ptr<Sprite> shared;
  if (auto dot = shared.lock()) return dot;
  Bitmap bitmap{kSize, kSize};
  for (int i = 0; i < kSize * kSize; ++i) {
    const float distance = glm::length(Vec2(i % kSize, i / kSize) + 0.5f - kRadius);
    // Opaque up to 30 pixels from the centre and clear from 31, which softens the rim: 30.5 gives
    // an alpha of 127.
    bitmap.pixels.push_back({255, 255, 255, uint8_t(255 * Clamp01(kRadius - 1 - distance))});
  }
  auto dot = Sprite::Of(Texture::FromBitmap(std::move(bitmap), {.mipmaps = true}));
  shared = dot;
  return dot;
}

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family() const {
  return Owner().AllBelow<ParticleSystem>();
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : Family()) system->Begin();
}

// A system at rest is not marked, or the next Play would merely lift the pause and begin no round.
void ParticleSystem::Pause() {
  for (ParticleSystem* system : Family())
    system->isPaused_ = system->isPaused_ || system->IsPlaying();
}

// Lifts a pause as well, so that particles frozen by it live out their time.
void ParticleSystem::Stop() {
  for (ParticleSystem* system : Family()) system->isEmitting_ = system->isPaused_ = false;
}

void ParticleSystem::Clear() {
  for (ParticleSystem* system : Family()) system->particles_.clear();
}

void ParticleSystem::Begin() {
  // The order matters: lifting a pause skips the second exchange, so the round goes on from where
  // it was, and a system that had stopped emitting does not start again.
  if (std::exchange(isPaused_, false) || std::exchange(isEmitting_, true)) return;
  time_ = -startDelay;
  owed_ = 0;
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
  isEmitting_ = isPaused_ = false;
  particles_.clear();
}

void ParticleSystem::OnLateUpdate() {
  if (!IsPlaying()) return;
  Move(Clock::Delta());
  RunRounds(Clock::Delta());
}

void ParticleSystem::Move(float delta) {
  // Velocities are in the object's space, so the world's downward pull is turned back by the
  // object's rotation.
  const Vec3 fall = glm::conjugate(Owner().WorldRotation()) * Vec3(0, -gravity * delta, 0);
  // Independent of the frame rate: two steps of half a second keep the same share as one of a
  // second.
  const float kept = std::exp(-drag * delta);
  for (Particle& particle : particles_) {
    particle.age += delta;
    particle.velocity = particle.velocity * kept + fall;
    particle.position += particle.velocity * delta;
    particle.angle += particle.spin * delta;
  }
  // Keeps age below lifetime for every particle left, so the life fraction in DrawFacing stays
  // under 1.
  std::erase_if(particles_, [](const Particle& one) { return one.age >= one.lifetime; });
}

// Splits the delta where a round ends. With a looping round of 1 second, a time of 0.9 and a delta
// of 0.3, it runs 0.9 to 1, then 0 to 0.2.
void ParticleSystem::RunRounds(float delta) {
  const float round = std::max(duration, kShortestRound);
  while (isEmitting_ && delta > 0) {
    const float from = time_;
    const bool endsRound = from + delta >= round;
    time_ = endsRound ? round : from + delta;
    for (const Burst& burst : bursts) {
      // The end is left out, so a burst on the border of two steps fires once, and one at the
      // round's very end not at all.
      if (from <= burst.time && burst.time < time_) Emit(burst.count);
    }
    // The start delay earns nothing. A rate of 10 over 0.25 seconds owes 2.5: two are emitted and
    // 0.5 is carried over.
    owed_ += rate * std::max(time_ - std::max(from, 0.0f), 0.0f);
    Emit(static_cast<int>(owed_));
    owed_ -= std::floor(owed_);
    if (!endsRound) return;
    delta -= round - from;
    time_ = 0;
    isEmitting_ = loop;
  }
}

// What the limit turns away is lost, not owed to a later frame.
void ParticleSystem::Emit(int count) {
  for (; count > 0 && Count() < kMaxParticles; --count) {
    Particle particle{.birthplace = Owner().WorldPosition(),
                      .lifetime = Within(lifetime),
                      .size = Within(size),
                      .angle = Within(rotation),
                      .spin = Within(spin),
                      .color = startColor.At(Random::Float(0, 1)),
                      .sprite = size_t(Random::Int(0, static_cast<int>(sprites.size())))};
    Launch(particle);
    // DrawFacing divides by the lifetime, so it must be above zero.
    if (particle.lifetime > 0) particles_.push_back(particle);
  }
}

void ParticleSystem::Launch(Particle& particle) const {
  // A direction of 90 with a spread of 60 gives 60 to 120 degrees.
  Vec3 heading = Heading(direction + Signed() * spread / 2);
  Vec3 place(0);
  // The roots spread the births evenly over the area and the volume.
  switch (shape) {
    case Shape::Box: place = {Signed(), Signed(), Signed()}; break;
    case Shape::Circle: place = heading * std::sqrt(Random::Float(0, 1)); break;
    case Shape::Sphere: {
      // An even height and an even angle around the axis spread headings evenly over a sphere;
      // `direction` and `spread` play no part.
      const float z = Signed();
      heading = Heading(Signed() * 180) * std::sqrt(1 - z * z) + Vec3(0, 0, z);
      place = heading * std::cbrt(Random::Float(0, 1));
    }
  }
  // `place` runs from -1 to 1, so half of `area` makes it the full extent.
  particle.position = place * area / 2.0f;
  particle.velocity = heading * Within(speed);
}

DrawOrder ParticleSystem::Order() const {
  if (particles_.empty() || Owner().FindAbove<DrawingRoot>())
    return {.space = DrawOrder::Space::None};
  return SurfaceRenderer::Order();
}

void ParticleSystem::Draw(DrawList& list, const Camera* camera) {
  const Mat4& pose = Owner().WorldMatrix();
  // The quads take the object's scale from its pose but their rotation from the camera alone.
  const Quat facing = camera ? camera->Owner().WorldRotation() : kNoRotation;
  DrawFacing(list, pose, facing * Vec3(glm::length(pose[0]), 0, 0),
             facing * Vec3(0, glm::length(pose[1]), 0), Color::White());
}

void ParticleSystem::DrawFlat(DrawList& list, const Mat4& pose, Color tint) {
  DrawFacing(list, pose, pose[0], pose[1], tint);
}

// An index past the list, an empty slot or a sprite without a texture falls back to the dot, which
// is kept to stay alive.
const Sprite& ParticleSystem::SpriteOf(const Particle& particle) {
  const size_t index = particle.sprite;
  if (index < sprites.size() && sprites[index] && sprites[index]->texture) return *sprites[index];
  if (!dot_) dot_ = SharedDot();
  return *dot_;
}

void ParticleSystem::DrawFacing(DrawList& list, const Mat4& pose, Vec3 right, Vec3 up, Color tint) {
  const Vec3 here = Owner().WorldPosition();
  for (const Particle& particle : particles_) {
    const Sprite& sprite = SpriteOf(particle);
    const float life = particle.age / particle.lifetime;
    const float width = particle.size * (sizeOverLife.empty() ? 1 : Sample(sizeOverLife, life));
    // The height follows the sprite's proportions: a 2 by 1 sprite at width 4 becomes 4 by 2.
    const Vec2 extent = sprite.Size() * (width / sprite.Size().x);
    const Vec3 turn = Heading(particle.angle);
    // Undoes the object's move since the birth: from x = 2 to x = 5 shifts the particle by -3.
    // Later turning or scaling still carries it along.
    const Vec3 center =
        Apply(pose, particle.position) + (leaveBehind ? particle.birthplace - here : Vec3(0));
    const Mat4 placed(Vec4(right * turn.x + up * turn.y, 0), Vec4(up * turn.x - right * turn.y, 0),
                      Vec4(0), Vec4(center, 1));
    list.AddQuad(placed, Rect::Between(-extent / 2.0f, extent / 2.0f), particle.color * tint,
                 Paint::Of(sprite, material.get()), sprite.Uv());
  }
}

}  // namespace tesslo
