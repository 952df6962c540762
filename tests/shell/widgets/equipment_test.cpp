/*
 * A character figure is built from templates, dressed with skins, given props and announced, and
 * these tests follow it through loading, changing and unloading. The fixture registers a figure,
 * two skins and four props whose names carry the rules under test: the name of a mesh gives its
 * body part, and the name of a prop gives its attachment point. The loader builds the figure under
 * Stand, and its equipment manager then shows, hides and attaches things on it. Templates must be
 * registered before a scene is shown, since the loader fetches them by path while building.
 */
#include "content/bundles/resources.h"
#include "engine/core/register_classes.h"
#include "shell/widgets/character_loader.h"
#include "shell/widgets/effects.h"
#include "shell/widgets/equipment_manager.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

/// Counts the calls that a loader's OnLoad makes.
class LoadCounter : public Component {
 public:
  // Scenes name this method as Ear.Count. That works because the description below lists it and
  // the fixture registers the class.
  void Count() { ++count; }
  int count = 0;
  TESSLO_DESCRIBE(LoadCounter, (Component), Count)
};

// This text is put into the templates in place of {0}. The box hangs on bone 0, the first entry of
// a renderer's bone list.
constexpr const char* kBox = "{parts: [{shape: Box, bone: 0}]}";

class Equipment : public EngineTest {
 protected:
  // The templates pass through fmt::format, so every brace that belongs to the scene text is
  // doubled and only {0} is replaced.
  Equipment() {
    RegisterClasses<LoadCounter>();
    AddTemplate("Helper/Shadow", "children: [{name: Blob}]");
    // Kite and Cup lead to the same point although their names end differently. Loose has no @ at
    // all, and Odd has only one piece after it, so neither names a point.
    AddProp("Kite@hand_r");
    AddProp("Cup@hand_r_02");
    AddProp("Loose");
    AddProp("Odd@hand");
    // The coat holds one mesh that can be worn and three that cannot: zz is no part code, coat_up
    // has too few pieces, and the ft mesh is inactive. Wing is a bone that the figure does not
    // have.
    AddTemplate("Maincharacter/lunka/Skins/coat", fmt::format(R"(
children:
  - {{name: Body}}
  - {{name: Wing}}
  - {{name: lunka_coat_00_up, SkinnedMeshRenderer: {{bones: [Body, Wing], mesh: {0}}}}}
  - {{name: lunka_coat_00_zz, SkinnedMeshRenderer: {{bones: [Body], mesh: {0}}}}}
  - {{name: coat_up, SkinnedMeshRenderer: {{bones: [Body], mesh: {0}}}}}
  - {{name: lunka_coat_00_ft, active: false, SkinnedMeshRenderer: {{bones: [Body], mesh: {0}}}}}
)",
                                                              kBox));
    // The mesh of this skin has the same name as an inactive one already on the figure, which is
    // how reuse is told from building anew.
    AddTemplate("Maincharacter/lunka/Skins/old", fmt::format(R"(
children:
  - {{name: Body}}
  - {{name: lunka_old_00_up, SkinnedMeshRenderer: {{bones: [Body], mesh: {0}}}}}
)",
                                                             kBox));
    // Gone@hand_r has no template behind it, so it tests a missing prop in the middle of the list.
    // Both hair meshes start active, and the mouth layer starts at weight 0.
    AddTemplate("Maincharacter/lunka/lunka_figure", fmt::format(R"(
EquipmentManager:
  charName: lunka
  rootBone: [Head, Hips, Head, Head, Hips, Hips, Body]
  skinList: [Maincharacter/lunka/Skins/coat]
  strPropList: [Kite@hand_r, Gone@hand_r, Cup@hand_r_02]
Animator:
  controller:
    parameters: {{Touch: Trigger}}
    layers:
      - {{name: body, states: [{{name: idle}}]}}
      - {{name: eye, states: [{{name: blink}}]}}
      - {{name: mouth, weight: 0, states: [{{name: talk}}]}}
children:
  - name: Hips
    children:
      - name: Body
        children:
          - {{name: hand_r, children: [{{name: hand_r_00}}]}}
      - {{name: Head}}
  - {{name: lunka_base_00_up, SkinnedMeshRenderer: {{bones: [Body], mesh: {0}}}}}
  - {{name: lunka_old_00_up, active: false, SkinnedMeshRenderer: {{bones: [Body], mesh: {0}}}}}
  - {{name: lunka_hair_short_hr, SkinnedMeshRenderer: {{bones: [Head], mesh: {0}}}}}
  - {{name: lunka_hair_ponytail_hr, SkinnedMeshRenderer: {{bones: [Head], mesh: {0}}}}}
  - {{name: hair_hr, SkinnedMeshRenderer: {{bones: [Head], mesh: {0}}}}}
)",
                                                                kBox));
  }

  void AddProp(const std::string& name) {
    AddTemplate("Maincharacter/lunka/Props/" + name, "name: \"" + name + "\"");
  }

  /// A loader of the figure on layer 3, which finishes building in the first frame.
  void ShowFigure(std::string_view loaderFields = {}) {
    // The extra fields land at an indentation of four spaces inside CharacterLoader. Text of more
    // than one line must indent its later lines by four itself, or they would leave that
    // component. The child Left plays a figure that was already in the scene.
    ShowScene(fmt::format(R"(
- name: Ear
  LoadCounter: {{}}
- name: Stand
  layer: 3
  CharacterLoader:
    characterPrefabPath: Maincharacter/lunka/lunka_figure
    OnLoad: Ear.Count
    {}
  children:
    - {{name: Left, Animator: {{}}}}
)",
                          loaderFields));
  }

  static CharacterLoader& Loader() { return Named("Stand").Require<CharacterLoader>(); }
  static EquipmentManager& Manager() { return Named("lunka_figure").Require<EquipmentManager>(); }
  // The whole subtree is walked, because finding one object by name could not reveal a second of
  // the same name. Each comparison adds 0 or 1.
  static int CountNamed(std::string_view name) {
    int count = 0;
    for (const Object* object : Named("Stand").Subtree(Search::All)) count += object->name == name;
    return count;
  }
  // Hidden objects must be found as well, since many checks expect false here.
  static bool Shows(std::string_view name) { return Named(name).IsActive(); }
  std::shared_ptr<Template> Prop(const std::string& name) {
    return Resources::Load<Template>("Maincharacter/lunka/Props/" + name);
  }
};

