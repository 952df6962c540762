/*
 * Makes textures from encoded files, bitmaps, raw pixels or nothing, each a handle on a
 * TextureStore that holds the contents. On the main thread Decode hands the work to a worker, and
 * on other threads it decodes before it returns. Update, Replace and LendPictureBuffer accept only
 * blank textures, those whose source is Updates. New contents raise the store's revision.
 */
#include "engine/render/texture.h"

#include <thread>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/render/texture_store.h"

namespace tesslo {
namespace {

using Source = TextureStore::Source;

/// Followed by one byte for each option, in declared order, and then the picture.
constexpr std::string_view kOptionsMark = "TXO1";
constexpr size_t kOptionCount = 4;

const std::thread::id mainThread = std::this_thread::get_id();

// Cuts the mark and the option bytes, 8 in all, off the front, so that `bytes` is left with the
// picture alone. Without the mark, or when too short, `bytes` stays as it is and the options are
// the defaults.
TextureOptions TakeOptions(std::string& bytes) {
  const size_t length = kOptionsMark.size() + kOptionCount;
  if (!bytes.starts_with(kOptionsMark) || bytes.size() < length) return {};
  const std::string values = bytes.substr(kOptionsMark.size(), kOptionCount);
  // Compares with the number of entries, which takes the formats to count up from zero without
  // gaps.
  if (uint8_t(values[0]) >= EnumEntries(PixelFormat{}).size()) {
    throw std::runtime_error("its pixel format is unknown");
  }
  bytes.erase(0, length);
  return {PixelFormat(values[0]), values[1] != 0, values[2] != 0, values[3] != 0};
}

void DecodeOnWorker(const std::shared_ptr<Texture>& texture) {
  // The job holds the store but only a weak pointer to the texture, so decoding can finish after
  // the texture is gone; its error is then dropped.
  Workers::Run([store = texture->Store(), weak = std::weak_ptr(texture)]() mutable -> Action {
    store->FinishDecoding();
    return [store = std::move(store), weak] {
      // A frame that went without the picture is drawn again now that it is there.
      if (std::exchange(store->isAwaited, false)) ++store->revision;
      const std::shared_ptr<Texture> owner = weak.lock();
      if (!owner || store->error.empty()) return;
      Log::Error("The Texture {} cannot be loaded: {}", owner->resourcePath, store->error);
    };
  });
}

}  // namespace

std::shared_ptr<Asset> Texture::Decode(std::string bytes) {
  const TextureOptions options = TakeOptions(bytes);
  std::shared_ptr<Texture> texture(new Texture);
  texture->store_ =
      std::make_shared<TextureStore>(Source::Picture, Bitmap::Measure(bytes), options);
  TextureStore& store = *texture->store_;
  store.encoded = std::move(bytes);
  // A broken picture shows itself differently on each path: here the texture is returned and the
  // error logged later, while below it is thrown to the caller. The size comes from Measure, so it
  // is known before decoding either way.
  if (std::this_thread::get_id() == mainThread) {
    store.DecodeLater();
    DecodeOnWorker(texture);
  } else {
    store.FinishDecoding();
    if (!store.error.empty()) throw std::runtime_error(store.error);
  }
  return texture;
}

// Writes what TakeOptions reads, so the two must agree on the order of the bytes. A picture of 100
// bytes becomes 108.
std::string Texture::WithOptions(std::string_view picture, TextureOptions options) {
  std::string bytes(kOptionsMark);
  bytes += {char(options.format), options.readable, options.mipmaps, options.repeat};
  return bytes.append(picture);
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, TextureOptions options) {
  const glm::ivec2 size(bitmap.width, bitmap.height);
  if (size.x < 1 || size.y < 1 || bitmap.pixels.size() != size_t(size.x) * size.y) {
    throw std::invalid_argument("the bitmap's pixels do not fill its size");
  }
  std::shared_ptr<Texture> texture(new Texture);
  texture->store_ = std::make_shared<TextureStore>(Source::Picture, size, options);
  texture->store_->TakePicture(std::move(bitmap));
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(glm::ivec2 size, std::vector<uint8_t> pixels,
                                             TextureOptions options) {
  if (options.format == PixelFormat::Alpha8 || options.readable) {
    throw std::invalid_argument("only colour pictures that nobody reads back come as pixels");
  }
  // With sizeof first the product is worked out in size_t and not in int.
  if (size.x < 1 || size.y < 1 || pixels.size() != sizeof(Pixel) * size.x * size.y) {
    throw std::invalid_argument("the pixels do not fill the size");
  }
  std::shared_ptr<Texture> texture(new Texture);
  texture->store_ = std::make_shared<TextureStore>(Source::Picture, size, options);
  texture->store_->bytes = std::move(pixels);
  texture->store_->PrepareBytes();
  return texture;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height, TextureOptions options) {
  if (width < 1 || height < 1) throw std::invalid_argument("a texture needs a size");
  std::shared_ptr<Texture> texture(new Texture);
  texture->store_ =
      std::make_shared<TextureStore>(Source::Updates, glm::ivec2(width, height), options);
  return texture;
}

int Texture::Width() const { return Store()->size.x; }
int Texture::Height() const { return Store()->size.y; }
Vec2 Texture::Size() const { return Store()->size; }
const TextureOptions& Texture::Options() const { return Store()->options; }

// Finishes the decoding first, so a call soon after Decode still finds the picture. Null means
// that the texture is not readable or that the store has no readable pixels. The pointer is into
// the store and must not outlive it.
const Bitmap* Texture::Pixels() const {
  if (!Options().readable) return nullptr;
  store_->FinishDecoding();
  return store_->readable.pixels.empty() ? nullptr : &store_->readable;
}

// `rows` holds the region's rows without gaps between them; bytes beyond the region are ignored.
void Texture::Update(int x, int y, int width, int height, std::span<const uint8_t> rows) {
  TextureStore& store = *Store();
  const size_t rowBytes = store.PixelBytes() * width;
  if (store.source != Source::Updates || std::min({x, y, width, height}) < 0 ||
      x + width > store.size.x || y + height > store.size.y || rows.size() < rowBytes * height) {
    throw std::invalid_argument("the region does not fit the texture");
  }
  // The first update makes room for the whole picture, zero where nothing has been written yet.
  store.bytes.resize(store.PictureBytes());
  for (int row = 0; row < height; ++row) {
    // In a texture 100 pixels wide, a region at x 10 and y 2 starts at pixel 210, and its next row
    // at 310.
    const size_t start = store.PixelBytes() * (size_t(y + row) * store.size.x + x);
    std::copy_n(rows.data() + rowBytes * row, rowBytes, store.bytes.data() + start);
  }
  // The changed rows run from changedFrom up to but not including changedTo, and a changedTo of 0
  // means that none are waiting. Rows 4 to 8 joined with an update of 2 to 3 become 2 to 8.
  store.changedFrom = store.changedTo > 0 ? std::min(store.changedFrom, y) : y;
  store.changedTo = std::max(store.changedTo, y + height);
  ++store.revision;
}

// Swaps instead of copying, so the caller gets the former contents back in `pixels`. The size must
// match exactly, and all rows count as changed.
void Texture::Replace(std::vector<uint8_t>& pixels) {
  TextureStore& store = *Store();
  if (store.source != Source::Updates || pixels.size() != store.PictureBytes()) {
    throw std::invalid_argument("the picture does not fit the texture");
  }
  // Of one that holds no picture yet, what comes back is empty.
  store.bytes.swap(pixels);
  store.changedFrom = 0;
  store.changedTo = store.size.y;
  ++store.revision;
}

std::shared_ptr<PictureBuffer> Texture::LendPictureBuffer() {
  TextureStore& store = *Store();
  if (store.source != Source::Updates) throw std::invalid_argument("only a blank texture lends");
  // Set even when the buffer below is plain memory, since StopLending goes by this flag and not by
  // whether there was a lender.
  store.lendsPictures = true;
  if (const auto lender = store.lender.lock()) {
    if (auto buffer = lender->Lend()) return buffer;
  }
  // Until the texture is drawn, or while the driver holds all of its buffers.
  auto buffer = std::make_shared<PictureBuffer>();
  buffer->own.resize(store.PictureBytes());
  buffer->pixels = buffer->own;
  return buffer;
}

// Checks the buffer before it touches the store, so a null or wrongly sized one leaves the shown
// picture as it was.
void Texture::Show(std::shared_ptr<PictureBuffer> buffer) {
  TextureStore& store = *Store();
  if (!buffer || buffer->pixels.size() != store.PictureBytes()) {
    throw std::invalid_argument("the picture does not fit the texture");
  }
  store.shownBuffer = std::move(buffer);
  ++store.revision;
}

void Texture::StopLending() {
  TextureStore& store = *Store();
  // A second call in a row does nothing, and so raises no revision.
  if (!std::exchange(store.lendsPictures, false)) return;
  store.lender.reset();
  // The renderer lets its buffers go as it next takes the texture's contents.
  ++store.revision;
}

}  // namespace tesslo
