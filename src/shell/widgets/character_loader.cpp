/*
 * Builds a figure from a template under the owner, dresses it, and finds or removes it again. Load
 * hands the new figure to the animator reference and AddParts before it raises OnLoad, so
 * listeners meet a dressed figure. UnLoad and the validity check share one test for a figure: an
 * animator found through the owner's children.
 */
#include "shell/widgets/character_loader.h"

#include "content/bundles/resources.h"
#include "engine/core/strings.h"
#include "shell/debug.h"
#include "shell/util/engine_extension.h"
#include "shell/widgets/effects.h"
#include "shell/widgets/equipment_manager.h"

namespace tesslo {
namespace {

constexpr const char* kLunka = "lunka";
constexpr const char* kPonytail = "ponytail";
constexpr const char* kHair = "hr";

}  // namespace

// Gives the object that holds the animator, which may lie deeper than the owner's direct child;
// null when no child leads to one.
Object* CharacterLoader::FigureObject() const {
  for (Object* child : Owner().Children()) {
    if (auto* found = child->FindBelow<Animator>(Search::All)) return &found->Owner();
  }
  return nullptr;
}

bool CharacterLoader::ValidateLoadFunction() const { return FigureObject() == nullptr; }

void CharacterLoader::UnLoad() {
  if (Object* figure = FigureObject()) figure->Destroy();
}

// An earlier figure is not removed here, so UnLoad has to come first when one is being replaced.
void CharacterLoader::Load() {
  const auto figure = Resources::Load<Template>(characterPrefabPath);
  if (!figure) {
    Debug::LogError("not load resource : {}", characterPrefabPath);
    return;
  }
  const int layer = Owner().layer;
  Object& instance =
      figure->Instantiate(&Owner(), [&](Object& root) { SetLayerOfTree(root, layer); });
  // First place is required: AddParts and ShadowCreator::ShowShadow both take child 0 as the
  // figure.
  instance.SetSiblingIndex(0);
  ResetTransform(instance);

  animator = instance.Get<Animator>();
  if (!animator) animator = instance.FindBelow<Animator>(Search::All);
  if (animator && animatorController) animator->controller = animatorController;
  if (const auto pieces = Split(instance.name, '_'); !pieces.empty() && pieces[0] == kLunka) {
    SetLunkaHairSkin(instance);
  }
  AddParts();
  OnLoad.Invoke();
}

void CharacterLoader::SetLunkaHairSkin(Object& character) {
  for (SkinnedMeshRenderer* mesh : character.AllBelow<SkinnedMeshRenderer>()) {
    const std::vector<std::string> pieces = Split(mesh->Owner().name, '_');
    if (pieces.size() < 4 || pieces[3] != kHair) continue;
    // With the flag true, "a_b_ponytail_hr" is shown and "a_b_short_hr" hidden; with it false, the
    // reverse. Names of fewer than four pieces are left as they are.
    mesh->Owner().SetActive((pieces[2] == kPonytail) == lunkaPonytailHair);
  }
}

void CharacterLoader::AddParts() {
  if (Owner().ChildCount() == 0) return;
  auto* equipment = Owner().Child(0).Get<EquipmentManager>();
  if (!equipment) return;
  for (const auto& skin : skins) {
    if (skin) equipment->AddSkin(*skin);
  }
  for (const auto& prop : props) {
    if (prop) equipment->AddProps(prop.get());
  }
}

void CharacterLoader::AddShadow() {
  if (!Owner().Get<ShadowCreator>()) Owner().Add<ShadowCreator>();
}

void CharacterLoader::RemoveShadow() {
  auto* shadow = Owner().Get<ShadowCreator>();
  if (!shadow) return;
  // The shadow is an object of its own, so it must go before the component that holds the
  // reference to it.
  shadow->HideShadow();
  shadow->Destroy();
}

}  // namespace tesslo
