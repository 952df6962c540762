/*
 * Checks whether a tap on a picture counts as a hit, judged by the alpha of the texture pixel
 * under it. PixelUnder turns a point measured from the picture's middle into a pixel, and
 * IsPictureHit compares that pixel's alpha with the threshold. The alpha comes from a function the
 * caller passes in, so no real texture is needed.
 */
#include "books/picture_hit.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

/// A 100 by 100 picture of a 4 by 4 texture whose left half is clear.
PictureHitArea Picture(float threshold) {
  return {.alphaHitTestThreshold = threshold, .size = {100, 100}, .textureSize = glm::ivec2(4)};
}

std::optional<float> LeftHalfClear(glm::ivec2 pixel) { return pixel.x < 2 ? 0.0f : 1.0f; }

TEST(PictureHit, OnlyTheOpaquePartOfThePictureIsHit) {
  // The point lies at (30 + 50) / 100 * 4 = 3.2, which is pixel 3 in the opaque half; -30 gives
  // 0.8 and so pixel 1, which is clear.
  EXPECT_TRUE(IsPictureHit(Picture(0.5f), {30, 0}, LeftHalfClear));
  EXPECT_FALSE(IsPictureHit(Picture(0.5f), {-30, 0}, LeftHalfClear));
  EXPECT_FALSE(IsPictureHit(Picture(0.01f), {-30, 0}, LeftHalfClear)) << "clear is never hit";
  EXPECT_TRUE(IsPictureHit(Picture(0), {-30, 0}, LeftHalfClear)) << "no threshold, all of it";
  // No alpha is above 1, so a threshold of 1.5 lets nothing be hit.
  EXPECT_FALSE(IsPictureHit(Picture(1.5f), {30, 0}, LeftHalfClear));
  EXPECT_TRUE(IsPictureHit(Picture(0.5f), {-30, 0}, [](glm::ivec2) { return std::nullopt; }))
      << "an unreadable texture hits everywhere";
  PictureHitArea blank = Picture(0.5f);
  blank.textureSize.reset();
  EXPECT_TRUE(IsPictureHit(blank, {-30, 0}, LeftHalfClear));
}

TEST(PictureHit, TheRightAndTopEdgesLieOffTheTexture) {
  EXPECT_EQ(PixelUnder(Picture(1), {-50, -50}), glm::ivec2(0, 0));
  EXPECT_EQ(PixelUnder(Picture(1), {30, 30}), glm::ivec2(3, 3));
  // Positions are rounded, not cut off, so the last half pixel before the right and top edges
  // already falls outside the pixels 0 to 3.
  EXPECT_EQ(PixelUnder(Picture(1), {45, 0}), std::nullopt) << "3.8 is taken to 4";
  EXPECT_EQ(PixelUnder(Picture(1), {50, 0}), std::nullopt);
  EXPECT_EQ(PixelUnder(Picture(1), {0, 50}), std::nullopt);
  EXPECT_FALSE(IsPictureHit(Picture(0.5f), {50, 0}, LeftHalfClear));
  // Halves go to the even pixel: 0.5 of a pixel is 0, 1.5 is 2.
  EXPECT_EQ(PixelUnder(Picture(1), {-50 + 12.5f, -50 + 37.5f}), glm::ivec2(0, 2));
  PictureHitArea right = Picture(1);
  // The picture shows only the right half of the texture, so its left edge is at 0.5 * 4 = pixel
  // 2.
  right.uvRect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(PixelUnder(right, {-50, 0}), glm::ivec2(2, 2));
}

}  // namespace
}  // namespace tesslo
