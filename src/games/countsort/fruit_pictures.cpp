/*
 * Draws the kind of fruit on a sign and runs the counting bubble. The counter gathers its bubbles
 * when it is created, so SetUp has to come later to reach them with the words. For each showing it
 * picks the bubble whose slot count equals the total, lets that bubble fill its slots and speak,
 * and scales its own object in and out around it.
 */
#include "games/countsort/fruit_pictures.h"

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::StemCountSort {
namespace {

constexpr int kVoiceSource = 1;
/// Shares of a showing: it grows in, holds, then shrinks away.
constexpr float kGrowShare = 0.35f;
// Measured from the start of the showing, so it includes the growth, and with the shrinking it
// adds up to the whole. Over 2 seconds the bubble is grown at 0.7, starts to shrink at 1.4 and is
// gone at 2.
constexpr float kHoldShare = 0.7f;
constexpr float kShrinkShare = 0.3f;

}  // namespace

void FruitSpriteSetter::OnCreate() { renderer = Owner().Get<SpriteRenderer>(); }

void FruitSpriteSetter::Set(FruitType type) {
  const auto entry = std::ranges::find(spritesPerFruit, type, &SpritePerFruitType::type);
  if (entry == spritesPerFruit.end() || !renderer) {
    Log::Error("Can't find sprite for {}", FruitName(type));
    return;
  }
  renderer->sprite = entry->sprite;
}

void Bubble::OnCreate() {
  for (Image* image : Owner().AllBelow<Image>(Search::All)) {
    // An image on the bubble's own object is no slot; counting it would upset the match between
    // SpriteCount and the total.
    if (&image->Owner() != &Owner()) images.emplace_back(image);
  }
  Hide();
}

void Bubble::Hide() { Owner().SetActive(false); }

void Bubble::Show(const FruitSprite& sprite, int current, int total, bool playAudio) {
  Owner().SetActive(true);
  if (playAudio && !keywordAudios.empty()) {
    // The word for 1 sits at index 0, so a count of 2 plays index 1. A count past the last word is
    // silent, but the slots are still filled.
    const size_t index = static_cast<size_t>(std::max(current - 1, 0));
    const std::string word = index < keywordAudios.size() ? keywordAudios[index] : "";
    if (!word.empty()) {
      CommonDataCollectionManager::AudioPlayed(word);
      PlayOneShotSound(word, kVoiceSource);
    }
  }
  for (int i = 0; i < total && i < SpriteCount(); ++i) {
    if (images[i]) images[i]->sprite = i < current ? sprite.filled : sprite.unfilled;
  }
}

void BubbleCounter::OnCreate() {
  for (Bubble* bubble : Owner().AllBelow<Bubble>(Search::All)) bubbles.emplace_back(bubble);
  backgroundImage = Owner().Get<Image>();
  Owner().SetLocalScale(Vec3(0));
}

void BubbleCounter::SetUp(const std::vector<std::string>& keywordAudios) {
  for (const Ref<Bubble>& bubble : bubbles) bubble->SetUp(keywordAudios);
}

Task BubbleCounter::Show(FruitType type, int current, int total, float duration, bool playAudio) {
  const auto found = std::ranges::find_if(
      bubbles, [total](const Ref<Bubble>& bubble) { return bubble->SpriteCount() == total; });
  // With no bubble of that size the task ends at once, without taking up `duration`.
  if (found == bubbles.end()) co_return;
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): held across the waits below.
  const Ref<Bubble> bubble = *found;
  const auto sprite = std::ranges::find(fruitSprites, type, &FruitSprite::type);
  Owner().SetLocalScale(Vec3(0));
  bubble->Show(sprite != fruitSprites.end() ? *sprite : FruitSprite{}, current, total, playAudio);
  Tweens::Scale(Owner(), Vec3(1), kGrowShare * duration).WithEase(Ease::OutBack);
  co_await Seconds(kHoldShare * duration);
  Tweens::Scale(Owner(), Vec3(0), kShrinkShare * duration);
  co_await Seconds(kShrinkShare * duration);
  if (bubble) bubble->Hide();
}

}  // namespace tesslo::StemCountSort
