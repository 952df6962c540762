/*
 * Walks the children's pages as a parent would, by taps and typing, and compares three views of
 * the same step: the screen, the profile manager, and what was sent or written. The base fixture
 * signs a parent in and leaves the children's page open, so a test body begins with the list in
 * view. The shared path is to fill a form, save it, answer the box and then read back the
 * requests. Replies may come some frames later, so tests step until the screen changes before they
 * compare. The offline fixture reuses the same walk and reads profile files where the online tests
 * read requests.
 */
#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "shell/kid_lock_popup.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"
#include "tests/support/message_box.h"
#include "tests/support/number_lock.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The three pages use some of the same child names, such as save_btn and NameInputField on both
// forms, so the prefix decides which page is meant. Each ends in a slash for a name to follow, and
// is wrapped in std::string where it is used, because two char pointers cannot be added.
constexpr const char* kForm = "CreateKidsInfo/Panel/Frame/";
constexpr const char* kEditForm = "EditKidsInfo/Panel/Frame/";
constexpr const char* kCard = "SelectKidsInfo/Panel/Frame/";

/// A signed-in parent on the children's page, come there through the number lock and the menu.
class KidProfiles : public AppTest {
 protected:
  // Runs after the constructors, so a derived fixture can still choose the configuration and the
  // parent's address in its own constructor. The device is set before Start.
  void SetUp() override {
    SetDevice(R"({"language":"en","id":"device-1"})");
    Start();
    app->Home();
    OpenMenu();
    // Before a sign-in the children's row only says what it needs.
    app->Tap("Family/Children");
    EXPECT_EQ(Box(), "Sign in to your parent account to manage the children’s profiles.");
    app->Tap("Single/Ok");
    app->Step(0.5);
    // The tap on the children's row must have opened the box and nothing else; the page may load
    // only after the sign-in below.
    EXPECT_FALSE(Scenes::IsLoaded("Settings_KidsInformation"));
    app->Tap("Family/Account");
    app->WaitScene("Account");
    app->Step(0.5);
    app->Tap("Account/LogIn/User/EmailInput/EmailField");
    app->Type(parent);
    app->Tap("Account/LogIn/Password");
    app->Type("Meadow123");
    app->Tap("Account/LogIn/LogInButton");
    app->WaitScene("Settings");
    app->Step(0.5);
    // The newest list request carries the token of this sign-in. Without such a request token
    // stays empty; the check is needed because back() on an empty vector is undefined.
    const std::vector<std::string> lists = Service().Journal(MsgType::PROFILE_GA_LIST_REQ);
    if (!lists.empty()) token = TokenOf(lists.back());
    app->Tap("Family/Children");
    app->WaitScene("Settings_KidsInformation");
    app->Step(0.5);
  }

  // Starts from the main scene and ends in the settings, through the number lock every time, so a
  // test that has gone back to the main scene can call it again.
  void OpenMenu() {
    app->WaitAndTap("Profile");
    app->WaitAndTap("SettingsButton");
    PassNumberLock(*app);
    app->WaitScene("Settings");
    app->Step(0.5);
  }

  // The 15 is the length of the searched text, from its first quote to the quote that opens the
  // value. In {"accessToken":"abc","x":1} start lands on the a, and the next quote ends the value
  // after abc. The body must contain the field.
  static std::string TokenOf(const std::string& body) {
    const size_t start = body.find(R"("accessToken":")") + 15;
    return body.substr(start, body.find('"', start) - start);
  }

  /// The profile requests that changed something, oldest first, with the token named.
  std::vector<std::string> Changes() {
    std::vector<std::string> lines;
    // The result is grouped by type: creates, then edits, then deletes, each group in the
    // journal's order. So back() is the latest edit as long as nothing was deleted, and the latest
    // delete after that.
    for (const MsgType type : {MsgType::PROFILE_GA_CREATE_REQ, MsgType::PROFILE_GA_EDIT_REQ,
                               MsgType::PROFILE_GA_DELETE_REQ}) {
      for (const std::string& body : Service().Journal(type)) {
        // The token is known only at run time; a fixed word in its place lets the tests compare
        // whole bodies with literals.
        lines.push_back(ReplaceAll(body, token, "TOKEN"));
      }
    }
    return lines;
  }

