/// The till at the end of the market: every fruit of every cart rides its belt past a scanner,
/// which flashes and counts each one aloud; when the last has left the belt the game is over.
#pragma once

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "games/countsort/count_sort_rules.h"
#include "games/countsort/count_sort_state_machine.h"

namespace tesslo::StemCountSort {

struct FruitOnPosSprites {
  FruitType type = FruitType::NONE;
  std::vector<std::shared_ptr<Sprite>> sprites;

  int Count() const { return static_cast<int>(sprites.size()); }
  /// None outside the list.
  std::shared_ptr<Sprite> operator[](int index) const {
    return index >= 0 && index < Count() ? sprites[index] : nullptr;
  }

  TESSLO_DESCRIBE(FruitOnPosSprites, (), type, sprites)
};

/// A fruit on the belt. It tells the game when it passes the scanner and when it leaves the belt.
class FruitOnPos : public Component {
 public:
  void SetUp(FruitType type, float scannerEffectPosX, float destinationPosX);
  bool IsScanned() const { return scanned; }

  Vec3 punchScale{1};
  float punchDuration = 1;
  std::vector<FruitOnPosSprites> spritesPerFruitList;

  TESSLO_DESCRIBE(FruitOnPos, (Component), punchScale, punchDuration, spritesPerFruitList)

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<SpriteRenderer> renderer;
  float scannerEffectPosX = 0;
  float destinationPosX = 0;
  bool scanned = false;
  bool reachedToDestination = false;
};

class PosMachine : public Component {
 public:
  void SetUp(const std::vector<FruitToPut>& fruitsToPut, std::string scannedSfx,
             std::vector<std::string> keywordAudios);
  Task StartSort();
  const std::vector<Ref<Object>>& FruitObjs() const { return fruitObjs; }
  int ScannedFruitCount() const { return scannedFruitCount; }

  float fruitsXDistance = 20;
  std::shared_ptr<Template> fruitPrefab;
  /// Units a second.
  float beltSpeed = 1;
  Ref<Object> beltTransform;
  /// The end of the belt.
  Ref<Object> destination;
  float scannerEffectFlippingDuration = 0.3f;
  float scannerCenterXOffset = 0.6f;
  Ref<SpriteRenderer> scannerEffectRenderer;
  Ref<Text> scannerText;
  std::string moveBeltTriggerName = "MoveBelt";
  std::string beltSpeedParameterName = "beltAnimSpeedMultiplier";

  TESSLO_DESCRIBE(PosMachine, (Component), fruitsXDistance, fruitPrefab, beltSpeed, beltTransform,
                  destination, scannerEffectFlippingDuration, scannerCenterXOffset,
                  scannerEffectRenderer, scannerText, moveBeltTriggerName, beltSpeedParameterName)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStateChange(CountState state);
  Task FlashScanner();
  Task SayCount(int index);
  void ShowCount(int count);

  std::vector<Ref<Object>> fruitObjs;
  std::vector<FruitToPut> fruitsToPut;
  Ref<Animator> beltAnimator;
  int fruitsIdx = 0;
  int reachedFruitCount = 0;
  int scannedFruitCount = 0;
  std::string scannedSfx;
  std::vector<std::string> keywordAudios;
  TaskHandle belt;
};

}  // namespace tesslo::StemCountSort
