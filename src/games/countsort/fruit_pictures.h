/// What shows a kind of fruit: the cart's sign, and the counting bubble over the cart whose slots
/// fill up as the fruit goes in, saying each new count aloud.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "games/countsort/count_sort_rules.h"

namespace tesslo::StemCountSort {

struct FruitSprite {
  FruitType type = FruitType::NONE;
  std::shared_ptr<Sprite> filled;
  std::shared_ptr<Sprite> unfilled;
  TESSLO_DESCRIBE(FruitSprite, (), type, filled, unfilled)
};

struct SpritePerFruitType {
  FruitType type = FruitType::NONE;
  std::shared_ptr<Sprite> sprite;
  TESSLO_DESCRIBE(SpritePerFruitType, (), type, sprite)
};

/// The picture on a cart's sign.
class FruitSpriteSetter : public Component {
 public:
  /// Leaves the sign as it is, and logs, for a kind without a picture.
  void Set(FruitType type);

  std::vector<SpritePerFruitType> spritesPerFruit;

  TESSLO_DESCRIBE(FruitSpriteSetter, (Component), spritesPerFruit)

 private:
  void OnCreate() override;

  Ref<SpriteRenderer> renderer;
};

/// A bubble of as many slots as it has images.
class Bubble : public Component {
 public:
  void SetUp(std::vector<std::string> keywordAudios) {
    this->keywordAudios = std::move(keywordAudios);
  }
  /// Slots below `current` filled; with `playAudio` the count word of `current` is said.
  void Show(const FruitSprite& sprite, int current, int total, bool playAudio);
  void Hide();
  int SpriteCount() const { return static_cast<int>(images.size()); }

  TESSLO_DESCRIBE(Bubble, (Component))

 private:
  void OnCreate() override;

  std::vector<Ref<Image>> images;
  std::vector<std::string> keywordAudios;
};

class BubbleCounter : public Component {
 public:
  void SetUp(const std::vector<std::string>& keywordAudios);
  /// Grows the bubble of `total` slots in, holds it and shrinks it away, over `duration`.
  Task Show(FruitType type, int current, int total, float duration, bool playAudio);

  std::vector<FruitSprite> fruitSprites;

  TESSLO_DESCRIBE(BubbleCounter, (Component), fruitSprites)

 private:
  void OnCreate() override;

  std::vector<Ref<Bubble>> bubbles;
  Ref<Image> backgroundImage;
};

}  // namespace tesslo::StemCountSort