TEST(EquipmentNames, PartsAndAttachmentPointsComeFromTheNames) {
  // The part code is the fourth piece between underscores, so the trailing "extra" is ignored and
  // "base_up" is too short to have one.
  EXPECT_EQ(BodyPartOf("lunka_base_00_up"), BodyPart::up);
  EXPECT_EQ(BodyPartOf("lunka_hair_ponytail_hr_extra"), BodyPart::hr);
  EXPECT_EQ(BodyPartOf("lunka_base_00_zz"), std::nullopt);
  EXPECT_EQ(BodyPartOf("base_up"), std::nullopt);
  EXPECT_EQ(BodyPartOf(""), std::nullopt);
  EXPECT_EQ(AttachmentPointOf("Kite@hand_r"), "hand_r_00");
  // Only the first two pieces after the @ count, and _00 is added to them: hand_r_02 becomes
  // hand_r and then hand_r_00.
  EXPECT_EQ(AttachmentPointOf("Cup@hand_r_02"), "hand_r_00");
  EXPECT_EQ(AttachmentPointOf("Two@a@b_c"), "a@b_c_00") << "split after the first @";
  EXPECT_EQ(AttachmentPointOf("Loose"), std::nullopt);
  EXPECT_EQ(AttachmentPointOf("Odd@hand"), std::nullopt);
}

TEST_F(Equipment, TheLoaderReplacesALeftFigureAndBuildsDressesAndAnnouncesTheNewOne) {
  AddDataAsset("Moves", "AnimatorController: {layers: [{name: body, states: [{name: idle}]}]}");
  ShowFigure(R"(animatorController: Moves
    skins: [Maincharacter/lunka/Skins/coat]
    props: [Maincharacter/lunka/Props/Kite@hand_r])");
  Object& stand = Named("Stand");
  ASSERT_EQ(stand.ChildCount(), 1) << "the figure left in the scene is gone";
  EXPECT_EQ(&stand.Child(0), &Named("lunka_figure"));
  EXPECT_EQ(stand.Child(0).layer, 3);
  // Loading is refused while a figure stands, and allowed again after UnLoad at the end of this
  // test.
  EXPECT_FALSE(Loader().ValidateLoadFunction());
  EXPECT_EQ(Named("Ear").Require<LoadCounter>().count, 1);
  ASSERT_NE(Loader().CharacterAnimator(), nullptr);
  // The controller set on the loader takes the place of the one in the figure's template.
  // Comparing pointers works because loading the same path gives the same object.
  EXPECT_EQ(Loader().CharacterAnimator()->controller, Resources::Load<AnimatorController>("Moves"));

  EXPECT_FALSE(Shows("lunka_base_00_up"));
  Object& coat = Named("lunka_coat_00_up");
  EXPECT_EQ(coat.Parent(), &Named("lunka_figure"));
  EXPECT_EQ(coat.layer, 3);
  const auto& renderer = coat.Require<SkinnedMeshRenderer>();
  // Bones are matched by name to those of the figure. The slot for the unmatched Wing is kept,
  // because meshes refer to bones by index and dropping it would shift whatever follows.
  ASSERT_EQ(renderer.bones.size(), 2u);
  EXPECT_EQ(renderer.bones[0].Get(), &Named("Body"));
  EXPECT_EQ(renderer.bones[1].Get(), nullptr) << "a bone that the body lacks stays empty";
  EXPECT_EQ(renderer.rootBone.Get(), &Named("Body"));
  EXPECT_EQ(CountNamed("lunka_coat_00_zz") + CountNamed("coat_up"), 0) << "no part code, no part";
  EXPECT_EQ(CountNamed("lunka_coat_00_ft"), 0) << "an inactive mesh of a skin is not applied";
  EXPECT_EQ(Named("Kite@hand_r").Parent(), &Named("hand_r_00"));
  // Attaching adds the name without looking for it first, so Kite stands in the list twice.
  EXPECT_THAT(Manager().strPropList,
              ElementsAre("Kite@hand_r", "Gone@hand_r", "Cup@hand_r_02", "Kite@hand_r"));
  EXPECT_EQ(Manager().baseSkinndeMesh.size(), 3u) << "the applied coat counts as a base mesh";

  Loader().UnLoad();
  EXPECT_EQ(stand.ChildCount(), 0);
  EXPECT_TRUE(Loader().ValidateLoadFunction());
}

