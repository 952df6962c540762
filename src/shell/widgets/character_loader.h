/// Stands in a scene for an animated 3D figure and builds it when the scene starts: the figure's
/// template from the content, the scene's animator controller, and the skins and props that the
/// scene dresses it in. Scenes reach the figure through `animator`, the first child, or `OnLoad`.
#pragma once

#include "engine/anim/animator.h"
#include "engine/scene/template.h"

namespace tesslo {

class CharacterLoader : public Component {
 public:
  /// Builds the figure as the loader's first child, dresses it, then raises `OnLoad`. A missing
  /// template is logged and builds nothing.
  void Load();
  /// Destroys at once the figure found under the loader, if any.
  void UnLoad();
  /// A "lunka" figure shows either its ponytail or its other hair, as `lunkaPonytailHair` says.
  void SetLunkaHairSkin(Object& character);
  /// Applies `skins`, then `props`, through the figure's EquipmentManager.
  void AddParts();
  void AddShadow();
  void RemoveShadow();

  bool ValidateLoadFunction() const;
  bool ValidateUnloadFunction() const { return !ValidateLoadFunction(); }

  const std::string& CharacterPrefabPath() const { return characterPrefabPath; }
  void SetCharacterPrefabPath(std::string path) { characterPrefabPath = std::move(path); }
  const std::shared_ptr<AnimatorController>& AnimatorController() const {
    return animatorController;
  }
  void SetAnimatorController(std::shared_ptr<tesslo::AnimatorController> controller) {
    animatorController = std::move(controller);
  }
  Animator* CharacterAnimator() const { return animator.Get(); }

  std::string characterPrefabPath;
  /// Takes the place of the template's own; without one the template keeps its own.
  std::shared_ptr<tesslo::AnimatorController> animatorController;
  std::vector<std::shared_ptr<Template>> skins;
  std::vector<std::shared_ptr<Template>> props;
  bool lunkaPonytailHair = false;
  Event<> OnLoad;
  Ref<Animator> animator;

  TESSLO_DESCRIBE(CharacterLoader, (Component), characterPrefabPath, animatorController, skins,
                  props, lunkaPonytailHair, OnLoad, Load, UnLoad, AddShadow, RemoveShadow)

 private:
  void OnCreate() override { UnLoad(); }
  void OnStart() override { Load(); }
  Object* FigureObject() const;
};

}  // namespace tesslo
