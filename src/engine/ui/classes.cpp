/*
 * Registers the interface's component classes in one call, grouped by drawing, layout, controls,
 * text and the looping list.
 */
#include "engine/core/register_classes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/loop_scroll_rect.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shadow.h"
#include "engine/ui/snap_list.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tesslo {

// A new component must be added to one of these lists to be registered here. Graphic is listed
// because it also serves by itself, as a touch area; MeshEffect, which has pure virtual methods,
// is not.
void RegisterUiClasses() {
  RegisterClasses<Canvas, CanvasRaycaster, CanvasGroup, Mask, Graphic, Image, RawImage, Shadow>();
  RegisterClasses<LayoutElement, SizeFitter, HorizontalLayout, VerticalLayout, GridLayout>();
  RegisterClasses<Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollView, SnapList, Dropdown>();
  RegisterClasses<Text, InputField>();
  RegisterClasses<LoopScrollRect>();
}

}  // namespace tesslo