  /// The names in the list, from the top.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const SeenObject& seen : app->Look().objects) {
      // The second condition keeps out name labels that do not belong to a list row, such as those
      // on other parts of the screen.
      if (seen.path.ends_with("/NameText") && seen.path.find("/Content/Row") != std::string::npos) {
        names.push_back(seen.text);
      }
    }
    return names;
  }

  /// The row that shows that name.
  std::string Row(const std::string& name) {
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path.ends_with("/NameText") && seen.text == name) {
        // Cuts the label off the path, so .../Row1/NameText gives .../Row1. Callers tap that path
        // to choose the child, or add /editBtn to open its card.
        return seen.path.substr(0, seen.path.size() - std::string("/NameText").size());
      }
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the caller goes on with an empty path.
    ADD_FAILURE() << "no row shows " << name;
    return "";
  }

  /// The text of what shows at the end of that path; empty when nothing does.
  std::string TextOf(const std::string& path) {
    // The first object whose path ends this way wins, so callers pass enough of the path to tell
    // two pages apart. An empty result can also mean a label that is there without text.
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path.ends_with(path)) return seen.text;
    }
    return "";
  }

  // Asks the profile manager, not the screen. A new child's id is not known to the test
  // beforehand, so it is looked up by name; the first match counts, and no match gives an empty
  // id.
  std::string IdOf(const std::string& name) {
    for (const ProfilePtr& kid : ProfileManager::Instance()->GetList()) {
      if (kid->name() == name) return kid->profile_ID();
    }
    return "";
  }

  std::string Box() { return MessageBoxText(*app); }
  void Answer(const std::string& button) {
    Box();
    app->Tap(button);
    app->Step(0.6);
  }

  /// Fills the new child's form: the portrait one to the right, a girl, the year one below this.
  void FillForm(const std::string& name) {
    // Needs the children's page with its create button in reach. It stops before saving, so
    // callers can look at the filled form and tap save_btn themselves.
    app->Tap("Create_btn");
    app->Step(0.5);
    app->Tap(std::string(kForm) + "NameInputField");
    // The count expected below is name.size(), which counts bytes, so it fits plain ASCII names:
    // Ava gives 3/20.
    app->Type(name);
    // While the name is typed its count shows.
    EXPECT_EQ(TextOf(std::string(kForm) + "NameInputField/TextLimit"),
              fmt::format("{}/20", name.size()));
    app->Tap(std::string(kForm) + "edit_btn");
    app->Step(0.5);
    // A drag to the left brings the next friend to the middle.
    app->Drag(FromDesign({800, 400}), FromDesign({500, 400}), 0.2);
    app->Step(0.5);
    // Proves that the drag moved on to the intended friend before it is selected. This choice
    // later appears as avatar 1 in the request and as g_ic_pa_chimg_1 in the profile's line.
    EXPECT_TRUE(app->Shows("Lunka"));
    app->Tap("Cha_select_Popup/Select_btn");
    app->Step(0.3);
    app->Tap(std::string(kForm) + "GenderSelect/GIRL");
    app->Step(0.2);
    app->Tap(std::string(kForm) + "YearInputField");
    app->Step(0.5);
    app->Tap("Year_2020");
    app->Step(0.5);
    app->Tap("BirthYear_Popup/Panel/Container/YesButton");
    app->Step(0.3);
  }

  // SetUp types this address, so a change has to be made before SetUp runs.
  std::string parent = "parent@example.com";
  // Filled by SetUp; Changes replaces it in the bodies, and tests put it into requests they post
  // themselves.
  std::string token;
};

