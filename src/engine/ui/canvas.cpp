/*
 * Fits canvases to their targets and draws the objects below them in tree order. UpdateAll fits
 * the active canvases before it lays out the outermost ones, so that layouts start from the new
 * sizes. Drawing starts at a separate canvas and carries tint and squash down the tree, leaving
 * out canvases that it does not include. Mode, camera and scale are read from the root, so nested
 * canvases follow it. The constructor and destructor keep the shared list that the static methods
 * walk.
 */
#include "engine/ui/canvas.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_parts.h"

namespace tesslo {
namespace {

std::vector<Canvas*> canvases;

// The search starts at the parent, so the canvas itself is never the answer.
Canvas* CanvasAround(const Canvas& canvas) {
  const Object* parent = canvas.Owner().Parent();
  return parent ? parent->FindAbove<Canvas>() : nullptr;
}

/// While a scene is being created its cameras are not active yet.
Camera* MainCamera() {
  if (Camera* main = Camera::Main()) return main;
  for (Camera* camera : Scenes::FindAll<Camera>()) {
    if (camera->IsEnabled() && camera->isMain && !camera->targetTexture) return camera;
  }
  return nullptr;
}

/// What an object's ancestors add to the way it is drawn.
struct Look {
  Color tint;
  /// In world space.
  std::optional<Mat4> squash;

