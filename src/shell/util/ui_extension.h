/// Short forms for canvases, pictures, texts and toggles. The namespaces are inline.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace tesslo {

class Camera;
class Canvas;
class Dropdown;
class Image;
class InputField;
class Slider;
class Sprite;
class Object;
class SpriteRenderer;
class Text;
class Toggle;
class ToggleGroup;

inline namespace EngineExtension {

/// Both give a position from the canvas's centre. Without a camera the main one is used.
Vec2 WorldToCanvas(const Canvas& canvas, Vec3 worldPosition, const Camera* camera = nullptr);
Vec2 ScreenToCanvasPosition(const Object& canvasRect, Vec2 screenPoint);

/// These do nothing for an empty path or a target that is none. A missing sprite shows as none.
void LoadSprite(std::string_view spritePath, SpriteRenderer* renderer);
void LoadImage(std::string_view imagePath, Image* image);
void SetText(std::string textValue, Text* text);
/// Sets none first, so that the picture is taken anew even when it is the same one.
void ChangeSprite(Image& image, std::shared_ptr<Sprite> sprite);

}  // namespace EngineExtension

/// Setting without raising events. A single control has its own silent setter.
inline namespace UIEventSyncExtension {

void SetValue(Slider& slider, float value);
void SetValue(Toggle& toggle, bool value);
void SetValue(InputField& field, const std::string& value);
void SetValue(Dropdown& dropdown, int value);
/// Both reach only the toggles of the group that are on.
void SetToggleValue(const ToggleGroup& group, const Toggle& toggle, bool value);
void SetAllTogglesValue(const ToggleGroup& group, bool value);

}  // namespace UIEventSyncExtension
}  // namespace tesslo
