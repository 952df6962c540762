/// Book pictures are stored as compressed texture files: the picture behind a header that says
/// how to make its texture. The manager makes one texture per path, shares it between the links
/// that name it, and destroys it when the last of them lets go. Its counts are its own: the file a
/// texture came from is not held at all.
#pragma once

#include "books/asset_loader.h"
#include "engine/render/texture.h"

namespace tesslo {

/// A link to a texture. One whose path ends in exactly `.bytes` names a compressed texture file.
class TextureAssetLink : public TypedAssetLink<Texture> {
 public:
  using TypedAssetLink::TypedAssetLink;
  /// A copy names the same picture and holds nothing yet.
  TextureAssetLink(const TextureAssetLink& other) : TypedAssetLink(other) {}
  TextureAssetLink& operator=(const TextureAssetLink& other);
  ~TextureAssetLink() override;

  bool IsCompressed() const { return Details().IsCompressedTexture(); }
  /// None, with the reason in the log, when the picture cannot be made.
  std::shared_ptr<Texture> Load();
  AssetRequestPtr LoadAsync();
  void Unload() override;
  std::shared_ptr<Texture> Texture() const;

  TESSLO_DESCRIBE(TextureAssetLink, (AssetLink))

 private:
  void OnAsyncLoadDone(const AssetRequestPtr& request);

  AssetRequestPtr textureRequest_;
  std::shared_ptr<tesslo::Texture> texture_;
};

/// The result of an aborted load is destroyed unless somebody holds it.
class TextureLoadRequest : public AssetLoadRequest {
 public:
  using AssetLoadRequest::AssetLoadRequest;

 protected:
  void UnloadAbortedAsset(const std::shared_ptr<Asset>& asset) override;
};

namespace TextureManager {

std::shared_ptr<Texture> LoadTexture(const AssetLink& link);
AssetRequestPtr LoadTextureAsync(const AssetLink& link);
std::shared_ptr<Texture> FindLoadedTexture(const AssetLink& link);
/// A finished texture, or the conversion under way; an aborted one is never handed on.
AssetRequestPtr FindLoadRequest(const AssetLink& link);
/// Throws std::invalid_argument when the data is no compressed texture file; none when its
/// picture cannot be decoded.
std::shared_ptr<Texture> ConvertTexture(const AssetLink& link, const TextAsset& dataAsset);

void RegisterReferencedTexture(const Texture& texture);
void UnloadTexture(const std::shared_ptr<Texture>& texture);
bool UnloadTextureWithoutReferences(const std::shared_ptr<Texture>& texture);
int ReferenceCount(const Texture& texture);
/// Forgets every texture and count, as at the start of the process.
void Reset();

}  // namespace TextureManager
}  // namespace tesslo