TEST_F(KidProfiles, AParentAddsASecondChildChangesItPlaysAsItAndDeletesIt) {
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Leo"));
  Shot("children");
  FillForm("Ava");
  Shot("new_child");
  app->Tap(std::string(kForm) + "save_btn");
  EXPECT_EQ(Box(), "Create this child’s profile?");
  Answer("Pair/Yes");
  // ElementsAre also proves that this was the one change sent. The form's GIRL goes out as gender
  // 1; the edit below sends BOY as 2.
  EXPECT_THAT(Changes(),
              ElementsAre(R"({"msgType":1319,"accessToken":"TOKEN","accountType":1,)"
                          R"("profName":"Ava","birthYear":2020,"gender":1,"avatar":1})"));
  app->StepUntil([&] { return Listed().size() == 3; });
  // The new child does not go to the end of the list but between the two, and the rename further
  // down leaves it there.
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Ava", "Leo"));
  EXPECT_TRUE(app->Shows("Girl · 2020"));
  // Taken now, because after the rename a search for Ava would find nobody. The same id is
  // expected in the edit, in the delete and as the current profile.
  const std::string ava = IdOf("Ava");

  // The card shows the child, and its form changes the name and the gender.
  app->Tap(Row("Ava") + "/editBtn");
  app->Step(0.5);
  Shot("card");
  EXPECT_EQ(TextOf(std::string(kCard) + "NameText2"), "Ava");
  app->Tap(std::string(kCard) + "eidt_btn");
  app->Step(0.5);
  app->Tap(std::string(kEditForm) + "NameInputField");
  // Moves to the end of the name already in the field, so that the typed part is added to it and
  // makes Ava Rose.
  app->Key("End");
  app->Type(" Rose");
  app->Tap(std::string(kEditForm) + "GenderSelect/BOY");
  app->Tap(std::string(kEditForm) + "save_btn");
  EXPECT_EQ(Box(), "Save the changes to this profile?");
  Answer("Pair/Yes");
  // An edit sends the whole profile, not just the differences: the avatar and the birth year go
  // along although neither was touched.
  EXPECT_EQ(Changes().back(),
            R"({"msgType":1325,"accessToken":"TOKEN","accountType":1,"profId":")" + ava +
                R"(","profName":"Ava Rose","avatar":1,"birthYear":2020,"gender":2})");
  // The card is open again and takes the new values once the change has gone through, so the wait
  // is on the card's name.
  app->StepUntil([&] { return TextOf(std::string(kCard) + "NameText2") == "Ava Rose"; });
  EXPECT_EQ(TextOf(std::string(kCard) + "GenderText2"), "Boy");
  app->Tap("SelectKidsInfo/Panel/Back_btn");
  app->Step(0.8);
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Ava Rose", "Leo"));

  // A tap on the row makes the child the one who plays, and the overlay shows it.
  app->Tap(Row("Ava Rose"));
  app->Step(0.3);
  EXPECT_EQ(ProfileManager::CurrentProfileId(), ava);
  // The mark has moved.
  EXPECT_EQ(TextOf(Row("Ava Rose") + "/selected/Label"), "Playing now");
  EXPECT_EQ(TextOf(Row("Mia") + "/selected/Label"), "");
  Shot("playing_now");
  app->Key("Escape");
  app->WaitScene("Settings");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("Ava Rose"));
  app->Key("Escape");
  app->WaitScene("MainScene");
  app->Step(0.5);
  // The main scene shortens the name: of the eight characters of Ava Rose it shows the first five
  // and three dots. The settings showed it in full just before.
  EXPECT_EQ(TextOf("ProfileSettings/Bar/Profile/ProfileName"), "Ava R...");

  // The child is deleted from its card.
  OpenMenu();
  app->Tap("Family/Children");
  app->WaitScene("Settings_KidsInformation");
  app->Step(0.5);
  app->Tap(Row("Ava Rose") + "/editBtn");
  app->Step(0.5);
  // Ava Rose is still the one who plays here, so this also covers deleting the current child.
  app->Tap(std::string(kCard) + "delete_btn");
  EXPECT_EQ(Box(), "Delete this profile? Its progress will be lost.");
  Answer("Pair/Yes");
  app->StepUntil([&] { return Listed().size() == 2; });
  // Deletes come last in Changes, so back() is now this one. It names the child by id alone.
  EXPECT_EQ(Changes().back(),
            R"({"msgType":1323,"accessToken":"TOKEN","accountType":1,"profId":")" + ava + R"("})");
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Leo"));
  // The list on screen could be right while the manager still held the child, so both are checked.
  EXPECT_FALSE(ProfileManager::Instance()->IsProfile(ava));
}

