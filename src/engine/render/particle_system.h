/// Confetti, sparkles and puffs. In the world it faces the camera; below a canvas it is drawn in
/// tree order like a graphic. Lengths are in the object's own units, and a Vec2 is a range from
/// which each particle draws its value.
#pragma once

#include "engine/core/gradient.h"
#include "engine/render/surface_renderer.h"

namespace tesslo {

class ParticleSystem : public SurfaceRenderer {
 public:
  enum class Shape {
    /// Born anywhere in the box `area`; flies along `direction`, give or take half of `spread`.
    Box,
    /// Born in the ellipse that fills `area`; flies outwards, within the same angles.
    Circle,
    /// Born in the ellipsoid that fills `area`; flies outwards in all three dimensions.
    Sphere,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Shape, Box, Circle, Sphere)

  struct Burst {
    /// Seconds into each round.
    float time = 0;
    int count = 0;
    TESSLO_DESCRIBE(Burst, (), time, count)
  };

  ParticleSystem() : SurfaceRenderer(Shader::Flat) {}

  // These four also act on the active systems below.

  /// Goes on after a pause; otherwise begins a round, unless one is under way.
  void Play();
  void Pause();
  /// Emits no more; the particles that are out live on.
  void Stop();
  void Clear();

  /// Not paused, and emitting or with particles still out.
  bool IsPlaying() const { return !isPaused_ && (isEmitting_ || !particles_.empty()); }
  int Count() const { return static_cast<int>(particles_.size()); }

  DrawOrder Order() const override;
  void Draw(DrawList& list, const Camera* camera) override;
  /// In the plane of `pose`. The canvas calls this.
  void DrawFlat(DrawList& list, const Mat4& pose, Color tint);

  /// Of one round of emitting, in seconds.
  float duration = 1;
  bool loop = false;
  bool playOnEnable = true;
  float startDelay = 0;
  /// Particles a second.
  float rate = 0;
  std::vector<Burst> bursts;

  Shape shape = Shape::Circle;
  Vec3 area{0};
  /// In degrees, counter-clockwise from the right.
  float direction = 90;
  float spread = 360;

  Vec2 lifetime{1};
  Vec2 speed{0};
  /// The particle's width.
  Vec2 size{1};
  Vec2 rotation{0};
  /// Degrees a second.
  Vec2 spin{0};
  /// Pulls towards the world's bottom, however the object is turned.
  float gravity = 0;
  /// How fast speed dies away: 1 leaves about a third of it after a second.
  float drag = 0;
  /// Particles stay where they were born when the object moves on.
  bool leaveBehind = false;

  /// Each particle takes one at random; without any it is a round dot.
  std::vector<std::shared_ptr<Sprite>> sprites;
  /// Each particle takes a random colour from it.
  Gradient startColor;
  std::vector<float> sizeOverLife;

  TESSLO_DESCRIBE(ParticleSystem, (SurfaceRenderer), duration, loop, playOnEnable, startDelay, rate,
                  bursts, shape, area, direction, spread, lifetime, speed, size, rotation, spin,
                  gravity, drag, leaveBehind, sprites, startColor, sizeOverLife, Play, Pause, Stop,
                  Clear)

 private:
  struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    /// Where the object was in the world at its birth.
    Vec3 birthplace{0};
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float angle = 0;
    float spin = 0;
    Color color;
    size_t sprite = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  std::vector<ParticleSystem*> Family() const;
  void Begin();
  void Move(float delta);
  void RunRounds(float delta);
  void Emit(int count);
  void Launch(Particle& particle) const;
  const Sprite& SpriteOf(const Particle& particle);
  /// `right` and `up` are one unit of the object, in the world.
  void DrawFacing(DrawList& list, const Mat4& pose, Vec3 right, Vec3 up, Color tint);

  std::vector<Particle> particles_;
  std::shared_ptr<Sprite> dot_;
  bool isEmitting_ = false;
  bool isPaused_ = false;
  /// Into the round; negative during the start delay.
  float time_ = 0;
  /// The fraction of a particle that the rate has yet to emit.
  float owed_ = 0;
};

}  // namespace tesslo
