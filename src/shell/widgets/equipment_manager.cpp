/*
 * Changes a figure's look by object names. Body parts go from AddSkin or ChangeSkin through
 * SetChangeParts to ChangeParts, which toggles meshes already under the figure and has
 * CopyBonesInfomation build one that is not there yet. Props go from AttachProp through AddProps
 * to MakeProps, which puts an instance under an attachment point. OnCreate loads the props that
 * AttachProp and DetachProp index, and OnStart records the meshes that ChangeSkin puts back, so
 * both have to run before those calls have their effect.
 */
#include "shell/widgets/equipment_manager.h"

#include "content/bundles/resources.h"
#include "engine/core/strings.h"
#include "shell/debug.h"
#include "shell/util/engine_extension.h"

namespace tesslo {
namespace {

constexpr const char* kMainFolder = "Maincharacter/";
constexpr const char* kSubFolder = "Subcharacter/";
constexpr const char* kPropsFolder = "/Props/";
constexpr const char* kAttachmentSuffix = "_00";
/// Parts come out of the modelling tool lying down; their bones stand them up.
constexpr Vec3 kPartTurn{-90, 0, 0};

/// Whether the object shows once its template is made: it and each object above it are active.
bool IsActiveWithin(const Object& object, const Object& top) {
  // The walk tests `top` itself and then ends, so whatever lies above the prototype has no say.
  for (const Object* at = &object; at; at = at == &top ? nullptr : at->Parent()) {
    if (!at->IsActive()) return false;
  }
  return true;
}

}  // namespace

// Pieces after the fourth are ignored: "lunka_base_00_up_b" is `up` as well. The fourth must match
// an enumerator exactly, case included.
std::optional<BodyPart> BodyPartOf(std::string_view meshName) {
  const std::vector<std::string> pieces = Split(meshName, '_');
  if (pieces.size() < 4) return std::nullopt;
  BodyPart part{};
  if (!boost::describe::enum_from_string(pieces[3].c_str(), part)) return std::nullopt;
  return part;
}

std::optional<std::string> AttachmentPointOf(std::string_view propName) {
  const size_t at = propName.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::vector<std::string> pieces = Split(propName.substr(at + 1), '_');
  if (pieces.size() < 2) return std::nullopt;
  // Only the first two pieces after "@" count, so "Balloon@hand_r_02" leads to "hand_r_00" too.
  return pieces[0] + "_" + pieces[1] + kAttachmentSuffix;
}

void EquipmentManager::OnCreate() {
  characterObject = &Owner();
  mainAnimator = Owner().Get<Animator>();
  folderPath = objType == OBJ_TYPE::character_main ? kMainFolder : kSubFolder;
  for (const std::string& name : strPropList) {
    // Pushed without a check, so that a place in propList matches the same place in strPropList as
    // it is now. AddProps and DeleteProps change strPropList later but leave propList alone, which
    // keeps the indices of AttachProp and DetachProp steady.
    propList.push_back(Resources::Load<Template>(folderPath + charName + kPropsFolder + name));
  }
}

void EquipmentManager::OnStart() {
  baseSkinndeMesh.clear();
  for (SkinnedMeshRenderer* mesh : Character().AllBelow<SkinnedMeshRenderer>()) {
    baseSkinndeMesh.emplace_back(mesh);
  }
}

// Falls back to the owner while characterObject is empty, as it is before OnCreate, so callers get
// an object to search in either case.
Object& EquipmentManager::Character() const { return characterObject ? *characterObject : Owner(); }

std::vector<SkinnedMeshRenderer*> EquipmentManager::Meshes() const {
  // Hidden meshes must be included: ChangeParts would otherwise miss a part it hid earlier and
  // build it a second time.
  return Character().AllBelow<SkinnedMeshRenderer>(Search::All);
}

void EquipmentManager::AddSkin(const Template& skin) {
  Object& prototype = skin.Prototype();
  const auto meshes = prototype.AllBelow<SkinnedMeshRenderer>(Search::All);
  Debug::Log("The skin {} has {} skinned meshes", prototype.name, meshes.size());
  for (const SkinnedMeshRenderer* mesh : meshes) {
    // When a skin has two active meshes of one body part, the later one wins, because its
    // ChangeParts call hides the earlier.
    if (IsActiveWithin(mesh->Owner(), prototype)) SetChangeParts(*mesh);
  }
}

void EquipmentManager::SetChangeParts(const SkinnedMeshRenderer& mesh) {
  const std::optional<BodyPart> part = BodyPartOf(mesh.Owner().name);
  if (!part) return;
  const size_t index = static_cast<size_t>(*part);
  // rootBone is public and may be shorter than kBodyPartCount; an empty name is then passed on
  // instead of reading past its end.
  ChangeParts(index < rootBone.size() ? rootBone[index] : std::string(), mesh);
}

void EquipmentManager::ChangeParts(const std::string& strRoot, const SkinnedMeshRenderer& strMesh) {
  const std::string& name = strMesh.Owner().name;
  const std::optional<BodyPart> part = BodyPartOf(name);
  if (!part) return;
  Object* root = FindChildByName(strRoot, Character());
  bool isThere = false;
  // With "lunka_base_00_up" on show and "lunka_red_00_up" asked for, the first is hidden, isThere
  // stays false and the red one is built. Asking for the base again finds it, shows it and hides
  // the red one, which stays under the figure for reuse. Meshes without a body part never equal
  // `part` and are passed over.
  for (const SkinnedMeshRenderer* mesh : Meshes()) {
    if (BodyPartOf(mesh->Owner().name) != part) continue;
    const bool isChosen = mesh->Owner().name == name;
    mesh->Owner().SetActive(isChosen);
    isThere = isThere || isChosen;
  }
  if (!isThere) CopyBonesInfomation(root, strMesh);
}

void EquipmentManager::CopyBonesInfomation(Object* root, const SkinnedMeshRenderer& strMesh) {
  Object& character = Character();
  // The source's exact name is kept because ChangeParts tells by it whether a part already exists
  // and which kind it is.
  Object& part = Object::Create(strMesh.Owner().name, &character);
  part.layer = character.layer;
  part.SetLocalPosition(Vec3(0));
  part.SetLocalEuler(kPartTurn);
  part.Add<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& renderer) {
    renderer.BindBonesLike(strMesh, character);
    renderer.rootBone = root;
    renderer.ShareLookOf(strMesh);
  });
}

