/// The puzzle of one keyword: its picture stands assembled from numbered places, falls apart into
/// parts, and the child drags each part back onto the place of its number. A quest template holds
///
///     Quest                the picture; tapping it says the keyword
///     Answers/1, 2, ...    the places, each with a sprite and a collider
///     1, 2, ...            the parts, each with an animator (show, hidden, affordance) and a
///                          child "image" that holds the sprite, the collider and the part's logic
///     FX/effect_1, ...     optional sparkles for each place
///
/// in the order of their numbers.
#pragma once

#include <memory>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "games/construction/construction_rules.h"

namespace tesslo {
class Animator;
}

namespace tesslo::Construction {

/// A numbered place of the picture. It shows while the picture is whole and once its part is on
/// it; it takes drops only while it stands at home.
class ConstructionAnswer : public Component {
 public:
  int AnswerIndex() const { return answerIndex; }
  bool IsHome() const { return isHome; }
  /// Glides to the part of its number and fades on the way, then goes home unseen.
  void GoToSamplePosition(Vec3 target, Action onComplete);
  void GoOriginPosition();
  void ShowAnswer(bool show);
  /// Its part has come: it shows, sparkles and tells the game.
  void CorrectAnswer();

  Ref<SpriteRenderer> spriteRender;
  Vec3 originPosition{0};
  Vec3 samplePosition{0};
  Action onCorrect;

  TESSLO_DESCRIBE(ConstructionAnswer, (Component))

 private:
  void OnCreate() override;
  Task Glide(Action onComplete);

  int answerIndex = 0;
  bool isHome = true;
};

/// Whether a drop is right, on which place, and whether it was on a place at all.
struct DropResult {
  bool isCorrect = false;
  ConstructionAnswer* place = nullptr;
  bool onAnyPlace = false;
};

/// A part that the child picks up, carries over the picture and drops on a place.
class ConstructionSample : public Component {
 public:
  bool IsSubmitted() const { return isSubmitted; }
  int AnswerIndex() const { return answerIndex; }
  bool IsPicked() const { return isClick; }
  void ShowSprite(bool show);
  void StartAffordance();
  /// Flies home, where it turns and shrinks back to how it lay.
  void GoOriginPosition(Action onComplete = {});
  /// Judges a drop among the hits under the pointer, nearest first. Places still on their way
  /// home take nothing.
  DropResult IsCorrectAnswer(std::span<const RayHit> hits) const;

  Ref<SpriteRenderer> spriteRen;
  Ref<Animator> animator;
  Vec2 originPos{0};
  Quat originRot{1, 0, 0, 0};
  Vec3 originScale{1};
  float zCoord = 0;

  TESSLO_DESCRIBE(ConstructionSample, (Component))

 private:
  void OnCreate() override;
  void OnUpdate() override;
  Object& PartObject() const;
  void PickUp();
  void Follow();
  void Drop();
  Task ReturnHome(Action onComplete);

  int answerIndex = 0;
  bool isSubmitted = false;
  bool isClick = false;
  bool isClicked = false;
  bool isDrag = false;
  TaskHandle returning;
};

/// The tutorial hand: it slides from a part to its place on the screen, once each time it is
/// shown. It belongs to the quest, whose task runs it.
class ConstructionTutorial {
 public:
  ConstructionTutorial(Vec3 startWorld, Vec3 endWorld, Ref<Object> hand, float moveSpeed);

  Task ShowTutorial(Action onFinish);
  void ShowHand(bool show);
  float MoveSpeed() const { return moveSpeed; }

  /// Screen pixels from the hand to where it heads that count as there.
  static constexpr float minimumDistance = 1.0f;

 private:
  void PlaceHand(Vec2 screenPoint);

  Vec2 startPos{0};
  Vec2 endPos{0};
  Ref<Object> hand;
  float moveSpeed = 0;
};

class ConstructionQuest : public Component {
 public:
  Object* Quest() const { return quest.Get(); }
  const std::vector<Ref<ConstructionAnswer>>& Answers() const { return answers; }
  const std::vector<Ref<ConstructionSample>>& Samples() const { return samples; }
  TimeState State() const { return timeState; }

  void SetNextTimeState();
  void SetTimeStateAfterIntro();
  void StartTutorial();
  void StopTutorial();
  void PlayCorrectEffects(int correctIndex);
  /// The first part not yet placed, or none.
  ConstructionSample* GetNotSubmittedSample();
  void ShowAllAnswer(bool show);
  void ShowAllSample(bool show);
  void ResetTimer() { fTime = 0; }

  TESSLO_DESCRIBE(ConstructionQuest, (Component))

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void FindPieces();
  void PrepareTutorial();
  Task Opening();
  void HearKeywordTap();
  void GiveHint();

  Ref<Object> quest;
  std::vector<Ref<ConstructionAnswer>> answers;
  std::vector<Ref<ConstructionSample>> samples;
  std::unique_ptr<ConstructionTutorial> tutorial;
  TaskHandle tutoCoroutine;
  float fTime = 0;
  TimeState timeState = TimeState::Intro;
};

/// The hits of the main camera's ray through the pointer, nearest first; none without a camera.
std::vector<RayHit> HitsUnderPointer();

}  // namespace tesslo::Construction
