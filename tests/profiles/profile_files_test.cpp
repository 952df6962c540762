/*
 * Checks the one-line text form of a ProfileInfo and the ProfileFolder that keeps such lines in
 * .profile files. A line holds id, avatar, gender, name, birth year, create time and update time,
 * parted by semicolons. The folder tests put raw files in place and look at what is loaded, or
 * save and compare the bytes. Deleted profiles go to a journal, DeleteProfileInfos.profile, which
 * lies in the same folder but is read by a call of its own.
 */
#include <gmock/gmock.h>

#include "engine/store/files.h"
#include "profiles/profile_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;
using testing::ResultOf;
using testing::SizeIs;

using Gender = ProfileInfo::Gender;

// Keeps the order of the list, so a matcher on the ids checks the order too.
std::vector<std::string> IdsOf(const std::vector<ProfileInfo>& profiles) {
  std::vector<std::string> ids;
  ids.reserve(profiles.size());
  for (const ProfileInfo& profile : profiles) ids.push_back(profile.profile_ID());
  return ids;
}

TEST(ProfileLine, FieldsAreReadByTheirPlaceAndEmptyOnesAreAbsent) {
  // The second line has spaces before the id and a line break at its end, and both are dropped.
  // The third stops after the gender, and the missing fields read like empty ones. The last has no
  // avatar, which gives -1 and not 0, since 0 is an avatar, and its eighth field is ignored.
  const struct {
    const char* line;
    const char* name;
    int avatar, gender, birthYear;
    int64_t created, updated;
  } cases[] = {
      {"id;g_ic_pa_chimg_2;GIRL;Mia;2018;1000;0", "Mia", 2, 1, 2018, 1000, 0},
      {"  id;g_ic_pa_chimg_2;GIRL;;2018;1000;0\r\n", "", 2, 1, 2018, 1000, 0},
      {"id;g_ic_pa_chimg_4;BOY", "", 4, 2, 0, 0, 0},
      {"id;;;Ari;;5;7;extra", "Ari", -1, 0, 0, 5, 7},
  };
  for (const auto& expected : cases) {
    const ProfileInfo profile(expected.line);
    EXPECT_EQ(profile.profile_ID(), "id") << expected.line;
    EXPECT_EQ(profile.name(), expected.name) << expected.line;
    EXPECT_EQ(profile.profileImage_packet(), expected.avatar) << expected.line;
    EXPECT_EQ(profile.gender_packet(), expected.gender) << expected.line;
    EXPECT_EQ(profile.birthYear_packet(), expected.birthYear) << expected.line;
    EXPECT_EQ(profile.CreateTime_packet(), expected.created) << expected.line;
    EXPECT_EQ(profile.UpdateTime_packet(), expected.updated) << expected.line;
  }
}

TEST(ProfileLine, AServerProfileKeepsOnlyWhatMeansSomething) {
  // The unknown gender 5 becomes NONE and the birth year 0 an empty text, so the written line has
  // two empty places, for name and year.
  const ProfileInfo profile(Profile{.profId = "p", .birthYear = 0, .gender = 5, .avatar = 3});
  EXPECT_EQ(profile.profileImage(), "g_ic_pa_chimg_3");
  EXPECT_EQ(profile.gender(), Gender::NONE);
  EXPECT_EQ(profile.birthYear(), "");
  EXPECT_EQ(profile.birthYear_packet(), 0);
  EXPECT_EQ(profile.ToLine(), "p;g_ic_pa_chimg_3;NONE;;;0;0");
  EXPECT_TRUE(profile.IsWellFormed());

  // The number goes into the name as it is and reads back as -1, the same value as for no avatar
  // at all.
  const ProfileInfo noAvatar(Profile{.profId = "p", .avatar = -1});
  EXPECT_EQ(noAvatar.profileImage(), "g_ic_pa_chimg_-1");
  EXPECT_EQ(noAvatar.profileImage_packet(), -1);
}

TEST(ProfileLine, ASeparatorOrLineBreakInANameBecomesASpace) {
  // Three characters become three spaces, the last one at the end of the name. Were the semicolon
  // kept, 2020 would be read in the place of the birth year, which is 2019.
  const ProfileInfo profile("id", ProfileInfo::AvatarName(1), Gender::GIRL, "Mia;2020\nLee\r",
                            "2019", 10, 0);
  EXPECT_EQ(profile.ToLine(), "id;g_ic_pa_chimg_1;GIRL;Mia 2020 Lee ;2019;10;0");
  const ProfileInfo again(profile.ToLine());
  EXPECT_EQ(again.name(), "Mia 2020 Lee ");
  EXPECT_EQ(again.birthYear_packet(), 2019);
}

