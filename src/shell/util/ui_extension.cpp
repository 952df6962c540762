#include "shell/util/ui_extension.h"

#include "content/bundles/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tesslo {
inline namespace EngineExtension {

Vec2 WorldToCanvas(const Canvas& canvas, Vec3 worldPosition, const Camera* camera) {
  if (!camera) camera = Camera::Main();
  if (!camera) throw std::logic_error("there is no main camera");
  return (Vec2(camera->WorldToViewport(worldPosition)) - 0.5f) * canvas.Owner().Size();
}

Vec2 ScreenToCanvasPosition(const Object& canvasRect, Vec2 screenPoint) {
  const Vec2 centre = glm::floor(Screen::Size() / 2.0f);
  return (screenPoint - centre) / Screen::Size() * canvasRect.Size();
}

void LoadSprite(std::string_view spritePath, SpriteRenderer* renderer) {
  if (renderer && !spritePath.empty()) renderer->sprite = Resources::Load<Sprite>(spritePath);
}

void LoadImage(std::string_view imagePath, Image* image) {
  if (image && !imagePath.empty()) image->sprite = Resources::Load<Sprite>(imagePath);
}

void SetText(std::string textValue, Text* text) {
  if (text) text->text = std::move(textValue);
}

void ChangeSprite(Image& image, std::shared_ptr<Sprite> sprite) {
  image.sprite = nullptr;
  image.sprite = std::move(sprite);
}

}  // namespace EngineExtension

inline namespace UIEventSyncExtension {

void SetValue(Slider& slider, float value) { slider.SetValueSilently(value); }
void SetValue(Toggle& toggle, bool value) { toggle.SetOnSilently(value); }
void SetValue(InputField& field, const std::string& value) { field.SetTextSilently(value); }
void SetValue(Dropdown& dropdown, int value) { dropdown.SetValueSilently(value); }

void SetToggleValue(const ToggleGroup& group, const Toggle& toggle, bool value) {
  for (Toggle* member : group.Toggles()) {
    if (member == &toggle && member->isOn) SetValue(*member, value);
  }
}

void SetAllTogglesValue(const ToggleGroup& group, bool value) {
  for (Toggle* member : group.Toggles()) {
    if (member->isOn) SetValue(*member, value);
  }
}

}  // namespace UIEventSyncExtension
}  // namespace tesslo
