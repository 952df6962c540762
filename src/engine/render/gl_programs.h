/// The shader programs, each built when first used. They are as short as can be, because a
/// software driver pays for every instruction in every pixel. Internal to the renderer.
#pragma once

#include "engine/render/pass.h"

namespace tesslo {

class GlPrograms {
 public:
  enum Attribute { kPosition, kUv, kColor };
  static constexpr int kMaskUnit = 1;

  GlPrograms() = default;
  GlPrograms(const GlPrograms&) = delete;
  ~GlPrograms();

  /// Throws when the driver rejects the program.
  void Use(bool isTextured, const ShapeMask* mask);

 private:
  struct Program {
    unsigned name = 0;
    int mask = -1;
    int clipToMask = -1;
    int maskLines = -1;
    int maskUv = -1;
  };
  Program programs_[2][2]{};
};

}  // namespace tesslo
