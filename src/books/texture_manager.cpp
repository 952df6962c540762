/*
 * Turns stored picture files into textures and shares one texture per path among the links that
 * name it. A load looks first among the finished textures, then, if asynchronous, among the
 * conversions under way, and only then asks the asset loader for the file. All of this sits in one
 * process-wide state with no locking of its own, so calls belong on one thread. Making a texture
 * does not count it: the link registers the texture once it holds it, and its Unload gives that
 * count back.
 */
#include "books/texture_manager.h"

#include <map>

#include "books/reference_counts.h"
#include "engine/core/log.h"
#include "shell/util/compressed_texture.h"

namespace tesslo {
namespace {

// A path is in loadingTextures until its conversion runs, and in loadedTextures afterwards if a
// texture came out. Counts are kept per texture, not per path.
struct ManagerState {
  std::map<std::string, AssetRequestPtr> loadingTextures;
  std::map<std::string, std::shared_ptr<Texture>> loadedTextures;
  ReferenceCounts<Texture> referencedTextures;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

bool IsText(const Asset& asset) { return dynamic_cast<const TextAsset*>(&asset) != nullptr; }

void Forget(const std::shared_ptr<Texture>& texture) {
  std::erase_if(State().loadedTextures, [&](const auto& entry) { return entry.second == texture; });
}

}  // namespace

std::shared_ptr<Texture> TextureManager::FindLoadedTexture(const AssetLink& link) {
  const auto found = State().loadedTextures.find(link.path);
  return found == State().loadedTextures.end() ? nullptr : found->second;
}

AssetRequestPtr TextureManager::FindLoadRequest(const AssetLink& link) {
  if (std::shared_ptr<Texture> texture = FindLoadedTexture(link)) {
    return std::make_shared<TextureLoadRequest>(texture);
  }
  auto& loading = State().loadingTextures;
  const auto found = loading.find(link.path);
  if (found == loading.end()) return nullptr;
  if (!found->second->IsAborted()) return found->second;
  // An aborted conversion would hand the next page no picture: that one starts afresh.
  loading.erase(found);
  return nullptr;
}

std::shared_ptr<Texture> TextureManager::ConvertTexture(const AssetLink& link,
                                                        const TextAsset& dataAsset) {
  using enum CompressedTexture::TextureFlags;
  const CompressedTexture file = CompressedTexture::Parse(dataAsset.bytes);
  const TextureOptions options{
      .format = file.Has(HasAlpha) ? PixelFormat::Rgba32 : PixelFormat::Rgb24,
      .readable = file.Has(CanRead),
      .mipmaps = file.Has(UseMipmaps),
      .repeat = file.Has(WrapRepeat)};
  std::shared_ptr<Texture> texture;
  try {
    texture = std::static_pointer_cast<Texture>(
        Texture::Decode(Texture::WithOptions(file.textureData, options)));
  } catch (const std::exception&) {
    return nullptr;
  }
  texture->name = dataAsset.name;
  texture->resourcePath = dataAsset.resourcePath;
  // Filed only after decoding succeeded, so a failed picture is never found as loaded and the next
  // load tries again.
  State().loadedTextures[link.path] = texture;
  return texture;
}

std::shared_ptr<Texture> TextureManager::LoadTexture(const AssetLink& link) {
  if (std::shared_ptr<Texture> texture = FindLoadedTexture(link)) return texture;
  const std::shared_ptr<Asset> data = AssetLoader::LoadAsset(link, TextAsset::kAssetType);
  if (!data || !IsText(*data)) return nullptr;
  return ConvertTexture(link, static_cast<const TextAsset&>(*data));
}

AssetRequestPtr TextureManager::LoadTextureAsync(const AssetLink& link) {
  if (AssetRequestPtr found = FindLoadRequest(link)) return found;
  AssetRequestPtr data = AssetLoader::LoadAssetAsync(link, TextAsset::kAssetType, IsText);
  if (!data) return nullptr;
  // The conversion takes its own entry out, never that of a later load of the path.
  auto self = std::make_shared<std::weak_ptr<AssetLoadRequest>>();
  // The conversion must know its own request, which does not exist yet when the lambda is built,
  // so it gets a shared slot that is filled below. The slot is weak, as a strong pointer would
  // make the request own itself. The link is rebuilt from path and guid because the caller's may
  // be gone when the file arrives.
  auto request = std::make_shared<TextureLoadRequest>(
      data,
      [self, link = TextureAssetLink(link.path, link.guid)](
          const std::shared_ptr<Asset>& source) -> std::shared_ptr<Asset> {
        auto& loading = State().loadingTextures;
        const auto entry = loading.find(link.path);
        // If load A of a path is aborted and load B takes its entry, a late conversion of A finds
        // B's request here and leaves it. Removal comes before the check of the source, so a
        // failed load clears its entry too.
        if (entry != loading.end() && entry->second == self->lock()) loading.erase(entry);
        if (!source || !IsText(*source)) return nullptr;
        return ConvertTexture(link, static_cast<const TextAsset&>(*source));
      });
  *self = request;
  State().loadingTextures[link.path] = request;
  return request;
}

void TextureManager::RegisterReferencedTexture(const Texture& texture) {
  State().referencedTextures.Add(texture);
}

void TextureManager::UnloadTexture(const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  // Two links that registered the same texture leave 1 after the first release, so it stays, and 0
  // after the second, so it is forgotten. Without any count the call only logs.
  const std::optional<int> left = State().referencedTextures.Release(*texture);
  if (!left) {
    Log::Error("Attempted to unload a texture that was not referenced in the first place: {}",
               texture->name);
  } else if (*left < 1) {
    Forget(texture);
  }
}

bool TextureManager::UnloadTextureWithoutReferences(const std::shared_ptr<Texture>& texture) {
  if (!texture || ReferenceCount(*texture) > 0) return false;
  Forget(texture);
  return true;
}

int TextureManager::ReferenceCount(const Texture& texture) {
  return State().referencedTextures.Count(texture);
}

void TextureManager::Reset() { State() = {}; }

void TextureLoadRequest::UnloadAbortedAsset(const std::shared_ptr<Asset>& asset) {
  if (auto texture = std::dynamic_pointer_cast<Texture>(asset)) {
    TextureManager::UnloadTextureWithoutReferences(texture);
  }
}

// The link.

TextureAssetLink& TextureAssetLink::operator=(const TextureAssetLink& other) {
  if (this == &other) return *this;
  AssetLink::operator=(other);
  return *this;
}

TextureAssetLink::~TextureAssetLink() {
  if (AssetRequestPtr request = std::exchange(textureRequest_, nullptr)) request->Abort();
}

std::shared_ptr<Texture> TextureAssetLink::Texture() const {
  return IsCompressed() ? texture_ : std::dynamic_pointer_cast<tesslo::Texture>(Held());
}

std::shared_ptr<Texture> TextureAssetLink::Load() {
  if (!IsCompressed()) {
    Log::Warning("Loading uncompressed texture: {}", path);
    return TypedAssetLink::Load();
  }
  // A link that already holds its texture returns here, so repeated loads add no second count and
  // one Unload balances them.
  if (texture_) return texture_;
  try {
    texture_ = TextureManager::LoadTexture(*this);
  } catch (const std::exception& failure) {
    // A damaged file leaves the picture empty; the page goes on.
    Log::Error("The picture {} cannot be read: {}", path, failure.what());
    return nullptr;
  }
  if (texture_) TextureManager::RegisterReferencedTexture(*texture_);
  return texture_;
}

AssetRequestPtr TextureAssetLink::LoadAsync() {
  if (!IsCompressed()) {
    Log::Warning("Loading uncompressed texture: {}", path);
    return TypedAssetLink::LoadAsync();
  }
  if (texture_) return std::make_shared<TextureLoadRequest>(texture_);
  if (textureRequest_) return textureRequest_;
  AssetRequestPtr request = TextureManager::LoadTextureAsync(*this);
  if (!request) return nullptr;
  // Set before OnDone, since a finished request may call back at once and OnAsyncLoadDone accepts
  // only the request kept here. That callback empties the field, hence the local copy.
  textureRequest_ = request;
  request->OnDone([this, weak = std::weak_ptr(request)] {
    if (const AssetRequestPtr done = weak.lock()) OnAsyncLoadDone(done);
  });
  return request;
}

void TextureAssetLink::OnAsyncLoadDone(const AssetRequestPtr& request) {
  // A late callback of a request that Unload has let go is ignored, so no texture is counted for
  // it.
  if (request != textureRequest_) return;
  textureRequest_ = nullptr;
  texture_ = std::dynamic_pointer_cast<tesslo::Texture>(request->Result());
  if (texture_) TextureManager::RegisterReferencedTexture(*texture_);
}

void TextureAssetLink::Unload() {
  // The field is emptied before Abort, so a callback that Abort sets off finds no matching request
  // in OnAsyncLoadDone.
  if (AssetRequestPtr request = std::exchange(textureRequest_, nullptr)) request->Abort();
  if (std::shared_ptr<tesslo::Texture> texture = std::exchange(texture_, nullptr)) {
    TextureManager::UnloadTexture(texture);
  }
  TypedAssetLink::Unload();
}

}  // namespace tesslo
