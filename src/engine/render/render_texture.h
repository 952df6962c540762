/// A texture that cameras draw into. It keeps its last picture while no camera does.
#pragma once

#include "engine/render/texture.h"

namespace tesslo {

class RenderTexture : public Texture {
 public:
  static constexpr std::string_view kAssetType = "RenderTexture";

  static std::shared_ptr<RenderTexture> Create(int width, int height,
                                               PixelFormat format = PixelFormat::Rgba32);
  ~RenderTexture() override { Release(); }

  /// Until Release it stands for that picture, size included, and not for what cameras draw.
  void Show(const Texture& picture) { shown_ = picture.Store(); }
  /// Frees its memory and forgets its picture; it can be drawn into again.
  void Release();
  const std::shared_ptr<TextureStore>& Store() const override;

  int width = 256;
  int height = 256;
  PixelFormat format = PixelFormat::Rgba32;

  TESSLO_DESCRIBE(RenderTexture, (), width, height, format)

 private:
  std::shared_ptr<TextureStore> shown_;
};

}  // namespace tesslo
