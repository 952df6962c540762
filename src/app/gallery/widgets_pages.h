/// The gallery pages of the shell's lists, effects and helpers: each wires a few of them together
/// so that they can be tried by hand.
#pragma once

#include "engine/input/pointer_listeners.h"
#include "engine/input/trigger_box.h"
#include "shell/widgets/effects.h"
#include "shell/widgets/loop_scroll_manager.h"
#include "shell/widgets/scroll_rect_ensure_visible.h"

namespace tesslo {

class Text;

/// A cell of the gallery's lists: its number, on a colour of its own.
class GalleryCell : public Component {
 public:
  void ScrollCellIndex(int index);

  Ref<Text> label;
  Ref<Graphic> face;
  std::vector<Color> colors;

  TESSLO_DESCRIBE(GalleryCell, (Component), label, face, colors, ScrollCellIndex)
};

class ScrollersPage : public Component {
 public:
  /// More or fewer rows, so that the list's scrolling comes and goes at its count.
  void AddRows();
  void RemoveRows();
  /// Walks the blocks from left to right, as a program runs, centring each that is cut off.
  void RunBlocks();
  void RewindBlocks();

  Ref<VeskVerticalScrollView> rows;
  Ref<VeskHorizontalScrollView> chips;
  Ref<ScrollRectEnsureVisible> blocks;
  Ref<ScrollView> blockView;
  Ref<LoopScrollManager> cards;
  Ref<Text> status;
  Color runningColor;
  Color idleColor;

  TESSLO_DESCRIBE(ScrollersPage, (Component), rows, chips, blocks, blockView, cards, status,
                  runningColor, idleColor, AddRows, RemoveRows, RunBlocks, RewindBlocks)

 private:
  void OnStart() override;
  void ChangeRows(int by);
  void ShowCount();
  Task Run();
};

/// Keeps its 3D stage out of the canvas, in the world, while the page shows.
class GalleryStage : public Component {
 public:
  Ref<Object> stage;

  TESSLO_DESCRIBE(GalleryStage, (Component), stage)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

class EffectsPage : public Component {
 public:
  void NextOutlineMode();
  void ToggleShadow();
  void FadeShadow();
  void WiderSpacing();
  void ThickerOutline();
  void CountTouch();
  /// The ball on the stage was touched, through the picture of it.
  void BounceBall();

  Ref<OutlineModel> outline;
  Ref<ShadowCreator> shadow;
  std::vector<Ref<TextSpacing>> spacings;
  Ref<UITextOutline> textOutline;
  Ref<Text> status;

  TESSLO_DESCRIBE(EffectsPage, (Component), outline, shadow, spacings, textOutline, status,
                  NextOutlineMode, ToggleShadow, FadeShadow, WiderSpacing, ThickerOutline,
                  CountTouch, BounceBall)

 private:
  void Say(const std::string& text);

  int touches_ = 0;
  float shadowAlpha_ = 1;
};

/// Shows what the helpers did: an animator's parameters, the path's points and the form's fields.
class HelpersPage : public Component {
 public:
  /// What a clip event or a tap reports.
  void Report(const std::string& what);
  void Poke();
  void NextField();

  Ref<Object> figure;
  Ref<Object> pathDots;
  Ref<Object> dotPrefab;
  Ref<Text> status;
  Ref<Text> parameters;

  TESSLO_DESCRIBE(HelpersPage, (Component), figure, pathDots, dotPrefab, status, parameters, Report,
                  Poke, NextField)

 private:
  void OnStart() override;
  void OnUpdate() override;
};

/// Follows the pointer while it is dragged, for trying trigger boxes by hand.
class GalleryDraggable : public Component, public DragListener {
 public:
  TESSLO_DESCRIBE(GalleryDraggable, (Component))

 private:
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  std::optional<Vec2> PointerInParent(const PointerEvent& event) const;

  Vec2 grip_{0};
};

/// Tells the helpers page when another box enters or leaves its object's trigger box, beside the
/// log lines that a ButtonTrigger on the same object writes.
class GalleryTriggerWatch : public Component, public TriggerListener {
 public:
  Ref<HelpersPage> page;

  TESSLO_DESCRIBE(GalleryTriggerWatch, (Component), page)

 private:
  void OnTriggerEnter(TriggerBox& other) override;
  void OnTriggerExit(TriggerBox* other) override;
};

}  // namespace tesslo