TEST_F(Equipment, TheHairFollowsThePonytailSwitch) {
  // Both settings are needed, because the template leaves both hair meshes active: each pass must
  // hide one of them.
  for (const bool ponytail : {false, true}) {
    ShowFigure(ponytail ? "lunkaPonytailHair: true" : "");
    EXPECT_EQ(Shows("lunka_hair_ponytail_hr"), ponytail);
    EXPECT_EQ(Shows("lunka_hair_short_hr"), !ponytail);
    EXPECT_TRUE(Shows("hair_hr")) << "a name of three pieces is no hair mesh";
  }
}

TEST_F(Equipment, APartIsBuiltOnceAndANamesakeIsShownAgain) {
  ShowFigure();
  EquipmentManager& manager = Manager();
  const auto coat = Resources::Load<Template>("Maincharacter/lunka/Skins/coat");
  const auto old = Resources::Load<Template>("Maincharacter/lunka/Skins/old");
  // Adding the same skin twice must find the mesh built the first time and not make another.
  manager.AddSkin(*coat);
  manager.AddSkin(*coat);
  EXPECT_EQ(CountNamed("lunka_coat_00_up"), 1);
  EXPECT_TRUE(Shows("lunka_coat_00_up"));
  // Both skins fill the part up, so showing the old one has to hide the coat and the base mesh.
  manager.AddSkin(*old);
  EXPECT_EQ(CountNamed("lunka_old_00_up"), 1) << "the inactive namesake is used";
  EXPECT_TRUE(Shows("lunka_old_00_up"));
  EXPECT_FALSE(Shows("lunka_coat_00_up"));
  EXPECT_FALSE(Shows("lunka_base_00_up"));
  // The coat is hidden by now but still on the figure, and can still be found by name.
  EXPECT_TRUE(manager.FindSkinnedMeshRenderer("lunka_coat_00_up"));
  manager.ChangeParts("Body",
                      coat->Prototype().FindChild("coat_up")->Require<SkinnedMeshRenderer>());
  EXPECT_TRUE(Shows("hair_hr")) << "a mesh without a part code changes nothing";
  EXPECT_EQ(CountNamed("coat_up"), 0);

  // Place 0 is the coat from the template's skin list. The old skin is then added at place 1, and
  // the null is not counted.
  manager.ChangeSkin(0);
  EXPECT_TRUE(Shows("lunka_coat_00_up"));
  EXPECT_FALSE(Shows("lunka_old_00_up"));
  manager.AddSkinList(old);
  manager.AddSkinList(nullptr);
  EXPECT_EQ(manager.SkinListCount(), 2);
  manager.ChangeSkin(1);
  EXPECT_TRUE(Shows("lunka_old_00_up"));
  EXPECT_FALSE(Shows("lunka_coat_00_up"));
  EXPECT_FALSE(Shows("lunka_base_00_up"));
  // With two skins only 0 and 1 are valid, so 2 tests the first place past the end.
  for (const int bad : {-1, 2, 9}) {
    manager.ChangeSkin(bad);
    manager.DeleteSkinList(bad);
  }
  EXPECT_TRUE(Shows("lunka_old_00_up")) << "a bad place changes nothing";
  EXPECT_EQ(manager.SkinListCount(), 2);
  // Removing the first entry moves the later ones down, so the old skin is now at place 0.
  manager.DeleteSkinList(0);
  EXPECT_EQ(manager.skinList.front(), old);
}

