/*
 * Joins the input targets with the active texts that can be seen, to list what is on the screen
 * and to find where to tap it. Both are gathered anew in each call, so a result holds only for the
 * moment of asking. Screen pixels count y from the bottom, so whatever leaves here goes through
 * FlipY into window pixels.
 */
#include "tools/drive/view.h"

#include "engine/input/input_targets.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace tesslo {
namespace {

constexpr float kFaintest = 0.02f;

struct ShownText {
  const Text* text;
  Rect screenRect;
};

// The alphas of all active groups up to the root multiply: 0.1 under groups of 0.5 and 0.3 gives
// 0.015, which is below kFaintest.
bool IsFadedOut(const Text& text) {
  float alpha = text.color.a;
  for (const Object* object = &text.Owner(); object; object = object->Parent()) {
    const auto* group = object->Get<CanvasGroup>();
    if (group && group->IsActive()) alpha *= group->alpha;
  }
  const Vec3 scale = text.Owner().WorldScale();
  return alpha < kFaintest || scale.x * scale.y == 0;
}

std::vector<ShownText> ShownTexts() {
  const Rect screen = Rect::Between(Vec2(0), Screen::Size());
  std::vector<ShownText> shown;
  for (const Text* text : Scenes::FindAll<Text>()) {
    if (!text->IsActive() || text->text.empty() || IsFadedOut(*text)) continue;
    const std::optional<Rect> rect = ScreenRectOf(text->Owner());
    if (rect && rect->Overlaps(screen)) shown.push_back({text, *rect});
  }
  return shown;
}

std::vector<int> ToWindow(const Rect& rect) {
  const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
  // Max holds the upper edge, since y grows upwards here: on a screen 600 high, y 100 with height
  // 50 gives a top of 450.
  return {round(rect.x), round(FlipY(rect.Max()).y), round(rect.width), round(rect.height)};
}

}  // namespace

Vec2 FlipY(Vec2 point) { return {point.x, Screen::Size().y - point.y}; }

std::vector<SeenObject> SeeObjects() {
  std::vector<SeenObject> seen;
  const std::vector<InputTarget> targets = InputTargets::All();
  seen.reserve(targets.size());
  for (const InputTarget& target : targets) {
    seen.push_back({target.object->Path(), ToWindow(target.screenRect), "", !!target.tapPoint});
  }
  for (const auto& [text, rect] : ShownTexts()) {
    const auto target = std::ranges::find(targets, &text->Owner(), &InputTarget::object);
    if (target == targets.end()) {
      seen.push_back({text->Owner().Path(), ToWindow(rect), text->text});
    } else {
      // The targets were added first and in order, so a target's index is its entry's index too;
      // other texts only follow behind them.
      seen[target - targets.begin()].text = text->text;
    }
  }
  return seen;
}

std::optional<Vec2> FindTapPoint(const std::string& target) {
  const std::vector<InputTarget> targets = InputTargets::All();
  for (const InputTarget& one : targets) {
    // The slashes make only whole path parts match: "Yes" finds "Pair/Yes" but not "Pair/OhYes".
    const bool isNamed = ('/' + one.object->Path()).ends_with('/' + target);
    if (isNamed && one.tapPoint) return FlipY(*one.tapPoint);
  }
  // A text stands for the nearest control that it is written on.
  for (const auto& [text, rect] : ShownTexts()) {
    if (text->text != target) continue;
    for (const Object* object = &text->Owner(); object; object = object->Parent()) {
      const auto control = std::ranges::find(targets, object, &InputTarget::object);
      if (control == targets.end()) continue;
      if (const std::optional<Vec2> point = control->tapPoint) return FlipY(*point);
      // If the nearest control takes no tap, the search moves on to the next text, not to a
      // control further up.
      break;
    }
  }
  return std::nullopt;
}

std::vector<Vec2> AllTapPoints() {
  std::vector<Vec2> points;
  for (const InputTarget& target : InputTargets::All()) {
    if (target.tapPoint) points.push_back(FlipY(*target.tapPoint));
  }
  return points;
}

}  // namespace tesslo
