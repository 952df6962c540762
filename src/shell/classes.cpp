/*
 * Hands the shell's component types to the engine's RegisterClasses, grouped by kind: managers,
 * popups, text, scene and key buttons, sounds, battery, debugging, scrolling, effects, state
 * behaviours, clip and touch events, characters. The types travel as template arguments, so a
 * renamed or deleted class stops the build here, while a new class that nobody adds passes the
 * compiler unnoticed. No call uses another's result, and no class appears twice.
 */
#include "engine/core/register_classes.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "shell/app_manager.h"
#include "shell/battery.h"
#include "shell/bluetooth_popup.h"
#include "shell/debug_log_manager.h"
#include "shell/exit_popup.h"
#include "shell/file_debug_log.h"
#include "shell/fps_label.h"
#include "shell/input_popup.h"
#include "shell/key_bindings.h"
#include "shell/kid_lock_popup.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/popup_text_ani.h"
#include "shell/scene_buttons.h"
#include "shell/sound_components.h"
#include "shell/sound_manager.h"
#include "shell/storage_notice.h"
#include "shell/ui_text_displayer.h"
#include "shell/widgets/character_loader.h"
#include "shell/widgets/clip_events.h"
#include "shell/widgets/curve_path.h"
#include "shell/widgets/effects.h"
#include "shell/widgets/equipment_manager.h"
#include "shell/widgets/loop_scroll_manager.h"
#include "shell/widgets/scroll_rect_ensure_visible.h"
#include "shell/widgets/state_behaviours.h"
#include "shell/widgets/touch_and_labels.h"

namespace tesslo {

void RegisterShellClasses() {
  // AppManager stands for the whole boot object: its base CommonAppManager is not listed by
  // itself.
  RegisterClasses<AppManager, SoundManager, UrlSchemeManager>();
  // RegionSelectionPopup, from the boot folder, is a component too but has no entry in this list.
  RegisterClasses<BluetoothPopup, ExitPopup, InputPopup, KidLockPopup, LoadingPopup, MenuPopup,
                  MessageBoxPopup>();
  RegisterClasses<PopupTextAni, UITextDisplayer>();
  RegisterClasses<BackButtonKeyBinding, BackToPreviousScene, ExitButton, FadeInOutScript,
                  GoToNextScene, LoadSceneButton, ReturnKeyBinding>();
  RegisterClasses<PlayButtonSound, SelfDeactivator, SelfPlaySound, SelfStopSound>();
  RegisterClasses<BatteryIndicator, BatteryManager>();
  RegisterClasses<DebugLogManager, DebugViewer, FileDebugLog, FPSLabel, StorageNotice>();
  // The sample scroll classes are registered beside the real ones, with no build switch around
  // them.
  RegisterClasses<VeskVerticalScrollView, VeskHorizontalScrollView, LoopHorizontalWuzzScrollRect,
                  LoopScrollManager, LoopScrollItem, SampleLoopScrollManager, SampleLoopScrollItem,
                  ScrollRectEnsureVisible>();
  RegisterClasses<OutlineModel, UITextOutline, ShadowCreator, ShaderFloatAccessor,
                  UVHorizontalScroll, TextSpacing, RaycastTargetOnly>();
  // `touchAniStateValue` is the type's real spelling, small first letter included.
  RegisterClasses<CoroutineCaller, TargetStateMachine, CallIntParameter, RandomParameters,
                  MoveRandomly, CallSendMessage, touchAniStateValue>();
  // CommonAnimationClipEvent needs its namespace written out; the other names here are found
  // without one.
  RegisterClasses<Common::Animation::CommonAnimationClipEvent, ActiveAnimationClipEvent,
                  SoundPlayAnimationClipEvent, AnimationClipEventController,
                  AnimationEventController, TouchEventSender, ButtonTrigger, VersionTextCheck,
                  InputFieldTab, PathCreator, PathPlacer>();
  RegisterClasses<CharacterLoader, EquipmentManager>();
}

}  // namespace tesslo