TEST_F(KidProfiles, ARefusedCreateChangeOrDeleteKeepsTheServicesReasonAndChangesNothing) {
  Service().AddFault(
      {.msgType = MsgType::PROFILE_GA_CREATE_REQ, .errCode = ErrCode::PROFILE_MAX_COUNT});
  FillForm("Ava");
  app->Tap(std::string(kForm) + "save_btn");
  Answer("Pair/Yes");
  EXPECT_EQ(Box(),
            "This account has reached its limit. Please remove a profile before adding another.");
  // Two more seconds show that the box stays until it is answered and that nothing arriving late
  // closes it.
  app->Step(2);
  EXPECT_TRUE(MessageBoxPopup::IsShowing());
  app->Tap("Single/Ok");
  app->Step(0.5);
  // The form is still there, as filled.
  EXPECT_EQ(TextOf(std::string(kForm) + "NameInputField/Text"), "Ava");
  app->Tap("CreateKidsInfo/Panel/Back_btn");
  app->Step(0.8);
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Leo"));

  Service().AddFault(
      {.msgType = MsgType::PROFILE_GA_DELETE_REQ, .errCode = ErrCode::PROFILE_NOT_FOUND});
  app->Tap(Row("Leo") + "/editBtn");
  app->Step(0.5);
  app->Tap(std::string(kCard) + "delete_btn");
  Answer("Pair/Yes");
  EXPECT_EQ(Box(),
            "We couldn’t find this child’s profile. It may have been deleted on another device.");
  app->Step(2);
  EXPECT_TRUE(MessageBoxPopup::IsShowing());
  app->Tap("Single/Ok");
  app->Step(0.5);
  // After the refused delete the card is still open on the same child.
  EXPECT_EQ(TextOf(std::string(kCard) + "NameText2"), "Leo");
  // Saving the form unchanged asks nothing of the service.
  app->Tap(std::string(kCard) + "eidt_btn");
  app->Step(0.5);
  app->Tap(std::string(kEditForm) + "save_btn");
  Answer("Pair/Yes");
  // The form has closed, although nothing was sent. A refused change, further down, leaves it open
  // instead.
  EXPECT_FALSE(app->CanTap(std::string(kEditForm) + "save_btn"));
  // Has to stand before the refused change below, which does send an edit and would leave it in
  // the journal.
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_GA_EDIT_REQ), IsEmpty());

  // A refused change keeps its reason, and the kid stays as it was.
  Service().AddFault(
      {.msgType = MsgType::PROFILE_GA_EDIT_REQ, .errCode = ErrCode::PROFILE_UPDATE_ITEM_FAILED});
  app->Tap(std::string(kCard) + "eidt_btn");
  app->Step(0.5);
  app->Tap(std::string(kEditForm) + "GenderSelect/GIRL");
  app->Tap(std::string(kEditForm) + "save_btn");
  Answer("Pair/Yes");
  EXPECT_EQ(Box(), "We couldn’t save the profile. Please try again.");
  app->Tap("Single/Ok");
  app->Step(0.5);
  // The stored profile must keep the old gender even though the open form shows the new choice.
  EXPECT_EQ(ProfileManager::Instance()->GetProfileUUID("sample-leo")->gender(),
            ProfileInfo::Gender::BOY);
  EXPECT_TRUE(app->CanTap(std::string(kEditForm) + "save_btn"));
  // The pages lie on top of one another: the edit form's back button leads to the card, and the
  // card's own leads to the list.
  app->Tap("EditKidsInfo/Panel/Back_btn");
  app->Step(0.5);
  EXPECT_EQ(TextOf(std::string(kCard) + "GenderText2"), "Boy");
  app->Tap("SelectKidsInfo/Panel/Back_btn");
  app->Step(0.8);
  EXPECT_THAT(Listed(), ElementsAre("Mia", "Leo"));
  app->TakeErrors();
}

TEST_F(KidProfiles, ChangingAChildThatWasDeletedElsewhereFailsAndLeavesTheOtherAlone) {
  app->Tap(Row("Leo") + "/editBtn");
  app->Step(0.5);
  app->Tap(std::string(kCard) + "eidt_btn");
  app->Step(0.5);
  app->Tap(std::string(kEditForm) + "GenderSelect/GIRL");
  // Another device deletes Leo meanwhile.
  Service().Post(R"({"msgType":1323,"accessToken":")" + token +
                 R"(","accountType":1,"profId":"sample-leo"})");
  // Counted after the delete above, so that the later comparison sees just what the app sends when
  // the form is saved.
  const size_t posted = Changes().size();
  // No question is answered in this test: the box that follows the save already says that the
  // child is gone.
  app->Tap(std::string(kEditForm) + "save_btn");
  EXPECT_EQ(Box(),
            "We couldn’t find this child’s profile. It may have been deleted on another device.");
  app->Tap("Single/Ok");
  app->Step(0.5);
  // The count is unchanged, so the app refused by itself and sent no edit for a missing child.
  EXPECT_EQ(Changes().size(), posted);
  const ProfilePtr mia = ProfileManager::Instance()->GetProfileUUID("sample-mia");
  // Comparing the whole line shows a change in any field, in case the edit had landed on the
  // remaining child. The fields are id, avatar, gender, name, birth year and then two times.
  EXPECT_EQ(mia->ToLine(), "sample-mia;g_ic_pa_chimg_1;GIRL;Mia;2021;1600000002000;1600000002000");
}

