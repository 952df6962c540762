/*
 * Turns the active drawables into passes, one for each camera and a last one for the overlay.
 * Collect first lists every coat of every active drawable, then fills the passes of the render
 * textures and finally the screen's. For each pass, Fill picks and sorts the coats that its camera
 * sees and lets them draw into it. The lists are shared members, overwritten from one pass to the
 * next, so passes are filled one at a time.
 */
#include "engine/render/collector.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/occlusion.h"
#include "engine/render/rebatch.h"
#include "engine/render/texture_store.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

/// Overlay objects may be turned out of the screen's plane; this is deep enough for any of them.
constexpr float kOverlayDepth = 1e5f;

// Pixels from the lower left become -1 to 1: on a screen 1280 wide, x = 640 gives 640 * 2 / 1280 -
// 1 = 0.
Mat4 ScreenToClip() {
  return Compose({-1, -1, 0}, kNoRotation, Vec3(2.0f / Screen::Size(), 1 / kOverlayDepth));
}

bool Sees(const Camera* camera, const Drawable& drawable, const DrawOrder& order) {
  if (!camera) return order.space == DrawOrder::Space::Overlay;
  if (order.space != DrawOrder::Space::World) return false;
  // An order that names its own camera is shown by that one alone, whatever the culling mask says.
  return order.camera ? order.camera == camera : drawable.Owner().IsIn(camera->cullingMask);
}

// Goes from the last pass to the first: once one covers the target or clears its colour, those
// drawn before it are emptied. They stay in the list, so passes still match cameras by index.
void DropCovered(std::vector<Pass>& passes) {
  bool isCovered = false;
  for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
    if (isCovered) pass->Reset(Mat4(1), pass->pixelSize);
    isCovered |= pass->isCovering || pass->clear;
  }
}

std::vector<Camera*> CamerasOf(const RenderTexture* target, std::vector<Camera*> cameras) {
  std::erase_if(cameras, [&](const Camera* one) { return one->targetTexture.get() != target; });
  return cameras;
}

}  // namespace

void Collector::Collect(std::vector<Pass>& screen) {
  active_.clear();
  // By index, because asking one drawable may make another.
  for (size_t i = 0; i < Drawable::All().size(); ++i) {
    Drawable* drawable = Drawable::All()[i];
    if (!drawable->IsActive()) continue;
    Guarded("drawing", [&] {
      for (int coat = 0; coat < drawable->CoatCount(); ++coat) {
        active_.push_back({drawable, drawable->CoatOrder(coat), active_.size(), coat});
      }
    });
  }

  const std::vector<Camera*> cameras = Camera::All();
  for (const Camera* camera : cameras) {
    if (!camera->targetTexture) continue;
    const std::vector<Camera*> sharers = CamerasOf(camera->targetTexture.get(), cameras);
    // Cameras that share a texture are collected together, once, when the loop reaches the last of
    // them.
    if (camera == sharers.back()) CollectTexture(*camera->targetTexture->Store(), sharers);
  }

  std::vector<Camera*> onScreen = CamerasOf(nullptr, cameras);
  // The overlay comes last, so it is drawn over what the cameras show.
  onScreen.push_back(nullptr);
  FillPasses(screen, onScreen, nullptr);
}

void Collector::CollectTexture(TextureStore& target, std::span<Camera* const> cameras) {
  FillPasses(spare_, cameras, &target);
  // The revision rises only when the passes differ, so an unchanged picture keeps its number.
  // Swapping leaves the old passes in spare_ for their memory to be used again.
  if (spare_ != target.passes) {
    std::swap(spare_, target.passes);
    ++target.revision;
    target.isOpaque = target.options.IsOpaque() || std::ranges::any_of(target.passes, [](auto& p) {
                        return p.isCovering || (p.clear && p.clear->a >= 1);
                      });
  }
  // Lets go of the textures in them.
  for (Pass& pass : spare_) pass.Reset(Mat4(1), Vec2(1));
}

void Collector::FillPasses(std::vector<Pass>& passes, std::span<Camera* const> cameras,
                           const TextureStore* target) {
  passes.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i) Fill(passes[i], cameras[i]);
  // Comes first, so that the later steps find the covered passes already empty.
  DropCovered(passes);
  DropHidden(passes, target);
  for (Pass& pass : passes) Rebatch(pass);
}

void Collector::Fill(Pass& pass, const Camera* camera) {
  pass.Reset(camera ? camera->WorldToClip() : ScreenToClip(),
             camera ? camera->PixelSize() : Screen::Size());
  if (camera && camera->clear == Camera::Clear::Color) pass.clear = camera->backgroundColor;

  ChooseFor(camera);
  bool isOnTop = false;
  for (const Entry& entry : chosen_) {
    // The entries are sorted by queue, so this clears the depth at most once, before the first
    // coat on top, and only if meshes came earlier.
    if (entry.order.queue >= DrawQueue::kOnTop && !std::exchange(isOnTop, true) &&
        !pass.meshes.empty()) {
      pass.batches.push_back({.kind = Batch::Kind::ClearDepth});
    }
    DrawList list(pass);
    if (!entry.drawable->IsActive()) continue;
    Guarded("drawing", [&] { entry.drawable->DrawCoat(entry.coat, list, camera); });
  }
  if (camera && !pass.meshes.empty()) pass.lighting = Light::SeenBy(*camera);
}

void Collector::ChooseFor(const Camera* camera) {
  const Vec3 forward = camera ? camera->Owner().WorldRotation() * Vec3(0, 0, 1) : Vec3(0);
  chosen_.clear();
  for (const Entry& entry : active_) {
    if (!Sees(camera, *entry.drawable, entry.order)) continue;
    chosen_.push_back(entry);
    chosen_.back().distance = glm::dot(forward, entry.drawable->Owner().WorldPosition());
  }
  // Within a queue and order the farthest comes first: distances 9 and 5 give -9 before -5. In the
  // overlay all distances are 0, so age decides; it also settles other ties, which the unstable
  // sort would leave open.
  const auto key = [](const Entry& e) {
    return std::tuple(e.order.queue, e.order.order, -e.distance, e.age);
  };
  if (!std::ranges::is_sorted(chosen_, {}, key)) std::ranges::sort(chosen_, {}, key);
}

}  // namespace tesslo
