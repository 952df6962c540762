#include "engine/render/renderer.h"

#include <dlfcn.h>
#include <link.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/collector.h"
#include "engine/render/damage.h"
#include "engine/render/gl_painter.h"
#include "engine/render/surfaceless_context.h"
#include "engine/scene/screen.h"
#include "engine/store/files.h"

namespace tesslo::Renderer {
namespace {

struct State {
  /// Declared before the painter, which needs it to the last.
  std::optional<SurfacelessContext> ownContext;
  std::optional<GlPainter> painter;
  bool hasWindow = false;
  Surface surface;
  /// The size of what the surface holds, drawn whole and up to date; none when it holds nothing
  /// that can be drawn on.
  std::optional<glm::ivec2> keptSize;
  Collector collector;
  std::vector<Pass> shown;
  std::vector<Pass> next;
  FrameStats stats;
};

/// Never destroyed by the end of the process, when the driver may already be gone.
State* state = nullptr;
/// None: as the clock is.
std::optional<bool> waitsForPictures;

State& Current() {
  if (!state) state = new State;
  return *state;
}

/// The real cost of a frame is the one thing that the app's replaceable clock cannot tell.
double SecondsSpentOn(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Graphics drivers keep a little memory in globals, which is lost if they are unloaded with their
/// last context. So whatever is loaded by now stays.
void KeepDriverLoaded() {
  std::vector<std::string> libraries;
  const auto list = [](dl_phdr_info* library, size_t, void* names) {
    static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
    return 0;
  };
  dl_iterate_phdr(list, &libraries);
  for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

GlPainter& StartPainter(unsigned framebuffer = 0) {
  KeepDriverLoaded();
  return Current().painter.emplace(framebuffer);
}

/// What the surface must draw again of the frame just collected; `before` is the one it holds.
std::vector<PixelRect> DamageOf(const State& current, std::span<const Pass> before,
                                glm::ivec2 size) {
  if (!current.surface.keepsPicture || current.keptSize != size) return {PixelRect::Whole(size)};
  return FindDamage(before, current.shown, size);
}

Bitmap Read(const std::shared_ptr<TextureStore>& target) {
  State& current = Current();
  // Without a window the read is drawn in a context of its own.
  if (!current.painter) current.ownContext.emplace();
  GlPainter& painter = current.painter ? *current.painter : StartPainter();
  Bitmap bitmap = painter.Read(target);
  painter.TakeDrawCalls();
  return bitmap;
}

}  // namespace

void Open(Surface surface) {
  Close();
  StartPainter(surface.framebuffer);
  Current().hasWindow = true;
  Current().surface = surface;
}

void Close() { delete std::exchange(state, nullptr); }

bool Draw() {
  State& current = Current();
  FrameStats& stats = current.stats = {};
  stats.collectSeconds = SecondsSpentOn([&] {
    current.collector.Collect(current.next);
    stats.changed = current.next != current.shown;
  });
  std::swap(current.shown, current.next);
  if (current.painter) current.painter->DropOrphans();
  // A window has its painter from the moment it opens.
  if (!stats.changed || !current.hasWindow || !current.painter) return false;

  GlPainter& painter = *current.painter;
  const glm::ivec2 size = Screen::Size();
  stats.drawSeconds = SecondsSpentOn([&] {
    stats.drawn = DamageOf(current, current.next, size);
    if (stats.drawn.empty()) return;
    // Until the frame is drawn to its end, the surface holds nothing to build on.
    current.keptSize.reset();
    Guarded("drawing", [&] {
      painter.DrawWindow(current.shown, size, waitsForPictures.value_or(Clock::IsStepped()),
                         stats.drawn);
      current.keptSize = size;
    });
  });
  stats.drawCalls = painter.TakeDrawCalls();
  return stats.drew = !stats.drawn.empty();
}

void Invalidate() {
  Current().shown.clear();
  Current().keptSize.reset();
}

void WaitForPictures(std::optional<bool> waits) { waitsForPictures = waits; }

const FrameStats& LastFrame() { return Current().stats; }

Event<>& BeforeCapture() {
  static Event<> event;
  return event;
}

Bitmap Capture() {
  BeforeCapture().Invoke();
  const auto screen = RenderTexture::Create(Screen::Width(), Screen::Height(), PixelFormat::Rgb24);
  Current().collector.Collect(screen->Store()->passes);
  return Read(screen->Store());
}

Bitmap Capture(const RenderTexture& texture) {
  BeforeCapture().Invoke();
  std::vector<Pass> screen;
  Current().collector.Collect(screen);
  return Read(texture.Store());
}

void CaptureToFile(const std::string& pngFile) { Files::Replace(pngFile, Capture().ToPng()); }

}  // namespace tesslo::Renderer
