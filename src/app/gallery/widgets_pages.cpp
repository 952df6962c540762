/*
 * Wires list, effect and helper widgets to buttons and pointer events: a handler such as
 * ToggleShadow changes its widget, then writes the outcome to the page's status text. The list
 * page keeps rows and chips at one count and walks the blocks in a task, which has to be stopped
 * before another run or a rewind. The stage is detached from its page on creation, so its
 * visibility is passed on by hand.
 */
#include "app/gallery/widgets_pages.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "shell/util/engine_extension.h"
#include "shell/widgets/curve_path.h"
#include "shell/widgets/effects.h"
#include "shell/widgets/loop_scroll_manager.h"
#include "shell/widgets/loop_scroll_views.h"
#include "shell/widgets/scroll_rect_ensure_visible.h"
#include "shell/widgets/touch_and_labels.h"

namespace tesslo {
namespace {

constexpr int kRowStep = 3;
constexpr float kSpacingStep = 10;
constexpr float kMostSpacing = 40;
constexpr int kMostOutlineLevel = 3;
constexpr float kFadeStep = 0.25f;

}  // namespace

void GalleryCell::ScrollCellIndex(int index) {
  if (label) label->text = fmt::format("{}", index + 1);
  // With 4 colours, index 5 shows the number 6 on colors[1]. The empty test also keeps the
  // remainder from dividing by zero.
  if (face && !colors.empty()) face->color = colors[index % colors.size()];
}

void ScrollersPage::OnStart() {
  // The gallery shows the strip off the screen's middle, so it tells the strip where its own is.
  if (cards) {
    if (const std::optional<Rect> strip = ScreenRectOf(cards->Owner())) {
      cards->HalfWidth = static_cast<int>(strip->Center().x);
    }
  }
  if (blocks && blockView) {
    Layout::Update(blockView->Owner());
    blocks->SetScrollView(*blockView);
  }
  ShowCount();
}

void ScrollersPage::ShowCount() {
  if (!rows || !status) return;
  status->text = fmt::format("{} rows: {}", rows->totalCount,
                             rows->vertical ? "the list scrolls" : "all fit, no scrolling");
}

void ScrollersPage::AddRows() { ChangeRows(kRowStep); }
void ScrollersPage::RemoveRows() { ChangeRows(-kRowStep); }

void ScrollersPage::ChangeRows(int by) {
  if (!rows) return;
  // Stops at zero: 2 rows less 3 gives 0, not -1.
  rows->SetScrollViewCount(std::max(rows->totalCount + by, 0));
  rows->VerticalApplyScrollBar();
  rows->OnRrill(0);
  if (chips) chips->SetScrollViewCount(rows->totalCount);
  ShowCount();
}

void ScrollersPage::RunBlocks() {
  // Without this a second tap would start a second walk beside the first, both scrolling and
  // colouring blocks.
  StopAllTasks();
  StartTask(Run());
}

void ScrollersPage::RewindBlocks() {
  // A walk still running would scroll on against the tween.
  StopAllTasks();
  if (blocks) blocks->MoveTween(0, 0.5f);
}

Task ScrollersPage::Run() {
  if (!blocks || !blockView || !blockView->content) co_return;
  // Walks a copy of the child list, because the loop spans many frames and a child added meanwhile
  // would upset iteration over the live one.
  for (Object* block : std::vector(blockView->content->Children())) {
    auto* face = block->Get<Graphic>();
    if (face) face->color = runningColor;
    const Completion<> shown;
    blocks->AutoScroll(shown, *block);
    // The walk waits for AutoScroll to complete `shown`; the pause after it keeps the block lit a
    // moment longer.
    co_await shown;
    co_await Seconds(0.3f);
    if (face) face->color = idleColor;
  }
}

void GalleryStage::OnCreate() {
  // Without a parent the stage no longer follows the page's active state; OnEnable and OnDisable
  // pass it on instead.
  if (stage) stage->SetParent(nullptr);
}

void GalleryStage::OnEnable() {
  if (stage) stage->SetActive(true);
}

void GalleryStage::OnDisable() {
  if (stage) stage->SetActive(false);
}

void EffectsPage::Say(const std::string& text) {
  if (status) status->text = text;
}

void EffectsPage::NextOutlineMode() {
  if (!outline) return;
  using Mode = OutlineModel::Mode;
  // Takes the modes as numbered 0 to 4, so after 4 comes 5 % 5 = 0.
  const int next = (static_cast<int>(outline->outlineMode) + 1) % 5;
  outline->SetOutlineMode(static_cast<Mode>(next));
  Say("Outline: " + EnumName(outline->outlineMode));
}

void EffectsPage::ToggleShadow() {
  if (!shadow) return;
  shadow->SetUseShadow(!shadow->useShadow);
  Say(shadow->useShadow ? "Shadow on" : "Shadow off");
}

void EffectsPage::FadeShadow() {
  if (!shadow) return;
  // Runs 1, 0.75, 0.5, 0.25 and back to 1, so the shadow never fades out fully. Quarters are exact
  // in a float, which lets the comparison hit 0.25 itself.
  shadowAlpha_ = shadowAlpha_ <= kFadeStep ? 1 : shadowAlpha_ - kFadeStep;
  shadow->SetAlpha(shadowAlpha_);
  Say(fmt::format("Shadow alpha {:.2f}", shadow->alpha));
}

void EffectsPage::WiderSpacing() {
  float spacing = 0;
  for (const Ref<TextSpacing>& effect : spacings) {
    if (!effect) continue;
    // Tested before the step: 30 goes to 40, and 40 to 0. Each text wraps by its own value, and
    // the message shows the last one's.
    spacing = effect->fontSpacing >= kMostSpacing ? 0 : effect->fontSpacing + kSpacingStep;
    effect->SetSpacing(spacing);
  }
  Say(fmt::format("Letter spacing {}", spacing));
}

void EffectsPage::ThickerOutline() {
  if (!textOutline) return;
  // Levels go 1, 2, 3, 1, with sizes 1.5, 3 and 4.5.
  textOutline->outLineLevel = textOutline->outLineLevel % kMostOutlineLevel + 1;
  textOutline->outlineSize = static_cast<float>(textOutline->outLineLevel) * 1.5f;
  Say(fmt::format("Text outline: {} copies", textOutline->outLineLevel * UITextOutline::LevelStep));
}

void EffectsPage::CountTouch() {
  Say(fmt::format("The invisible area was touched {}×", ++touches_));
}

void EffectsPage::BounceBall() {
  const Tweens::Punch bounce{.amount = Vec3(0.25f), .seconds = 0.5f, .vibrato = 6};
  if (outline) Tweens::PunchScale(outline->Owner(), bounce);
  Say("The ball in the picture was touched");
}

void HelpersPage::OnStart() {
  if (figure) {
    if (auto* animator = figure->Get<Animator>()) AddAnimationEvent(*animator, "wave", 0.75f);
  }
  if (!pathDots || !dotPrefab) return;
  auto* placer = pathDots->Get<PathPlacer>();
  if (!placer) return;
  for (const Vec3 point : placer->Points()) {
    Object& dot = dotPrefab->Clone(pathDots);
    dot.SetActive(true);
    dot.SetAnchoredPosition(Vec2(point));
  }
}

void HelpersPage::OnUpdate() {
  auto* animator = figure ? figure->Get<Animator>() : nullptr;
  if (!animator || !parameters) return;
  parameters->text = fmt::format("mood {}   hop {}   isTouch {}   Play {}",
                                 animator->GetInteger("mood"), animator->GetInteger("hop"),
                                 animator->GetBool("isTouch"), animator->GetBool("Play"));
}

void HelpersPage::Report(const std::string& what) {
  if (status) status->text = what;
}

void HelpersPage::Poke() {
  if (auto* animator = figure ? figure->Get<Animator>() : nullptr) animator->SetTrigger("poke");
}

void HelpersPage::NextField() {
  auto* tab = Owner().FindBelow<InputFieldTab>();
  if (!tab || tab->fields.empty()) return;
  // With 3 fields, 2 is followed by 0. An unset field still takes its turn, with nothing selected.
  tab->current = (tab->current + 1) % static_cast<int>(tab->fields.size());
  if (tab->fields[tab->current]) tab->fields[tab->current]->Select();
}

std::optional<Vec2> GalleryDraggable::PointerInParent(const PointerEvent& event) const {
  const Object* parent = Owner().Parent();
  if (!parent) return std::nullopt;
  // The answer is in the parent's space, to match the anchored position it is combined with.
  return ScreenToLocal(*parent, event.position, event.pressHit.camera);
}

void GalleryDraggable::OnBeginDrag(const PointerEvent& event) {
  // Keeps the object's offset from the pointer, so it doesn't jump to it: at (100, 50), pressed at
  // (110, 45), the grip is (-10, 5), and a pointer at (200, 45) puts it at (190, 50).
  if (const auto point = PointerInParent(event)) grip_ = Owner().AnchoredPosition() - *point;
}

void GalleryDraggable::OnDrag(const PointerEvent& event) {
  if (const auto point = PointerInParent(event)) Owner().SetAnchoredPosition(*point + grip_);
}

void GalleryTriggerWatch::OnTriggerEnter(TriggerBox& other) {
  if (page) page->Report(fmt::format("The {} went into the box", other.Owner().name));
}

void GalleryTriggerWatch::OnTriggerExit(TriggerBox* other) {
  // `other` may be null here, so its name is read only after the test.
  if (page) page->Report(other ? fmt::format("The {} left the box", other->Owner().name) : "");
}

}  // namespace tesslo
