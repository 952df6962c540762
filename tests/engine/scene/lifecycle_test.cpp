/*
 * Loads scenes written as text and checks in which order objects are created, enabled, started and
 * destroyed, mostly through the trace that Probe components share. Scene loads and unloads take
 * effect when a frame is stepped, so the tests call StepFrames() between asking and checking.
 * Other tests cover what outlives a scene change, damaged scenes, cloning and reparenting.
 */
#include "engine/assets/assets.h"
#include "tests/engine/scene/probe.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Lifecycle = ProbeTest;

TEST_F(Lifecycle, TheWholeTreeExistsBeforeHandlersRunInOrder) {
  ShowScene(R"(
- {name: A, Probe: {other: B}, children: [{name: Hidden, active: false, Probe: {}}]}
- {name: B, Probe: {}}
- {name: Off, Probe: {enabled: false}})");
  // A's handler can already name B, although B's own create handler has yet to run. Hidden is
  // missing because its object is inactive, and Off is created but not enabled.
  EXPECT_EQ(Probe::TakeTrace(),
            "A.create(B) B.create Off.create A.enable B.enable A.start B.start ");

  Named("Hidden").SetActive(true);
  // The trace is taken before a frame passes, so there is no start yet.
  EXPECT_EQ(Probe::TakeTrace(), "Hidden.create Hidden.enable ");
  // Hidden is switched off before its first frame, so its start waits until it has been enabled
  // again. A, already started, gets no second one.
  Named("A").SetActive(false);
  StepFrames();
  Named("A").SetActive(true);
  StepFrames();
  EXPECT_EQ(Probe::TakeTrace(), "A.disable Hidden.disable A.enable Hidden.enable Hidden.start ");

  // Started once, however late, and never again.
  ProbeOn("Off").SetEnabled(true);
  StepFrames();
  ProbeOn("A").SetEnabled(false);
  ProbeOn("A").SetEnabled(true);
  StepFrames();
  EXPECT_EQ(Probe::TakeTrace(), "Off.enable Off.start A.disable A.enable ");
}

TEST_F(Lifecycle, AnObjectMayDestroyItselfInItsOwnHandler) {
  ShowScene("[{name: A, Probe: {}, children: [{name: Child, Probe: {}}]}, {name: B, Probe: {}}]");
  Probe::TakeTrace();
  // A Ref turns false when its target is destroyed, which the handler below tests.
  const Ref<Probe> child = ProbeOn("Child");
  Probe& probe = ProbeOn("A");
  probe.onUpdate = [&] {
    // Destruction runs at once, parent before child, within this call. The handler then goes on,
    // and its own probe can still write a note.
    probe.Owner().Destroy();
    probe.Note(child ? "child-alive" : "child-gone");
    // Going through the emptied Ref writes nothing to the trace and logs the one error checked
    // below. B still gets its update in the same frame.
    child->Note("never");
  };
  ProbeOn("B").onUpdate = [] { ProbeOn("B").Note("update"); };
  StepFrames();
  EXPECT_EQ(Probe::TakeTrace(),
            "A.disable A.destroy Child.disable Child.destroy A.child-gone B.update ");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("destroyed")));
}

TEST_F(Lifecycle, ASingleLoadDestroysTheOldScenesFirstAndSparesWhatIsKept) {
  AddScene("Next", "[{name: New, Probe: {}}]");
  AddScene("Popup", "[{name: Box, Probe: {}}]");
  ShowScene("[{name: Old, Probe: {}}, {name: Manager, Probe: {}}]");
  Named("Manager").KeepAcrossScenes();
  Scenes::Load("Popup", LoadMode::Additive);
  StepFrames();

  const Ref<Object> firstBox = Named("Box");
  Scenes::Unload("Popup");
  Scenes::Load("Popup", LoadMode::Additive);
  // Unloading only takes effect with the next frame, so the first Box is still there. The load
  // asked for after it must survive the unload of the same name, which leaves two scenes.
  EXPECT_TRUE(firstBox);
  StepFrames();
  EXPECT_FALSE(firstBox);
  EXPECT_EQ(Scenes::Loaded().size(), 2u);

  Probe::TakeTrace();
  Scenes::Load("Next");
  StepFrames();
  // Everything old is destroyed before New is created, also in the additive scene. Manager doesn't
  // appear, as it was kept.
  EXPECT_EQ(Probe::TakeTrace(),
            "Old.disable Old.destroy Box.disable Box.destroy New.create New.enable New.start ");
  EXPECT_TRUE(Scenes::FindObject("Manager"));
}

TEST_F(Lifecycle, AFileReadAheadIsWhatItsLoadBuildsUntilAnotherSceneLands) {
  AddScene("Next", "[{name: Early}]");
  AddScene("Other", "[{name: Elsewhere}]");
  ShowScene("[{name: Old}]");
  Scenes::ReadAhead("Next");
  Scenes::ReadAhead("Other");
  // The files are replaced after the early read, so the name of the object found tells which
  // reading a load was built from.
  AddScene("Next", "[{name: Late}]");
  AddScene("Other", "[{name: Changed}]");

  Scenes::Load("Next");
  StepFrames();
  EXPECT_TRUE(Scenes::FindObject("Early"));
  // That single load let the other early read go, so this load reads the file as it is now.
  Scenes::Load("Other");
  StepFrames();
  EXPECT_TRUE(Scenes::FindObject("Changed"));
}