Object* EquipmentManager::FindChildByName(std::string_view ThisName, Object& ThisGObj) {
  // When several objects share the name, the first one met is returned, so bone and attachment
  // point names should be unique within the figure.
  for (Object* object : ThisGObj.Subtree(Search::All)) {
    if (object->name == ThisName) return object;
  }
  return nullptr;
}

bool EquipmentManager::FindSkinnedMeshRenderer(std::string_view objName) const {
  return std::ranges::any_of(
      Meshes(), [&](const SkinnedMeshRenderer* mesh) { return mesh->Owner().name == objName; });
}

void EquipmentManager::SetRootBone(const std::string& mesh, const std::string& bone) {
  Debug::Log("############ SetRootBone mesh : {}", mesh);
  const std::optional<BodyPart> part = BodyPartOf(mesh);
  if (!part) return;
  // Brings the list back to full length, so that the index below is valid even if rootBone was
  // replaced by a shorter one.
  rootBone.resize(kBodyPartCount);
  rootBone[static_cast<size_t>(*part)] = bone;
}

void EquipmentManager::SetCharType(const std::string& str, OBJ_TYPE type) {
  Debug::Log("############# str : {}", str);
  charName = str;
  objType = type;
}

Object* EquipmentManager::AddProps(const Template* prop) {
  if (!prop) return nullptr;
  const std::string& name = prop->Prototype().name;
  // One entry is added a call, whether or not MakeProps then finds a point, so a name can be
  // listed more than once.
  strPropList.push_back(name);
  Debug::Log("########## obj.name : {}", name);
  return MakeProps(prop);
}

Object* EquipmentManager::MakeProps(const Template* prop) {
  if (!prop) return nullptr;
  const std::optional<std::string> pointName = AttachmentPointOf(prop->Prototype().name);
  Object* point = pointName ? FindChildByName(*pointName, Character()) : nullptr;
  // Leaves before anything is destroyed: a prop without a point here does not cost the figure the
  // one it holds.
  if (!point) return nullptr;
  // Walks a copy, since destroying a child may change the list it came from.
  for (Object* attached : std::vector(point->Children())) attached->Destroy();
  Object& made =
      prop->Instantiate(point, [&](Object& root) { SetLayerOfTree(root, point->layer); });
  ResetTransform(made);
  return &made;
}

void EquipmentManager::DeleteProps(const Template* prop) {
  if (!prop) return;
  const std::string& name = prop->Prototype().name;
  Object* attached = FindChildByName(name, Character());
  if (!attached) return;
  attached->Destroy();
  // `name` belongs to the prototype, so it can still be read after the attached object is
  // destroyed. Just the first matching entry goes, and there may be none when the prop was hung by
  // MakeProps directly.
  const auto entry = std::ranges::find(strPropList, name);
  if (entry != strPropList.end()) strPropList.erase(entry);
}

void EquipmentManager::AttachProp(int idx) {
  // A place whose prop is missing holds null, which AddProps turns away.
  if (idx >= 0 && idx < std::ssize(propList)) AddProps(propList[idx].get());
}

void EquipmentManager::DetachProp(int idx) {
  if (idx >= 0 && idx < std::ssize(propList)) DeleteProps(propList[idx].get());
}

void EquipmentManager::AddSkinList(std::shared_ptr<Template> skin) {
  if (skin) skinList.push_back(std::move(skin));
}

void EquipmentManager::DeleteSkinList(int idx) {
  if (idx >= 0 && idx < std::ssize(skinList)) skinList.erase(skinList.begin() + idx);
}

void EquipmentManager::ChangeSkin(int idx) {
  if (idx < 0 || idx >= std::ssize(skinList)) return;
  // The figure's own parts come first so that nothing of the previous skin is left over. If that
  // skin had `hr` and `up` and the new one has only `up`, `hr` returns to the figure's own here
  // and AddSkin then replaces `up`.
  for (const Ref<SkinnedMeshRenderer>& mesh : std::vector(baseSkinndeMesh)) {
    if (mesh) SetChangeParts(*mesh);
  }
  if (skinList[idx]) AddSkin(*skinList[idx]);
}

void EquipmentManager::SetMaskWeight(MASK_ANIMATION type, float weight) {
  if (!mainAnimator) return;
  // The enumerator's own name is the layer's name, so renaming `eye` or `mouth` changes which
  // layer is looked up. A value without an enumerator gives null and is skipped.
  const char* layer = boost::describe::enum_to_string(type, nullptr);
  if (layer) mainAnimator->SetLayerWeight(mainAnimator->LayerIndex(layer), weight);
}

}  // namespace tesslo
