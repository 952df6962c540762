#include "engine/render/gl_painter.h"

#include <GLES3/gl3.h>

#include "engine/render/occlusion.h"

namespace tesslo {
namespace {

void Switch(GLenum capability, bool isOn) { isOn ? glEnable(capability) : glDisable(capability); }

/// How triangles meet what is already there.
struct Mode {
  enum class Stencil { Ignore, MarkOnly, AvoidMarks };

  bool blends = true;
  bool writesDepth = false;
  DepthTest depthTest = DepthTest::Visible;
  Stencil stencil = Stencil::Ignore;
};

Mode ModeOf(const MeshDraw& mesh, const TextureUse& texture) {
  Mode mode{.depthTest = mesh.depthTest};
  if (mesh.shader == Shader::OutlineMask) mode.stencil = Mode::Stencil::MarkOnly;
  if (mesh.shader == Shader::OutlineFill) mode.stencil = Mode::Stencil::AvoidMarks;
  if (mesh.shader == Shader::Lit || mesh.shader == Shader::Unlit) mode.writesDepth = true;
  mode.blends = IsBlended(mesh, texture);
  return mode;
}

void Apply(const Mode& mode) {
  Switch(GL_BLEND, mode.blends);
  glDepthMask(mode.writesDepth);
  // The driver numbers its comparisons in the same order.
  glDepthFunc(GL_NEVER + std::clamp(int(mode.depthTest) - int(DepthTest::Never), 0, 7));
  const bool paints = mode.stencil != Mode::Stencil::MarkOnly;
  glColorMask(paints, paints, paints, paints);
  Switch(GL_STENCIL_TEST, mode.stencil != Mode::Stencil::Ignore);
  glStencilFunc(paints ? GL_NOTEQUAL : GL_ALWAYS, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void ClearDepth() {
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void DescribeAttribute(GLuint attribute, int count, GLenum type, size_t offset) {
  glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(PassVertex),
                        GlOffset(offset));
}

/// Rings that hold three frames of the sprites' bench scene as they start; they grow as needed.
constexpr size_t kFirstVertexRingBytes = size_t(1) << 20;
constexpr size_t kFirstIndexRingBytes = size_t(256) << 10;
/// Pictures on their way to the driver: one as large as a 1280x720 window, or a few smaller. Its
/// memory is all resident, so a larger picture, such as a whole backdrop, bypasses it.
constexpr size_t kPictureRingBytes = size_t(4) << 20;
/// A pass's vertices start on a line of the processor's cache.
constexpr size_t kVertexAlignment = 64;

/// A driver that takes the calls on a thread of its own copies a small upload along with its call,
/// but for a large one it stops and runs everything queued so far on the app's thread, drawing
/// included. Pieces of this size keep the app's thread out of the driver's work.
constexpr size_t kUploadPieceBytes = 4096;

void SendInPieces(GLenum buffer, size_t offset, std::span<const std::byte> bytes) {
  for (size_t sent = 0; sent < bytes.size(); sent += kUploadPieceBytes) {
    const size_t piece = std::min(kUploadPieceBytes, bytes.size() - sent);
    glBufferSubData(buffer, GLintptr(offset + sent), GLsizeiptr(piece), bytes.data() + sent);
  }
}

/// Only inside `rect`, unless it is the whole target.
void Scissor(const PixelRect& rect, bool isWhole) {
  Switch(GL_SCISSOR_TEST, !isWhole);
  if (!isWhole) glScissor(rect.x, rect.y, rect.width, rect.height);
}

bool IsWhole(std::span<const PixelRect> rects, glm::ivec2 size) {
  return rects.size() == 1 && rects[0] == PixelRect::Whole(size);
}

/// Where the batch may draw on a target of `size`.
PixelRect BatchReach(const Pass& pass, const Batch& batch, glm::ivec2 size) {
  switch (batch.kind) {
    case Batch::Kind::ClearDepth: return PixelRect::Whole(size);
    case Batch::Kind::Mesh: {
      const auto reach = ReachOf(pass, pass.meshes[size_t(batch.mesh)]);
      return reach ? PixelsOf(reach->first, reach->second, size) : PixelRect::Whole(size);
    }
    default: return PixelsOf(batch.low, batch.high, size);
  }
}

void ClearColor(Color color, const TextureStore* target) {
  if (!target || target->options.IsOpaque()) color.a = 1;
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool HasMeshes(std::span<const Pass> passes) {
  return std::ranges::any_of(passes, [](const Pass& pass) { return !pass.meshes.empty(); });
}

void Unpremultiply(Pixel& pixel) {
  if (pixel.a == 0 || pixel.a == 255) return;
  for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
    *channel = uint8_t(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
  }
}

}  // namespace

GlPainter::GlPainter(unsigned windowFramebuffer) : windowFramebuffer_(windowFramebuffer) {
  programs_.Use(true, nullptr);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  if (GlStreamRing::IsSupported()) {
    vertexRing_ = std::make_unique<GlStreamRing>(GL_ARRAY_BUFFER, kFirstVertexRingBytes);
    indexRing_ = std::make_unique<GlStreamRing>(GL_ELEMENT_ARRAY_BUFFER, kFirstIndexRingBytes);
    pictureRing_ = std::make_unique<GlStreamRing>(GL_PIXEL_UNPACK_BUFFER, kPictureRingBytes,
                                                  GlStreamRing::Growth::Fixed);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  }
  for (const GLuint attribute : {GlPrograms::kPosition, GlPrograms::kUv, GlPrograms::kColor}) {
    glEnableVertexAttribArray(attribute);
  }
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DITHER);
  glGenSamplers(2, nearestSamplers_);
  for (const bool repeats : {false, true}) {
    const GLuint sampler = nearestSamplers_[repeats];
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
      glSamplerParameteri(sampler, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
  }
}

GlPainter::~GlPainter() {
  glBindSampler(0, 0);
  glDeleteSamplers(2, nearestSamplers_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GlPainter::DrawWindow(std::span<const Pass> passes, glm::ivec2 size, bool waitsForPictures,
                           std::span<const PixelRect> rects) {
  BeginDrawing(waitsForPictures);
  if (vertexRing_) {
    for (GlStreamRing* ring : {vertexRing_.get(), indexRing_.get(), pictureRing_.get()}) {
      ring->StartFrame();
    }
  }
  // Whole pictures wait until their pass's triangles are handed over; see DrawPass.
  defersPictures_ = true;
  RefreshTexturesOf(passes);
  defersPictures_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_);
  DrawPasses(passes, size, nullptr, rects);
  glDisable(GL_SCISSOR_TEST);
  meshShader_.ForgetUnused();
  // A driver with a thread of its own then starts on the frame while the app finishes it.
  glFlush();
}

Bitmap GlPainter::Read(const std::shared_ptr<TextureStore>& target) {
  BeginDrawing(true);
  Refresh(target).BindAsTarget(false);
  Bitmap bitmap{target->size.x, target->size.y};
  bitmap.pixels.resize(size_t(bitmap.width) * bitmap.height);
  glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  if (!target->isOpaque) std::ranges::for_each(bitmap.pixels, Unpremultiply);
  meshShader_.ForgetUnused();
  return bitmap;
}

void GlPainter::DropOrphans() {
  for (auto entry = textures_.begin(); entry != textures_.end();) {
    if (!entry->second.IsOrphan()) {
      ++entry;
      continue;
    }
    std::shared_ptr<GlPictureRing> ring = entry->second.TakeRing();
    if (ring && ring->IsLent()) lentRings_.push_back(std::move(ring));
    entry = textures_.erase(entry);
  }
  std::erase_if(lentRings_, [](const auto& ring) { return !ring->IsLent(); });
  pool_.Age();
}

void GlPainter::BeginDrawing(bool waitsForPictures) {
  waitsForPictures_ = waitsForPictures;
  // Pictures and triangles handed over in an earlier frame are behind this point, where the
  // driver's thread has little left to catch up with: one fence for all of them.
  if (readBy_.use_count() == 1) return;
  readBy_->Place();
  readBy_ = std::make_shared<GlFence>();
}

GlTexture& GlPainter::Refresh(const std::shared_ptr<TextureStore>& store) {
  // An orphan's weak pointer pins its store's memory, so no new store can have that address.
  GlTexture& texture = textures_.try_emplace(store.get(), store, pool_).first->second;
  // A picture that a worker is still decoding is left out of this frame instead of waited for.
  texture.isAwaited = store->IsDecoding() && !waitsForPictures_;
  if (texture.isAwaited) {
    store->isAwaited = true;
    return texture;
  }
  if (defersPictures_ && store->shownBuffer) return texture;
  if (!texture.TakeChange(*store)) return texture;
  if (store->source == TextureStore::Source::Passes) {
    RefreshTexturesOf(store->passes);
    texture.BindAsTarget(HasMeshes(store->passes));
    const PixelRect whole[] = {PixelRect::Whole(store->size)};
    DrawPasses(store->passes, store->size, store.get(), whole);
  } else {
    texture.Upload(*store, readBy_, pictureRing_.get());
  }
  return texture;
}

void GlPainter::RefreshTexturesOf(std::span<const Pass> passes) {
  for (const Pass& pass : passes) {
    for (const Batch& batch : pass.batches) {
      if (batch.texture.store) Refresh(batch.texture.store);
    }
    for (const ShapeMask& mask : pass.masks) Refresh(mask.texture.store);
  }
}

void GlPainter::DrawPasses(std::span<const Pass> passes, glm::ivec2 size,
                           const TextureStore* target, std::span<const PixelRect> rects) {
  glViewport(0, 0, size.x, size.y);
  const bool isWhole = IsWhole(rects, size);
  const auto clear = [&](Color color) {
    for (const PixelRect& rect : rects) {
      Scissor(rect, isWhole);
      ClearColor(color, target);
    }
  };
  const auto fillsTarget = [](const Pass& pass) { return pass.isCovering || pass.clear; };
  if (std::ranges::none_of(passes, fillsTarget)) clear(Color::Clear());
  for (const Pass& pass : passes) {
    if (pass.clear) clear(*pass.clear);
    if (!pass.batches.empty()) DrawPass(pass, size, target, rects);
  }
}

void GlPainter::DrawPass(const Pass& pass, glm::ivec2 size, const TextureStore* target,
                         std::span<const PixelRect> rects) {
  const bool hasDepth = !pass.meshes.empty();
  if (hasDepth) meshShader_.Shade(pass);
  Send(pass, hasDepth);
  // Pictures handed over in a buffer go last, so that no call that waits for the driver's thread,
  // as a glyph atlas's update does, has the app's thread do their copy.
  const bool defers = std::exchange(defersPictures_, false);
  RefreshTexturesOf({&pass, 1});
  defersPictures_ = defers;

  batchRects_.clear();
  meshRects_.clear();
  for (const Batch& batch : pass.batches) {
    batchRects_.push_back(BatchReach(pass, batch, size));
    if (batch.kind == Batch::Kind::Mesh) meshRects_.push_back(batchRects_.back());
  }
  const bool isWhole = IsWhole(rects, size);
  for (const PixelRect& rect : rects) {
    Scissor(rect, isWhole);
    // Only meshes write depth and stencil, so where none reaches, neither needs clearing.
    const bool meetsMeshes =
        std::ranges::any_of(meshRects_, [&](const PixelRect& mesh) { return mesh.Overlaps(rect); });
    Switch(GL_DEPTH_TEST, meetsMeshes);
    if (meetsMeshes) ClearDepth();
    DrawBatchesIn(pass, rect, target, meetsMeshes);
  }
  Apply({});
}

void GlPainter::DrawBatchesIn(const Pass& pass, const PixelRect& rect, const TextureStore* target,
                              bool meetsMeshes) {
  waitingRims_.clear();
  for (size_t i = 0; i < pass.batches.size(); ++i) {
    const Batch& batch = pass.batches[i];
    // A texture cannot be read while it is drawn into.
    if (target && batch.texture.store.get() == target) continue;
    const bool reaches = batchRects_[i].Overlaps(rect);
    if (batch.kind == Batch::Kind::Mesh) {
      // The rims wait for as long as they would in the whole pass.
      if (reaches) {
        DrawMesh(pass, batch);
      } else if (!IsSolid(pass.meshes[size_t(batch.mesh)], batch.texture)) {
        DrawWaitingRims();
      }
      continue;
    }
    DrawWaitingRims();
    if (batch.kind == Batch::Kind::ClearDepth) {
      if (meetsMeshes) ClearDepth();
      continue;
    }
    if (!reaches) continue;
    Apply({.blends = batch.kind == Batch::Kind::Blended});
    DrawTriangles(batch.texture, batch.mask == Batch::kNone ? nullptr : &pass.masks[batch.mask],
                  {batch.firstIndex, batch.indexCount}, batch.isOneToOne);
  }
  DrawWaitingRims();
}

void GlPainter::DrawMesh(const Pass& pass, const Batch& batch) {
  const ShadedMesh& shaded = meshShader_.meshes[batch.mesh];
  Mode mode = ModeOf(pass.meshes[batch.mesh], batch.texture);
  const bool isSolid = !mode.blends && mode.depthTest == DepthTest::Visible;
  if (!isSolid) DrawWaitingRims();
  Apply(mode);
  DrawTriangles(batch.texture, nullptr, shaded.body);
  if (isSolid) {
    waitingRims_.emplace_back(&batch.texture, shaded.rim);
    return;
  }
  mode.blends = true;
  mode.writesDepth = false;
  Apply(mode);
  DrawTriangles(batch.texture, nullptr, shaded.rim);
}

void GlPainter::DrawWaitingRims() {
  if (waitingRims_.empty()) return;
  Apply({});
  for (const auto& [texture, rim] : waitingRims_) DrawTriangles(*texture, nullptr, rim);
  waitingRims_.clear();
}

void GlPainter::DescribeVertices(size_t start) {
  DescribeAttribute(GlPrograms::kPosition, 4, GL_FLOAT, start + offsetof(PassVertex, position));
  DescribeAttribute(GlPrograms::kUv, 2, GL_FLOAT, start + offsetof(PassVertex, uv));
  DescribeAttribute(GlPrograms::kColor, 4, GL_UNSIGNED_BYTE, start + offsetof(PassVertex, color));
}

void GlPainter::Send(const Pass& pass, bool withMeshes) {
  if (vertexRing_ && SendThroughRings(pass, withMeshes)) return;
  // The meshes' triangles follow the pass's own in the same buffers, which spares a copy of both.
  // A buffer made with its bytes has a driver with a thread of its own stop the app's thread until
  // that thread has caught up, and then run its waiting calls there; one made empty and then filled
  // does not.
  const auto send = [withMeshes](GLenum buffer, const auto& own, const auto& meshes) {
    const auto first = std::as_bytes(std::span(own));
    const auto second = withMeshes ? std::as_bytes(std::span(meshes)) : decltype(first){};
    glBufferData(buffer, GLsizeiptr(first.size() + second.size()), nullptr, GL_STREAM_DRAW);
    SendInPieces(buffer, 0, first);
    SendInPieces(buffer, first.size(), second);
  };
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  DescribeVertices(0);
  indexStart_ = 0;
  send(GL_ARRAY_BUFFER, pass.vertices, meshShader_.vertices);
  send(GL_ELEMENT_ARRAY_BUFFER, pass.indices, meshShader_.indices);
}

bool GlPainter::SendThroughRings(const Pass& pass, bool withMeshes) {
  // Written where the driver reads them, the bytes pass through neither its queue of calls nor a
  // copy on its thread.
  const auto write = [withMeshes, this](GlStreamRing& ring, const auto& own, const auto& meshes,
                                        size_t alignment, size_t& start) {
    const auto first = std::as_bytes(std::span(own));
    const auto second = withMeshes ? std::as_bytes(std::span(meshes)) : decltype(first){};
    const std::span<std::byte> room =
        ring.Reserve(first.size() + second.size(), alignment, readBy_, start);
    if (room.size() != first.size() + second.size()) return false;
    std::ranges::copy(second, std::ranges::copy(first, room.begin()).out);
    return true;
  };
  size_t vertexStart = 0;
  if (!write(*vertexRing_, pass.vertices, meshShader_.vertices, kVertexAlignment, vertexStart) ||
      !write(*indexRing_, pass.indices, meshShader_.indices, sizeof(uint32_t), indexStart_)) {
    return false;
  }
  DescribeVertices(vertexStart);
  return true;
}

void GlPainter::DrawTriangles(const TextureUse& texture, const ShapeMask* mask, IndexRange range,
                              bool isOneToOne) {
  if (range.count == 0) return;
  const GlTexture* picture = texture.store ? &textures_.at(texture.store.get()) : nullptr;
  const GlTexture* cutout = mask ? &textures_.at(mask->texture.store.get()) : nullptr;
  if ((picture && picture->isAwaited) || (cutout && cutout->isAwaited)) return;
  programs_.Use(picture != nullptr, mask);
  if (cutout) cutout->Bind(GlPrograms::kMaskUnit);
  if (picture) {
    picture->Bind(0);
    const GLuint sampler = isOneToOne ? nearestSamplers_[texture.store->options.repeat] : 0;
    if (std::exchange(boundSampler_, sampler) != sampler) glBindSampler(0, sampler);
  }
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 GlOffset(indexStart_ + range.first * sizeof(uint32_t)));
  ++drawCalls_;
}

}  // namespace tesslo
