/*
 * Turns button presses into calls on two character loaders and writes a line of status for them.
 * Clothes, props and the talking mouth go through the EquipmentManager of the loaded figure, while
 * gestures are triggers on the loader's animator. Rebuild unloads and loads the figure again,
 * which is why the talking state is reset there.
 */
#include "app/gallery/figures_page.h"

#include "engine/ui/text.h"
#include "shell/widgets/effects.h"
#include "shell/widgets/equipment_manager.h"

namespace tesslo {
namespace {

/// Places in Lunka's skin and prop lists.
constexpr int kRaincoat = 0;
constexpr int kEveryday = 1;
constexpr int kBalloon = 0;
constexpr int kFlag = 1;

}  // namespace

// Looks at the first child of the loader's object on each call and stores nothing, so no pointer
// goes stale when Rebuild replaces the figure. Gives null while there is no child.
EquipmentManager* FiguresPage::Equipment() const {
  if (!lunka || lunka->Owner().ChildCount() == 0) return nullptr;
  return lunka->Owner().Child(0).Get<EquipmentManager>();
}

void FiguresPage::Say(const std::string& text) {
  if (status) status->text = text;
}

void FiguresPage::Rebuild(bool ponytail) {
  if (!lunka) return;
  // Set before Load, so that the new figure is built with the chosen hair.
  lunka->lunkaPonytailHair = ponytail;
  lunka->UnLoad();
  lunka->Load();
  if (auto* shadow = lunka->Owner().Get<ShadowCreator>()) shadow->ShowShadow();
  isTalking_ = false;
  Say(ponytail ? "Built again, with her ponytail" : "Built again, with short hair");
}

void FiguresPage::Raincoat() {
  if (auto* equipment = Equipment()) equipment->ChangeSkin(kRaincoat);
  Say("Raincoat and boots on");
}

void FiguresPage::EverydayClothes() {
  if (auto* equipment = Equipment()) equipment->ChangeSkin(kEveryday);
  Say("Back to her own fur");
}

void FiguresPage::Balloon() {
  if (auto* equipment = Equipment()) equipment->AttachProp(kBalloon);
  Say("A balloon in her hand");
}

void FiguresPage::Flag() {
  if (auto* equipment = Equipment()) equipment->AttachProp(kFlag);
  Say("The flag takes the balloon's place");
}

void FiguresPage::EmptyHands() {
  if (auto* equipment = Equipment()) {
    // The page does not record which prop is held, so it asks for both to be detached.
    equipment->DetachProp(kBalloon);
    equipment->DetachProp(kFlag);
  }
  Say("Hands free");
}

void FiguresPage::Touch() {
  if (lunka && lunka->animator) lunka->animator->SetTrigger("Touch");
  Say("Touched: a happy hop");
}

void FiguresPage::Wave() {
  if (lunka && lunka->animator) lunka->animator->SetTrigger("wave");
  Say("Hello!");
}

void FiguresPage::Talk() {
  auto* equipment = Equipment();
  // Leaves before the flag is flipped, so isTalking_ changes only when there is a figure whose
  // mouth can be started or stopped.
  if (!equipment) return;
  isTalking_ = !isTalking_;
  using Mask = EquipmentManager::MASK_ANIMATION;
  if (isTalking_) {
    equipment->PlayMaskAnimation(Mask::mouth);
  } else {
    equipment->StopMaskAnimation(Mask::mouth);
  }
  Say(isTalking_ ? "Talking" : "Quiet");
}

void FiguresPage::Cheer() {
  if (dino && dino->animator) dino->animator->SetTrigger("cheer");
  Say("The dinosaur cheers");
}

}  // namespace tesslo