TEST_F(Lifecycle, APageBehindALoadingScreenFindsWhatItKeptOnItsReturnAndNoLonger) {
  AddAsset("Pictures/sun", TextAsset::kAssetType, "sun");
  AddScene("Loading", "[{name: Bar}]");
  AddScene("Quiz", "[{name: Question}]");
  ShowScene("[{name: Page}]");
  // The test holds no more than a weak pointer, so the picture lives only as long as the engine
  // keeps it.
  const std::weak_ptr<TextAsset> sun = Assets::Load<TextAsset>("Pictures/sun");
  const auto leaveFor = [&](const char* then) {
    // The last argument names the scene that is to follow the loading screen, which decides
    // whether the old page's assets are kept.
    Scenes::Load("Loading", LoadMode::Single, then);
    StepFrames();
  };
  const auto land = [&](const char* scene) {
    Scenes::Load(scene);
    StepFrames();
  };

  // The second trip shows that a return renews the keeping and doesn't use it up.
  for (int trip = 0; trip < 2; ++trip) {
    leaveFor("Test");
    EXPECT_FALSE(sun.expired()) << trip;
    land("Test");
    EXPECT_FALSE(sun.expired()) << trip;
  }
  // Another scene after the loading screen, a loading screen that leads elsewhere, or a long wait.
  leaveFor("Test");
  // Leaving for Test kept the picture, but landing on Quiz lets it go.
  land("Quiz");
  EXPECT_TRUE(sun.expired());
  const std::vector<std::function<void()>> partings = {
      [&] { leaveFor("Quiz"); },
      [&] {
        leaveFor("Test");
        Step(2);
      },
  };
  for (const auto& part : partings) {
    // Each parting starts from the page with the picture loaded anew, as the one before has let it
    // go.
    land("Test");
    const std::weak_ptr<TextAsset> again = Assets::Load<TextAsset>("Pictures/sun");
    part();
    EXPECT_TRUE(again.expired());
  }
}

TEST_F(Lifecycle, ADamagedSceneIsLoggedByNameAndTheOldOneStays) {
  ShowScene("[{name: Old}]");
  const std::string good = CompileScene(SourceNode::Parse("[{name: A}]", ""), catalogue).bytes;
  // The first bytes are a valid scene cut short, the others were never one. None may crash the
  // load or take the old scene away.
  for (const std::string& bytes : {good.substr(0, 20), std::string(99999, '\x81'), {"\x80"}}) {
    AddAsset("Broken", Template::kSceneType, bytes);
    const auto load = Scenes::Load("Broken");
    StepFrames();
    EXPECT_FALSE(load.Result());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Broken")));
    EXPECT_TRUE(Scenes::FindObject("Old"));
  }
}

TEST_F(Lifecycle, CopiesPointAtTheirOwnPartsAndKeepOutsideReferences) {
  ShowScene(R"(
- name: Row
  Probe: {other: Cell, objects: [Outside], onSay: Cell.Note}
  children: [{name: Cell, Probe: {}}]
- name: Outside)");
  Object& copy = Named("Row").Clone(nullptr);
  // Renamed so that the trace tells the copy's cell from the original one.
  copy.Child(0).name = "CopiedCell";
  Probe::TakeTrace();
  copy.Require<Probe>().onSay.Invoke("hello");
  // The event was bound to Cell in the original and has to reach the copy's own child. The object
  // outside the row stays the shared original.
  EXPECT_EQ(Probe::TakeTrace(), "CopiedCell.hello ");
  EXPECT_EQ(copy.Require<Probe>().other, copy.Child(0).Get<Probe>());
  EXPECT_EQ(copy.Require<Probe>().objects.at(0), &Named("Outside"));
}

TEST_F(Lifecycle, ReparentingCanKeepWorldPoseAndSize) {
  ShowScene(R"(
- name: Book
  size: [800, 400]
  children:
    - {name: Page, anchor: stretch, margin: [400, 0, 0, 0]}
    - {name: Clip, size: [100, 900], pivot: [1, 0.35], position: [50, 60], rotation: 30, scale: 2})");
  Object& page = Named("Page");
  const Vec3 corner = page.ToWorld({page.LocalRect().Max(), 0});
  // The left margin of 400 leaves the page the right half of the book, whose centre is the origin.
  // Its corner is at 800 / 2 and 400 / 2.
  EXPECT_EQ(corner, Vec3(400, 200, 0));
  page.SetParentKeepingWorld(&Named("Clip"));
  EXPECT_LT(glm::distance(page.ToWorld({page.LocalRect().Max(), 0}), corner), 0.01f);
  // The corner alone could stay in place with a changed size. Clip's scale of 2 must not show up
  // in the page's size.
  EXPECT_EQ(page.Size(), Vec2(400, 400));
}

}  // namespace
}  // namespace tesslo
