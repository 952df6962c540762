/*
 * Checks how ApplyTextEffects recolours ranges of characters in a text mesh and adds outlines to
 * it. The mesh is changed in place: outline copies of the characters go in front and the
 * characters themselves stay at the end, so that they are drawn on top. Quad finds a character or
 * copy by its place in that order.
 */
#include "books/text_color_regions.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

constexpr int kPer = TextOutline::kVerticesPerCharacter;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kShade{0, 0, 0, 0.5f};

/// The first vertex of quad `quad`.
size_t Quad(int quad) { return static_cast<size_t>(quad) * kPer; }

/// `characters` quads of white vertices, each vertex at x = its character's index.
std::vector<DrawVertex> Mesh(int characters, float alpha = 1) {
  std::vector<DrawVertex> mesh;
  mesh.reserve(static_cast<size_t>(characters) * kPer);
  for (int i = 0; i < characters * kPer; ++i) {
    // Whole-number division gives the vertices of one character the same x, so a vertex still
    // tells which character it came from.
    mesh.push_back({Vec3(i / kPer, 0, 0), Vec2(0), Color::White().WithAlpha(alpha)});
  }
  return mesh;
}

TEST(TextColorRegions, WithoutOutlineOnlyTheRegionsAreRecoloured) {
  std::vector<DrawVertex> mesh = Mesh(4);
  // Both ends of a region are included: 1 to 2 colours the second and third characters, and the
  // checks look at the vertices on either side of each border.
  ApplyTextEffects(mesh, std::vector{ColorRegion(1, 2, kRed, kBlue)}, {});
  ASSERT_EQ(mesh.size(), 4u * kPer);
  EXPECT_EQ(mesh[kPer - 1].color, Color::White());
  EXPECT_EQ(mesh[kPer].color, kRed);
  EXPECT_EQ(mesh[Quad(3) - 1].color, kRed);
  EXPECT_EQ(mesh[Quad(3)].color, Color::White());
}

TEST(TextColorRegions, QualityOneDrawsFourCopiesAroundEachCharacterBeneathIt) {
  std::vector<DrawVertex> mesh = Mesh(1, 0.5f);
  ApplyTextEffects(mesh, {}, {.size = 2, .quality = 1, .color = kShade});
  // Four copies and the character itself make five quads, with the copies one outline size away
  // along each axis.
  ASSERT_EQ(mesh.size(), 5u * kPer);
  const Vec3 offsets[] = {{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}};
  for (int copy = 0; copy < 4; ++copy) {
    const DrawVertex& vertex = mesh[Quad(copy)];
    EXPECT_NEAR(vertex.position.x, offsets[copy].x, 1e-5f) << copy;
    EXPECT_NEAR(vertex.position.y, offsets[copy].y, 1e-5f) << copy;
    // Half the shade's alpha remains: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(vertex.color, kShade.WithAlpha(0.25f)) << "scaled by the character's alpha";
  }
  EXPECT_EQ(mesh.back().position, Vec3(0));
  EXPECT_EQ(mesh.back().color, Color::White().WithAlpha(0.5f));
}

TEST(TextColorRegions, EveryCharacterIsOutlinedInTheColourOfItsRegion) {
  std::vector<DrawVertex> mesh = Mesh(3);
  // A region's first colour is for the character and its second for the outline. Character 0 thus
  // has 4 blue copies, while the other two take the outline's own colour for their 8.
  ApplyTextEffects(mesh, std::vector{ColorRegion(0, 0, kRed, kBlue)},
                   {.quality = 1, .useGraphicAlpha = false, .color = kShade});
  ASSERT_EQ(mesh.size(), 15u * kPer);
  int blue = 0;
  int shade = 0;
  for (const DrawVertex& vertex : mesh) {
    blue += vertex.color == kBlue;
    shade += vertex.color == kShade;
  }
  EXPECT_EQ(blue, 4 * kPer);
  EXPECT_EQ(shade, 8 * kPer);
  // The 3 * 4 = 12 copies fill quads 0 to 11, so quad 12 is the first character.
  EXPECT_EQ(mesh[Quad(12)].color, kRed) << "the characters come after every copy";
  EXPECT_EQ(mesh.back().color, Color::White());
}

TEST(TextColorRegions, RegionsPastACutShortTextAreClamped) {
  std::vector<DrawVertex> mesh = Mesh(2);
  // The mesh has only characters 0 and 1. The first region is cut to character 1, and the second
  // lies wholly past the end and must not colour anything, or the last vertex would be blue.
  const std::vector regions{ColorRegion(1, 5, kRed, kBlue), ColorRegion(4, 6, kBlue, kRed)};
  ApplyTextEffects(mesh, regions, {.quality = 2});
  // At quality 2 each character has 8 copies besides itself, which makes 9 quads.
  EXPECT_EQ(mesh.size(), 2u * kPer * 9);
  EXPECT_EQ(mesh.back().color, kRed);
  // A region refuses a negative start and an end before its start when it is made, whereas an end
  // past the text is accepted, since the text's length is not known there.
  EXPECT_THROW(ColorRegion(-1, 2, kRed, kBlue), std::out_of_range);
  EXPECT_THROW(ColorRegion(3, 2, kRed, kBlue), std::out_of_range);
  std::vector<DrawVertex> empty;
  // With no characters there is nothing to copy, whatever the quality or the regions.
  ApplyTextEffects(empty, regions, {.quality = 3});
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace tesslo
