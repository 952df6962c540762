/*
 * Draws an immediate-mode interface with Dear ImGui through the engine's own draw lists. Update
 * makes one pass: it feeds in the input, opens a window that covers the screen, invokes the
 * listeners and has the library build its triangles, which Layer::Draw later hands on with their
 * clip rectangles. The layer owns the library's context, so it is made before the first pass and
 * destroyed once nobody listens. Labels, buttons and windows act on the library's current window,
 * which is global state.
 */
#include "engine/debug/debug_gui.h"

#include <imgui.h>

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/drawable.h"
#include "engine/scene/screen.h"

namespace tesslo::DebugGui {
namespace {

/// The font is drawn once at this size, and scaled to each label's.
constexpr float kAtlasFontSize = 39;
// The library asserts that time moves on between frames, so a delta of 0 is raised to this.
constexpr float kShortestFrame = 1e-4f;
constexpr ImGuiWindowFlags kBareWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoScrollWithMouse;

ImVec2 ToGui(Vec2 point) { return {point.x, point.y}; }
Vec2 FromGui(ImVec2 point) { return {point.x, point.y}; }

/// Holds the library's context, and shows what the last pass drew.
class Layer : public Drawable {
 public:
  Layer() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // Button labels get this scale, 16 / 39 or about 0.41; Label passes its own size instead.
    io.FontGlobalScale = TextStyle().fontSize / kAtlasFontSize;
    ImGui::GetStyle().WindowMinSize = {1, 1};
    ImGui::GetStyle().WindowPadding = {0, 0};

    ImFontConfig config;
    config.SizePixels = kAtlasFontSize;
    io.Fonts->AddFontDefault(&config);
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&coverage, &width, &height);
    font_ = Texture::Blank(width, height, {.format = PixelFormat::Alpha8});
    font_->Update({coverage, size_t(width) * height});
  }

  DrawOrder Order() const override {
    return {DrawOrder::Space::Overlay, DrawQueue::kOnTop, std::numeric_limits<int>::max()};
  }

  // The library counts y down from the top, the overlay up from the bottom, so the pose flips y
  // and shifts it by the screen's height: on a screen 600 high, y = 10 lands at 590. The draw data
  // is null until a first Render.
  void Draw(DrawList& list, const Camera*) override {
    const Mat4 pose = Compose({0, Screen::Height(), 0}, kNoRotation, {1, -1, 1});
    const ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; data && i < data->CmdListsCount; ++i) {
      for (const ImDrawCmd& command : data->CmdLists[i]->CmdBuffer) {
        const ImVec4& clip = command.ClipRect;
        list.PushClip(pose, Rect::Between({clip.x, clip.y}, {clip.z, clip.w}));
        list.AddTriangles(pose, Triangles(*data->CmdLists[i], command), {font_.get()});
        list.PopClip();
      }
    }
  }

 private:
  // Unrolls the indices: every three vertices make one triangle, and shared corners are repeated.
  static std::vector<DrawVertex> Triangles(const ImDrawList& source, const ImDrawCmd& command) {
    std::vector<DrawVertex> vertices;
    for (unsigned i = 0; i < command.ElemCount; ++i) {
      const ImDrawVert& vertex = source.VtxBuffer[source.IdxBuffer[int(command.IdxOffset + i)]];
      const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
      vertices.push_back(
          {Vec3(FromGui(vertex.pos), 0), FromGui(vertex.uv), {color.x, color.y, color.z, color.w}});
    }
    return vertices;
  }

  void OnDestroy() override { ImGui::DestroyContext(); }

  std::shared_ptr<Texture> font_;
};

Event<> onGui;
Ref<Layer> layer;

void FeedInput() {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ToGui(Screen::Size());
  io.DeltaTime = std::max(Clock::UnscaledDelta(), kShortestFrame);
  io.MousePos = ToGui(PointerPosition());
  for (int i = 0; i < kMouseButtonCount; ++i) io.MouseDown[i] = Input::IsHeld(MouseButton(i));
}

// Receives what listeners declare outside any Window. A click does not bring it to the front, so
// it stays behind the debug windows.
void BeginScreenWindow() {
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ToGui(Screen::Size()));
  ImGui::Begin("screen", nullptr,
               kBareWindow | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
}

}  // namespace

Event<>& OnGui() { return onGui; }

// The draw list takes screen positions, so the window's corner is added: in a window at (100, 50),
// a rectangle at (10, 5) starts at (110, 55). Text wraps at the rectangle's width; its height has
// no effect.
void Label(const Rect& rect, const std::string& text, const TextStyle& style) {
  const Color& c = style.color;
  ImGui::GetWindowDrawList()->AddText(
      ImGui::GetFont(), style.fontSize, ToGui(FromGui(ImGui::GetWindowPos()) + rect.Min()),
      ImColor(c.r, c.g, c.b, c.a), text.c_str(), nullptr, rect.width);
}

Vec2 TextSize(const std::string& text, const TextStyle& style) {
  return FromGui(ImGui::GetFont()->CalcTextSizeA(style.fontSize, FLT_MAX, 0, text.c_str()));
}

// The library shows what stands before ### and identifies the button by the rest, so a label may
// change during a press, while a button that moves becomes another one.
bool Button(const Rect& rect, const std::string& label) {
  // Its place tells it from others with the same label.
  const std::string id = fmt::format("{}###{},{}", label, rect.x, rect.y);
  // A size of 0 would mean "fit the label" to a normal button, and an invisible one does not
  // accept it.
  const ImVec2 size = ToGui(glm::max(rect.Size(), 1.0f));
  ImGui::SetCursorPos(ToGui(rect.Min()));
  return label.empty() ? ImGui::InvisibleButton(id.c_str(), size) : ImGui::Button(id.c_str(), size);
}

Rect Window(int id, Rect rect, const std::string& title, const Action& content) {
  // While the pointer is down the library may be moving it; otherwise the caller says where it is.
  ImGui::SetNextWindowPos(ToGui(rect.Min()),
                          Input::IsHeld() ? ImGuiCond_Appearing : ImGuiCond_Always);
  ImGui::SetNextWindowSize(ToGui(rect.Size()));
  ImGui::Begin(fmt::format("window {}", id).c_str(), nullptr, kBareWindow);
  Label({0, 0, rect.width, rect.height}, title);
  // An exception from the content is caught here, so that End still closes the window.
  Guarded("a debug window", [&] { CallIfSet(content); });
  // Read before End, while this window is still the current one; a drag shows up here.
  const ImVec2 corner = ImGui::GetWindowPos();
  ImGui::End();
  return {corner.x, corner.y, rect.width, rect.height};
}

Vec2 PointerPosition() {
  return {Input::PointerPosition().x, Screen::Height() - Input::PointerPosition().y};
}

bool WasDoubleClicked(MouseButton button) { return ImGui::IsMouseDoubleClicked(int(button)); }

void Update() {
  if (!onGui.HasListeners()) {
    if (layer) layer->Owner().Destroy();
    return;
  }
  // Adding the layer creates the context, which FeedInput and everything after it need.
  if (!layer) {
    layer = Object::Create("Debug GUI").Add<Layer>();
    layer->Owner().KeepAcrossScenes();
  }
  FeedInput();
  ImGui::NewFrame();
  BeginScreenWindow();
  onGui.Invoke();
  ImGui::End();
  ImGui::Render();
}

}  // namespace tesslo::DebugGui
