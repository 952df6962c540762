/// The tray of cupcakes under the equation: it slides in and out, and the cupcakes of the number
/// that is being asked about grow while the others shrink. In the activity the child taps each
/// cupcake to count it; in the quiz the cupcakes only show the sum.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/pointer_events.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"

namespace tesslo::TessloExerciseCake {

class AdditionActivityManager;

/// What both trays do with the cupcakes that they hold.
class CakeTray : public Component {
 public:
  /// After `waitTime`, slides in or out with its sound.
  void ShowSamples(bool show, float waitTime);
  /// The cupcakes of slot `forceIndex`, or of the waiting slot for -1, grow; the others shrink.
  void ReSizeSamplesForCalcIndex(bool all, int forceIndex);
  void AllSizeDown();
  void ResetSamples();
  int CakeCount() const { return static_cast<int>(cakeAnims.size()); }

  Ref<Animator> anim;

  TESSLO_DESCRIBE(CakeTray, (Component), anim)

 protected:
  /// The waiting slot of the game that owns the tray.
  virtual int CurrentCalcIndex() const = 0;
  virtual int SlotCount() const = 0;
  virtual void PlayTraySound() = 0;
  /// Sets one cupcake's size; the activity's also decides whether it can be tapped.
  virtual void SizeCake(int place, bool big) = 0;
  /// Some cupcakes have just been told to grow.
  virtual void OnGrow() {}

  std::vector<int> cakeCounts;
  std::vector<Ref<Animator>> cakeAnims;

 private:
  Task Slide(bool show, float waitTime);
  TaskHandle slide;
};

/// A cupcake of the activity. A tap on its cup puts cream on it and counts it.
class AdditionActivityCake : public Component {
 public:
  /// Grows or shrinks; with `withTouchState` it can be tapped just while it is big.
  void SizeAniamtion(bool big, bool withTouchState);
  /// A small pulse that says "tap these", on the cupcakes of the group being counted.
  void Affordance();
  /// Counted: the cream goes on, and it takes no more taps.
  void Mark();

  Ref<Animator> anim;
  Ref<Image> cream;
  int CalcIndex = 0;
  bool canTouch = false;

  TESSLO_DESCRIBE(AdditionActivityCake, (Component), anim, cream, CalcIndex, canTouch)

 private:
  void OnCreate() override;
  void OnTap();
  Task Pulse();

  bool isCounted = false;
};

/// The activity's tray: a cupcake template for each colour, found by its name.
class AdditionActivitySamples : public CakeTray {
 public:
  static constexpr int sampleTypeCount = 2;
  static constexpr float fAffordanceTime = 5.0f;

  /// Makes `calcData[i]` cupcakes of template `cakeNames[i]` for each addend.
  void InitializeSamples(std::span<const int> calcData, std::span<const std::string> cakeNames);
  std::vector<int> GetCakeIndexes(std::span<const std::string> cakeNames) const;
  void ResetTimer() { fTime = 0; }
  AdditionActivityCake* CakeAt(int place) const;
  /// The sparkle on a cupcake that completes its addend.
  void BurstOn(AdditionActivityCake& cake);

  std::vector<std::shared_ptr<Template>> cakePrefabs;
  std::shared_ptr<Template> pickFx;

  TESSLO_DESCRIBE(AdditionActivitySamples, (CakeTray), cakePrefabs, pickFx)

 protected:
  int CurrentCalcIndex() const override;
  int SlotCount() const override { return sampleTypeCount; }
  void PlayTraySound() override;
  void SizeCake(int place, bool big) override;

 private:
  void OnUpdate() override;

  std::vector<Ref<AdditionActivityCake>> cakes;
  float fTime = 0;
};

/// The quiz's tray: one cupcake template, dressed in a picture found by its name.
class AdditionQuizSamples : public CakeTray {
 public:
  void InitializeSamples(std::span<const int> calcData, std::span<const std::string> cakeNames);
  std::shared_ptr<Sprite> GetCakeSpriteByName(const std::string& name) const;

  std::shared_ptr<Template> cakePrefab;
  std::vector<std::shared_ptr<Sprite>> cakeSprites;

  TESSLO_DESCRIBE(AdditionQuizSamples, (CakeTray), cakePrefab, cakeSprites)

 protected:
  int CurrentCalcIndex() const override;
  int SlotCount() const override { return 3; }
  void PlayTraySound() override;
  void SizeCake(int place, bool big) override;
  void OnGrow() override;
};

}  // namespace tesslo::TessloExerciseCake
