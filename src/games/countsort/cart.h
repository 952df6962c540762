/// The carts that come to the stalls one by one, each wanting a number of one kind of fruit, and
/// the group that drives them, moves the camera along the market and, once every cart is full,
/// takes it to the till.
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/ease.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "games/common/tesslo_counter.h"
#include "games/countsort/count_sort_state_machine.h"
#include "games/countsort/fruit_pictures.h"
#include "games/countsort/pile_of_fruits.h"

namespace tesslo::StemCountSort {

class CartGroup;
class StallGroup;

struct QuestionInfo {
  std::string name;
  int count = 0;
  TESSLO_DESCRIBE(QuestionInfo, (), name, count)
};

/// One answer of the child at a stall, as recorded.
struct DataCollectionData {
  std::vector<std::string> randomInfo;
  QuestionInfo questionInfo;
  std::string answer;
  bool isCorrect = false;

  void SendDataCollection() const;

  TESSLO_DESCRIBE(DataCollectionData, (), randomInfo, questionInfo, answer, isCorrect)
};

class Cart : public Component, public PressListener {
 public:
  void SetUp(CartGroup& cartGroup, const FruitToPut& fruit, BubbleCounter* bubbleCounter,
             const std::vector<std::string>& keywordAudios, std::string correctAnswerSfx,
             std::string wrongAnswerSfx, std::string putAllFruitsSfx);
  /// A right fruit jumps in; any other raises Failed.
  void PutFruit(Fruit& fruit);
  QuestionInfo GetQuestionInfoForDataCollection() const;
  Task MoveTo(Vec3 destination, float duration);
  /// A spare way to drive: at a steady speed until it is there.
  Task MoveToUsingSpeed(Vec3 destination, float movingSpeed);

  int FruitNumberToPut() const { return fruitNumberToPut; }
  int CurrentPutFruitNumber() const { return currentPutFruitNumber; }
  FruitType SelectedFruitType() const { return selectedFruitType; }
  FruitType Type() const { return fruitToPut.type; }

  Curve movingCurve;
  Ref<Object> throwingDestinationTransform;
  float throwingTime = 1;
  std::string startMoveTriggerName = "StartMove";
  std::string stopMoveTriggerName = "StopMove";
  std::string putOnFruitTriggerName = "PutOnFruit";
  /// What shows the fruit already in the cart, one a fruit, filled in order.
  std::vector<Ref<SpriteRenderer>> loadSlots;

  TESSLO_DESCRIBE(Cart, (Component), movingCurve, throwingDestinationTransform, throwingTime,
                  startMoveTriggerName, stopMoveTriggerName, putOnFruitTriggerName, loadSlots)

 private:
  void OnCreate() override;
  void Wake();
  void OnPointerDown(const PointerEvent&) override;
  Task PeekIntoCart();
  Task PutFruitCoroutine(Ref<Fruit> fruit);
  Task MoveToUsingDuration(Vec3 destination, float duration);
  void SetCollider(bool enabled);

  Ref<CartGroup> cartGroup;
  Ref<Collider> collider;
  Ref<ParticleSystem> putAllFruitParticle;
  Ref<FruitSpriteSetter> fruitSpriteSetter;
  Ref<BubbleCounter> bubbleCounter;
  Ref<Animator> animator;
  Ref<Text> textMesh;
  FruitToPut fruitToPut;
  std::string correctAnswerSfx;
  std::string wrongAnswerSfx;
  std::string putAllFruitsSfx;
  int fruitNumberToPut = 0;
  int currentPutFruitNumber = 0;
  FruitType selectedFruitType = FruitType::NONE;
  bool initialized = false;
};

class CartGroup : public Component {
 public:
  static constexpr float movingDuration = 1.0f;

  void SetUp(const std::vector<FruitToPut>& fruitsToPut, Camera* camera, StallGroup& stallGroup,
             TessloCounter* counter, const std::vector<std::string>& keywordAudios,
             const std::string& correctSfx, const std::string& wrongSfx,
             const std::string& putAllFruitsSfx);
  bool IsCurrentCart(const Cart& cart) const { return currentCart.Get() == &cart; }
  Task MoveFirstCart() { return MoveTo(0, movingDuration); }
  Task MoveTo(int idx, float duration);
  static void SetPositionX(Object& object, float x);
  const std::vector<Ref<Cart>>& Carts() const { return carts; }
  int CurrentIndex() const { return currentIdx; }

  Ref<Object> destination;
  float xDistanceBetweenCarts = 1;
  std::string cameraMoveToPosTriggerName = "MoveToPOS";

  TESSLO_DESCRIBE(CartGroup, (Component), destination, xDistanceBetweenCarts,
                  cameraMoveToPosTriggerName)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClickFruit(Fruit& fruit);
  void OnStateChange(CountState state);
  void SendRecord(CountState state);

  std::vector<Ref<Cart>> carts;
  Ref<Cart> currentCart;
  Ref<Camera> camera;
  Ref<StallGroup> stallGroup;
  Ref<BubbleCounter> bubbleCounter;
  Ref<TessloCounter> counter;
  int currentIdx = 0;
};

}  // namespace tesslo::StemCountSort