TEST_F(Equipment, APropTakesThePlaceOfTheOneOnItsPointAndBadOnesDoNothing) {
  ShowFigure();
  EquipmentManager& manager = Manager();
  // The gap keeps propList in step with the template's names, so Cup is still at place 2.
  ASSERT_EQ(manager.propList.size(), 3u);
  EXPECT_EQ(manager.propList[1], nullptr) << "a missing prop leaves a gap";
  manager.AttachProp(0);
  ASSERT_EQ(Named("hand_r_00").ChildCount(), 1);
  // Cup and Kite share hand_r_00, so Kite must be gone before the count can still be 1.
  manager.AttachProp(2);
  ASSERT_EQ(Named("hand_r_00").ChildCount(), 1);
  EXPECT_EQ(Named("hand_r_00").Child(0).name, "Cup@hand_r_02");

  const std::vector<std::string> before = manager.strPropList;
  // Besides places outside the list, this tries 1, which is inside it but holds no prop.
  for (const int bad : {-1, 1, 3, 40}) {
    manager.AttachProp(bad);
    manager.DetachProp(bad);
  }
  EXPECT_EQ(manager.MakeProps(Prop("Loose").get()), nullptr);
  // AddProps records the name even though no point can be found, while MakeProps with Loose
  // records nothing.
  EXPECT_EQ(manager.AddProps(Prop("Odd@hand").get()), nullptr);
  EXPECT_EQ(Named("hand_r_00").Child(0).name, "Cup@hand_r_02");
  EXPECT_EQ(manager.strPropList.size(), before.size() + 1) << "only Odd@hand was remembered";

  // The names were Kite, Gone, Cup, Kite, Cup, Odd, because each attachment had added its own.
  // Detaching removes only the first Cup and leaves the later one.
  manager.DetachProp(2);
  EXPECT_EQ(Named("hand_r_00").ChildCount(), 0);
  EXPECT_THAT(manager.strPropList, ElementsAre("Kite@hand_r", "Gone@hand_r", "Kite@hand_r",
                                               "Cup@hand_r_02", "Odd@hand"));
}

TEST_F(Equipment, MaskAnimationsSetTheirLayersWeights) {
  ShowFigure();
  Animator& animator = *Loader().CharacterAnimator();
  const int mouth = animator.LayerIndex("mouth");
  using Mask = EquipmentManager::MASK_ANIMATION;
  Manager().PlayMaskAnimation(Mask::mouth);
  EXPECT_EQ(animator.LayerWeight(mouth), 1);
  // Stopping one mask must set only its own layer to 0, so the mouth stays at 1 until it is
  // stopped itself.
  Manager().StopMaskAnimation(Mask::eye);
  EXPECT_EQ(animator.LayerWeight(animator.LayerIndex("eye")), 0);
  EXPECT_EQ(animator.LayerWeight(mouth), 1);
  Manager().StopMaskAnimation(Mask::mouth);
  EXPECT_EQ(animator.LayerWeight(mouth), 0);
}

TEST_F(Equipment, AMissingTemplateIsLoggedAndAnnouncesNothing) {
  ShowScene(R"(
- name: Ear
  LoadCounter: {}
- name: Stand
  CharacterLoader: {characterPrefabPath: Maincharacter/nobody/nobody, OnLoad: Ear.Count}
)");
  // The path in the message tells which template was not found; the checks after it make sure that
  // OnLoad stays silent and nothing is left under Stand.
  EXPECT_THAT(TakeErrors(),
              ElementsAre(testing::HasSubstr("not load resource : Maincharacter/nobody/nobody")));
  EXPECT_EQ(Named("Ear").Require<LoadCounter>().count, 0);
  EXPECT_EQ(Loader().CharacterAnimator(), nullptr);
  EXPECT_EQ(Named("Stand").ChildCount(), 0);
}

TEST_F(Equipment, AShadowLiesUnderTheBuiltFigureOnItsLayer) {
  ShowFigure();
  Loader().AddShadow();
  StepFrames(1);
  // The creator sits on Stand while the shadow hangs below the figure, so removal has to clear
  // both places. It is checked without stepping another frame.
  Object* shadow = Named("Stand").Require<ShadowCreator>().ShadowObject();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->Parent(), &Named("lunka_figure"));
  EXPECT_EQ(shadow->layer, 3);
  Loader().RemoveShadow();
  EXPECT_EQ(Named("Stand").Get<ShadowCreator>(), nullptr);
  EXPECT_EQ(CountNamed("Shadow"), 0);
}

}  // namespace
}  // namespace tesslo