TEST(ProfileLine, OnlyAPlainNameCanBeAnId) {
  // The id becomes a file name, so it must not lead to another folder or be empty. The last two
  // are names that the folder uses itself: a kid called DeleteProfileInfos would share its file
  // with the journal.
  for (const char* id : {"../../x", "a/b", "..", ".", "", "a\\b", "DeleteProfileInfos",
                         "CurrentProfileLogin.data"}) {
    EXPECT_FALSE(ProfileInfo(std::string(id) + ";g_ic_pa_chimg_0").IsWellFormed()) << id;
  }
  // A field that is filled has to be readable: an avatar without a number, an unknown gender and a
  // year in letters each spoil the line. Missing fields do not, as the last check shows.
  EXPECT_FALSE(ProfileInfo("id;g_ic_pa_chimg_x").IsWellFormed());
  EXPECT_FALSE(ProfileInfo("id;;CAT").IsWellFormed());
  EXPECT_FALSE(ProfileInfo("id;;;;twenty").IsWellFormed());
  EXPECT_TRUE(ProfileInfo("0b6f61d3-5e0c-4c52-9f0b-6d9c1f4f2a10;g_ic_pa_chimg_0").IsWellFormed());
}

class ProfileFiles : public testing::Test {
 protected:
  TempDir data;
  // Members are built in the order of their declaration: path needs data, and folder needs path.
  const std::string path = data / "Profile";
  ProfileFolder folder{path};
  LogCapture log;
};

TEST_F(ProfileFiles, ASaveReplacesTheWholeFile) {
  ProfileInfo profile("kid", ProfileInfo::AvatarName(0), Gender::BOY, "Alexander", "2019", 5, 0);
  folder.Save(profile);
  // The second name is shorter on purpose. Writing over the old bytes without cutting the file
  // would leave the tail of the longer line.
  profile.SetProfileName("Al");
  folder.Save(profile);
  EXPECT_EQ(Files::Read(path + "/kid.profile"), "kid;g_ic_pa_chimg_0;BOY;Al;2019;5;0\n");
}

TEST_F(ProfileFiles, TheFolderAndTheFoldersBelowAreRead) {
  // No folder gives no list, while a folder with nothing but the journal gives an empty one, so a
  // caller can tell the two apart.
  EXPECT_EQ(folder.Load(), std::nullopt);
  Files::Replace(path + "/DeleteProfileInfos.profile", "gone;g_ic_pa_chimg_0\n");
  EXPECT_THAT(folder.Load(), Optional(IsEmpty()));

  Files::Replace(path + "/a.profile", "one;g_ic_pa_chimg_0;BOY;First\n");
  // Both files hold the id "one". Load returns both, with the one from the folder below last, and
  // does not merge them.
  Files::Replace(path + "/b/c.profile", "one;g_ic_pa_chimg_0;BOY;Later\n");
  Files::Replace(path + "/notes.txt", "two;g_ic_pa_chimg_0\n");
  // Neither the text file nor the one named after the current-profile file is taken for a kid, and
  // neither is logged as an error.
  Files::Replace(path + "/CurrentProfileLogOut.data.profile", "three\n");
  const auto profiles = folder.Load();
  ASSERT_THAT(profiles, Optional(SizeIs(2)));
  if (!profiles) FAIL();
  EXPECT_EQ(profiles->back().name(), "Later");
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ProfileFiles, AMalformedFileIsSkippedLoggedAndLeftAlone) {
  Files::Replace(path + "/good.profile", "good;g_ic_pa_chimg_1;GIRL;Ada;2020;1;0\n");
  Files::Replace(path + "/bad.profile", "../../x;g_ic_pa_chimg_1;GIRL;Eve;2020;1;0\n");
  Files::Replace(path + "/empty.profile", "");
  // The two bad files cost only themselves: the good one is still returned.
  EXPECT_THAT(folder.Load(), Optional(ResultOf(IdsOf, ElementsAre("good"))));
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("bad.profile"), HasSubstr("empty.profile")));
  EXPECT_TRUE(Files::IsFile(path + "/bad.profile"));
  // Save throws for an id that is a path, whereas Delete returns without throwing.
  EXPECT_THROW(folder.Save(ProfileInfo("../../x;g_ic_pa_chimg_1")), FileError);
  folder.Delete("../good");
  EXPECT_TRUE(Files::IsFile(path + "/good.profile"));
}

TEST_F(ProfileFiles, TheJournalKeepsItsLinesInOrderEvenAfterATornOne) {
  EXPECT_EQ(folder.ReadJournal(), std::nullopt);
  folder.AppendToJournal("a;g_ic_pa_chimg_0;BOY;Ann;2019;1;9");
  // Leaves a line cut off inside BOY and without a line break. The next entry must start on a line
  // of its own, or "c" would be glued to the torn "b" and lost with it. The blank lines are passed
  // over silently, so the one error is for "b".
  Files::Append(path + "/DeleteProfileInfos.profile", "\n\nb;g_ic_pa_chimg_0;BO");
  folder.AppendToJournal("c;g_ic_pa_chimg_0;GIRL;Cleo;2019;1;9");
  EXPECT_THAT(folder.ReadJournal(), Optional(ResultOf(IdsOf, ElementsAre("a", "c"))));
  EXPECT_THAT(log.errors, SizeIs(1));
  folder.DeleteJournal();
  EXPECT_EQ(folder.ReadJournal(), std::nullopt);
}

}  // namespace
}  // namespace tesslo