  void Add(const Object& object, const UiParts& parts) {
    if (parts.group) tint.a *= Clamp01(parts.group->alpha);
    if (!parts.control) return;
    tint = tint * parts.control->DrawnTint();
    const float scale = parts.control->DrawnScale();
    if (scale == 1) return;
    const Vec3 center = object.ToWorld({object.LocalRect().Center(), 0});
    // Scales about the center: a point p goes to center * (1 - scale) + p * scale. With scale 0.9
    // and the center at 100, a point at 110 goes to 10 + 99 = 109. The ancestors' squash stands on
    // the left, so it applies after this one.
    squash = squash.value_or(Mat4(1)) * Compose(center * (1 - scale), kNoRotation, Vec3(scale));
  }
};

// Adds from the topmost ancestor down, the order in which DrawTree adds, so a canvas drawn apart
// still takes on the fading and squash of what is above it.
Look LookAt(const Object* object) {
  if (!object) return {};
  Look look = LookAt(object->Parent());
  look.Add(*object, UiParts(*object));
  return look;
}

void PushMask(DrawList& list, const Mat4& pose, const Object& object, const Graphic* graphic) {
  const auto* image = dynamic_cast<const Image*>(graphic);
  const bool isShaped = image && image->ShownSprite() && !image->ShownSprite()->opaque &&
                        (image->fit == Image::Fit::Stretch || image->fit == Image::Fit::Contain);
  // Only a sprite that is not opaque and is shown with one of those two fits clips by its shape;
  // otherwise the whole rectangle clips.
  if (!isShaped) return list.PushClip(pose, object.LocalRect());
  list.PushClip(pose, image->SpriteRect(), *image->ShownSprite(), image->BorderScale());
}

// `look` is a copy, so what one child adds does not reach its siblings.
void DrawTree(DrawList& list, const Canvas& canvas, const Object& object, Look look) {
  const UiParts parts(object);
  if (parts.canvas && !canvas.Includes(*parts.canvas)) return;
  look.Add(object, parts);
  // Nothing below can raise a zero alpha, so the branch ends here, before a clip is pushed that
  // would need a pop.
  if (look.tint.a <= 0) return;

  const Mat4 pose = look.squash ? *look.squash * object.WorldMatrix() : object.WorldMatrix();
  if (parts.graphic && (!parts.mask || parts.mask->showGraphic)) {
    Guarded(object.name, [&] { parts.graphic->Draw(list, pose, look.tint); });
  }
  if (parts.particles) parts.particles->DrawFlat(list, pose, look.tint);
  // Pushed after the object's own graphic, so the mask clips the particles and graphics of its
  // children but not its own.
  if (parts.mask) PushMask(list, pose, object, parts.graphic);
  for (const Object* child : object.Children()) {
    if (child->IsActive()) DrawTree(list, canvas, *child, look);
  }
  if (parts.mask) list.PopClip();
}

}  // namespace

Canvas::Canvas() { canvases.push_back(this); }
Canvas::~Canvas() { std::erase(canvases, this); }

void Canvas::FitAll() {
  for (Canvas* canvas : canvases) {
    if (canvas->IsActive()) canvas->Fit();
  }
}

void Canvas::UpdateAll() {
  FitAll();
  // Walks a copy, because a canvas created during a layout would change the list under the loop.
  for (const Canvas* canvas : std::vector(canvases)) {
    if (canvas->IsActive() && !CanvasAround(*canvas)) {
      Guarded("layout", [&] { Layout::Update(canvas->Owner()); });
    }
  }
}

Canvas& Canvas::Root() const {
  const Canvas* around = CanvasAround(*this);
  return around ? around->Root() : const_cast<Canvas&>(*this);
}

float Canvas::ScaleFactor() const {
  const Canvas& root = Root();
  if (root.fixedScale > 0) return root.fixedScale;
  if (root.mode == Mode::World) return 1;
  // The smaller ratio keeps the whole design area in view. A design of 500 by 1000 on a target of
  // 1000 by 1000 gives ratios 2 and 1, so the factor is 1 and the width grows to 1000 units.
  const Vec2 ratio = root.TargetSize() / glm::max(root.designSize, 1.0f);
  return std::min(ratio.x, ratio.y);
}

Camera* Canvas::EventCamera() const {
  const Canvas& root = Root();
  if (root.mode == Mode::Overlay) return nullptr;
  return root.camera ? root.camera.Get() : MainCamera();
}

bool Canvas::IsSeparate() const { return overrideOrder || !CanvasAround(*this); }

bool Canvas::Includes(const Canvas& inner) const {
  // A disabled inner canvas is not included either, so its whole branch is left out.
  return &inner == this || (inner.IsEnabled() && !inner.overrideOrder);
}

bool Canvas::IsShown() const {
  const Canvas* around = CanvasAround(*this);
  return IsActive() && (!around || around->IsShown());
}

DrawOrder Canvas::Order() const {
  if (!IsSeparate() || !IsShown()) return {.space = DrawOrder::Space::None};
  if (Root().mode == Mode::World) return {.order = order};
  const Camera* shownBy = EventCamera();
  // A canvas in camera mode that finds no camera is drawn as an overlay.
  if (!shownBy) return {.space = DrawOrder::Space::Overlay, .order = order};
  return {.order = order, .camera = shownBy};
}

void Canvas::Draw(DrawList& list, const Camera*) {
  // Starts from the parent's look, since DrawTree adds the owner's own.
  DrawTree(list, *this, Owner(), LookAt(Owner().Parent()));
}

void Canvas::OnCreate() {
  if (!Owner().Get<CanvasRaycaster>()) Owner().Add<CanvasRaycaster>();
}

Vec2 Canvas::TargetSize() const {
  const Camera* shownBy = EventCamera();
  // At least one pixel along each axis, which keeps the divisions in Fit and ScaleFactor away from
  // zero.
  return glm::max(shownBy ? shownBy->PixelSize() : Screen::Size(), 1.0f);
}

void Canvas::Fit() {
  if (mode == Mode::World || CanvasAround(*this)) return;
  Object& object = Owner();
  const Vec2 whole = TargetSize() / ScaleFactor();
  // Limits only the axes whose maximum is above zero: a whole of 1000 by 500 with maxSize (800, 0)
  // becomes 800 by 500.
  const Vec2 size = glm::mix(whole, glm::min(whole, maxSize), glm::greaterThan(maxSize, Vec2(0)));
  Vec3 position(TargetSize() / 2.0f, 0);
  Quat rotation = kNoRotation;
  float scale = ScaleFactor();
  if (const Camera* shownBy = EventCamera()) {
    rotation = shownBy->Owner().WorldRotation();
    position = shownBy->Owner().WorldPosition() + rotation * Vec3(0, 0, planeDistance);
    // Divides by the unlimited height, so maxSize makes the canvas smaller without changing the
    // size of its units.
    scale = shownBy->ViewSize(planeDistance).y / whole.y;
  }
  const Vec3 inherited = object.Parent() ? object.Parent()->WorldScale() : Vec3(1);
  object.SetPivot(Vec2(0.5f));
  object.SetSize(size);
  // Dividing by the parent's scale cancels it, which leaves `scale` as the scale in the world.
  object.SetLocalScale(scale / inherited);
  object.SetWorldRotation(rotation);
  object.SetWorldPosition(position);
}

}  // namespace tesslo
