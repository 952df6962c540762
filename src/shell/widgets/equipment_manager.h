/// Dresses the figure whose root it sits on: swaps body parts, skinned meshes that it binds to the
/// body's own bones by their names, and hangs props on named attachment points.
///
/// Names carry the structure. A skinned mesh "lunka_base_00_up" is split at "_": its fourth piece
/// is the body part it stands for. A prop "Balloon@hand_r" hangs on the object "hand_r_00".
#pragma once

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"

namespace tesslo {

/// Index into EquipmentManager::rootBone.
enum class BodyPart { fc, ft, hd, hr, lw, tl, up };
TESSLO_DESCRIBE_ENUM(BodyPart, fc, ft, hd, hr, lw, tl, up)
inline constexpr int kBodyPartCount = 7;

/// The body part of a skinned mesh's object name; none for fewer than four pieces or an unknown
/// code.
std::optional<BodyPart> BodyPartOf(std::string_view meshName);
/// The attachment point of a prop's name; none without "@" or with fewer than two pieces after it.
std::optional<std::string> AttachmentPointOf(std::string_view propName);

enum class OBJ_TYPE { character_main, character_sub };
TESSLO_DESCRIBE_ENUM(OBJ_TYPE, character_main, character_sub)

class EquipmentManager : public Component {
 public:
  /// Each member names a layer of the figure's animator.
  enum class MASK_ANIMATION { eye, mouth };
  TESSLO_DESCRIBE_NESTED_ENUM(MASK_ANIMATION, eye, mouth)

  /// Every active skinned mesh of the skin becomes a body part.
  void AddSkin(const Template& skin);
  /// A mesh without a known body part is left alone.
  void SetChangeParts(const SkinnedMeshRenderer& mesh);
  /// Shows the part of the body that `strMesh` names, building it bound to the body's bones the
  /// first time; hides the others of its kind. A mesh without a known body part is left alone.
  void ChangeParts(const std::string& strRoot, const SkinnedMeshRenderer& strMesh);
  /// Depth first, `ThisGObj` itself first, inactive objects too.
  static Object* FindChildByName(std::string_view ThisName, Object& ThisGObj);
  bool FindSkinnedMeshRenderer(std::string_view objName) const;
  void SetRootBone(const std::string& mesh, const std::string& bone);
  /// The props loaded at wake stay as they are.
  void SetCharType(const std::string& str, OBJ_TYPE type);

  /// Remembers the prop's name and hangs it on; none when it has no attachment point here.
  Object* AddProps(const Template* prop);
  /// Replaces whatever hangs on the prop's attachment point.
  Object* MakeProps(const Template* prop);
  void DeleteProps(const Template* prop);
  /// By their place in `propList`; one that is not there does nothing.
  void AttachProp(int idx);
  void DetachProp(int idx);

  void AddSkinList(std::shared_ptr<Template> skin);
  void DeleteSkinList(int idx);
  int SkinListCount() const { return static_cast<int>(skinList.size()); }
  /// Every part back to the figure's own, then the skin of that place in `skinList`.
  void ChangeSkin(int idx);

  void PlayMaskAnimation(MASK_ANIMATION type) { SetMaskWeight(type, 1); }
  void StopMaskAnimation(MASK_ANIMATION type) { SetMaskWeight(type, 0); }

  OBJ_TYPE objType = OBJ_TYPE::character_main;
  std::string charName;
  /// The root bone of each body part, by BodyPart.
  std::vector<std::string> rootBone = std::vector<std::string>(kBodyPartCount);
  Ref<Object> characterObject;
  std::vector<std::shared_ptr<Template>> skinList;
  std::vector<std::string> strPropList;
  /// One entry a name of `strPropList` at wake, none where that prop is missing.
  std::vector<std::shared_ptr<Template>> propList;
  std::string folderPath;
  Ref<Animator> mainAnimator;
  /// The figure's active skinned meshes when it started.
  std::vector<Ref<SkinnedMeshRenderer>> baseSkinndeMesh;

  TESSLO_DESCRIBE(EquipmentManager, (Component), objType, charName, rootBone, skinList, strPropList,
                  AttachProp, DetachProp, ChangeSkin, PlayMaskAnimation, StopMaskAnimation)

 private:
  void OnCreate() override;
  void OnStart() override;
  void SetMaskWeight(MASK_ANIMATION type, float weight);
  Object& Character() const;
  std::vector<SkinnedMeshRenderer*> Meshes() const;
  void CopyBonesInfomation(Object* root, const SkinnedMeshRenderer& strMesh);
};

}  // namespace tesslo