/// The partner edition keeps its children on the tablet only, in the launcher's folder.
class OfflineKidProfiles : public KidProfiles {
 protected:
  // Both settings must be in place before SetUp, which starts the app and types the address.
  OfflineKidProfiles() {
    Configure(R"({"edition":"Durnwick","embedded":true})");
    parent = "durnwick@example.com";
  }

  /// The line of each child's file, by name.
  std::map<std::string, std::string> Files() {
    // Reads the folder anew on each call, so a test sees the present state. The map is keyed by
    // name, so two children of one name would share an entry.
    std::map<std::string, std::string> lines;
    const std::string folder = DataDir() + "/Android/Vesk/Profile/NotAccount";
    for (const std::string& file : Files::ListFiles(folder)) {
      // The list of deleted profiles has the same extension as a child's file but does not
      // describe a child, so it is left out by name.
      if (!file.ends_with(".profile") || file == "DeleteProfileInfos.profile") continue;
      // The line is parsed and written out again, so the comparison is with what a ProfileInfo
      // makes of the file.
      const ProfileInfo kid(ProfileFolder::FirstLineOf(fmt::format("{}/{}", folder, file)));
      lines[kid.name()] = kid.ToLine();
    }
    return lines;
  }
};

TEST_F(OfflineKidProfiles, MakingAndChangingAChildWritesItsFileBeforeThePageShowsIt) {
  EXPECT_THAT(Listed(), ElementsAre("Guest"));
  // A name longer than twenty letters is cut at twenty.
  app->Tap("Create_btn");
  app->Step(0.5);
  app->Tap(std::string(kForm) + "NameInputField");
  app->Type("Maximilianaaaaaaaaaaaaaaa");
  // Ten letters of Maximilian and ten more fill the limit; the rest of the typed text is dropped.
  EXPECT_EQ(TextOf(std::string(kForm) + "NameInputField/Text"), "Maximilianaaaaaaaaaa");
  EXPECT_EQ(TextOf(std::string(kForm) + "NameInputField/TextLimit"), "20/20");
  // Leaves without saving. The list must later hold two children, so a long name that had been
  // kept would show up there.
  app->Tap("CreateKidsInfo/Panel/Back_btn");
  app->Step(0.8);
  FillForm("Ava");
  app->Tap(std::string(kForm) + "save_btn");
  Answer("Pair/Yes");
  // The page reads the folder again once the child is made, so it shows only what was written.
  app->StepUntil([&] { return Listed().size() == 2; });
  // The one who plays comes first.
  EXPECT_THAT(Listed(), ElementsAre("Guest", "Ava"));
  // The id and the creation time are set while the child is made, so the expected line takes them
  // from the manager. The last field is 0 for a child that has not been changed yet.
  const ProfilePtr ava = ProfileManager::Instance()->GetProfileUUID(IdOf("Ava"));
  EXPECT_EQ(Files()["Ava"], fmt::format("{};g_ic_pa_chimg_1;GIRL;Ava;2020;{};0", ava->profile_ID(),
                                        ava->CreateTime()));

  app->Tap(Row("Ava") + "/editBtn");
  app->Step(0.5);
  app->Tap(std::string(kCard) + "eidt_btn");
  app->Step(0.5);
  app->Tap(std::string(kEditForm) + "YearInputField");
  app->Step(0.5);
  app->Tap("Year_2019");
  app->Tap("BirthYear_Popup/Panel/Container/YesButton");
  app->Step(0.3);
  app->Tap(std::string(kEditForm) + "save_btn");
  Answer("Pair/Yes");
  app->StepUntil([&] { return TextOf(std::string(kCard) + "BirthYearText2") == "2019"; });
  // StepUntil reports a timeout in its result, which is not used above, so this check is what
  // fails if the year never appears.
  EXPECT_EQ(TextOf(std::string(kCard) + "BirthYearText2"), "2019");
  // Fetched again by id, so the checks do not rest on the pointer taken before the change.
  const ProfilePtr changed = ProfileManager::Instance()->GetProfileUUID(ava->profile_ID());
  EXPECT_GT(changed->UpdateTime_packet(), 0);
  EXPECT_EQ(Files()["Ava"], changed->ToLine());
  EXPECT_THAT(Files()["Ava"], testing::HasSubstr(";Ava;2019;"));
  // Nothing of it went to a server.
  EXPECT_THAT(Changes(), IsEmpty());
  // Changes covers the three GA requests; this create request is another type and needs its own
  // check.
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_CREATE_REQ), IsEmpty());
}

}  // namespace
}  // namespace tesslo
