/*
 * Exercises file replacement, the preference and credential stores, writes kept for later, object
 * text, digests and the SQL database, mostly on real files in a temporary folder. A disk failure
 * is simulated by a callback given to Files::Watch, which gets the path of a write and returns an
 * errno value, or 0 to let it through. A second Storage::Open stands for the next run of the
 * program. The watch, the open storage and the listeners are static state, so tests that set a
 * watch or add listeners to it clear them before the locals they capture by reference are gone.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <gmock/gmock.h>

#include "engine/store/database.h"
#include "engine/store/digest.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "engine/store/unsaved_writes.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Masks out the owner's own bits and wants nothing left, so modes 0600 and 0700 pass while 0640
// leaves the group's read bit and fails.
bool IsOwnerOnly(const fs::path& path) {
  return (fs::status(path).permissions() & ~fs::perms::owner_all) == fs::perms::none;
}

TEST(Files, AReplacementIsWholeOrAbsentAndOwnerOnly) {
  const TempDir dir;
  const std::string path = dir / "a/b/save";
  Files::Replace(path, "a long first text");
  Files::Replace(path, "short");
  Files::Append(path, "er");
  {
    FileReplacement abandoned(path);
    abandoned.Write("half");
    EXPECT_THAT(Files::ListFiles(dir / "a/b"), ElementsAre("save"));
  }
  EXPECT_EQ(Files::Read(path), "shorter");
  // Counts raw directory entries, since ListFiles hides unfinished replacements and would not
  // reveal one left over.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a/b"), {}), 1);
  EXPECT_TRUE(IsOwnerOnly(path) && IsOwnerOnly(dir / "a"));
  EXPECT_EQ(Files::Read(dir / "missing"), std::nullopt);
  EXPECT_THROW(Files::Replace(path + "/below-a-file", ""), FileError);
}

/// The names in the folder as the system lists them, unfinished replacements too.
std::vector<std::string> AllNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

TEST(Files, WhatAKilledWriterLeftIsRemovedButNotWhatALiveOneWrites) {
  const TempDir dir;
  // fork copies unwritten stdio buffers into the child, so they are emptied first to keep the same
  // output from appearing twice.
  std::fflush(nullptr);
  const pid_t writer = fork();
  if (writer == 0) {
    FileReplacement cutShort(dir / "bundles/a/bundle");
    cutShort.Write("the first half of a download");
    // SIGKILL cannot be caught and runs no destructors, so the half-written replacement stays on
    // the disk as after a crash.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(AllNamesIn(dir / "bundles/a").size(), 1);
  Files::Replace(dir / "bundles/a/bundle_hash", "kept");
  // A file that only looks like one, and a replacement that this process is still writing.
  Files::Replace(dir / ".partial-notes", "kept");
  FileReplacement unfinished(dir / "bundles/b/bundle");
  unfinished.Write("on its way");

  // Called on the top folder, it must reach the nested ones and tell the dead writer's file from
  // the one this process is still writing.
  Files::RemoveLeftovers(dir.Path());
  EXPECT_THAT(AllNamesIn(dir / "bundles/a"), ElementsAre("bundle_hash"));
  EXPECT_EQ(AllNamesIn(dir / "bundles/b").size(), 1);
  unfinished.Commit();
  EXPECT_THAT(AllNamesIn(dir / "bundles/b"), ElementsAre("bundle"));
  EXPECT_EQ(Files::Read(dir / ".partial-notes"), "kept");
}

// /dev/full is a Linux device on which each write fails with ENOSPC, so the real error path runs
// without filling a disk.
TEST(Files, AFullDiskHasItsFixedText) {
  EXPECT_THAT([] { Files::Append("/dev/full", "x"); },
              testing::ThrowsMessage<FileError>(testing::StrEq("Disk full")));
}

TEST(Files, AWatchSeesEachWriteOnceAndCanFillTheDisk) {
  const TempDir dir;
  const std::string path = dir / "save";
  std::vector<std::string> seen;
  Files::Watch([&](const std::string& written) {
    seen.push_back(written);
    // The third write seen fails as a full disk and the fourth as an I/O error. The replacement
    // written in two pieces counts as one write, so the third is the append of "lost".
    return seen.size() == 3 ? ENOSPC : seen.size() == 4 ? EIO : 0;
  });
  Files::Replace(path, "first");
  {
    FileReplacement pieces(path);
    pieces.Write("sec");
    pieces.Write("ond");
    pieces.Commit();
  }
  EXPECT_THAT([&] { Files::Append(path, "lost"); },
              testing::ThrowsMessage<FileError>(testing::StrEq("Disk full")));
  EXPECT_THAT([&] { Files::Replace(path, "third"); },
              testing::ThrowsMessage<FileError>(testing::HasSubstr("Input/output error")));
  Files::Watch({});
  Files::Append(path, "!");
  EXPECT_EQ(Files::Read(path), "second!");
  EXPECT_THAT(seen, ElementsAre(path, path, path, path));
  EXPECT_THAT(Files::ListFiles(dir.Path()), ElementsAre("save"));
}

TEST(Files, NamesFromOutsideCannotLeaveTheirFolder) {
  // The embedded null needs its length of 3 spelled out, or the string would end after the a. The
  // 256 letters are one more than the 255 bytes common Linux file systems allow in a name.
  for (const std::string& name : std::vector<std::string>{
           "", ".", "..", "../x", "/x", "a\\b", "a\n", {"a\0b", 3}, std::string(256, 'a')}) {
    EXPECT_THROW(Files::Child("logs", name), FileError) << name;
  }
  EXPECT_EQ(Files::Child("logs/", "민준 1..profile"), "logs/민준 1..profile");
}

TEST(Storage, ValuesKeepTheirTypesAcrossRunsAndSecretsStayApart) {
  const TempDir dir;
  Storage::Open(dir.Path(), "app");
  KeyValueStore& preferences = Storage::Preferences();
  preferences.Together([&] {
    preferences.SetString("name", "Zoë");
    preferences.SetInt("gone", 1);
    preferences.SetFloat("volume", 0.1f);
    EXPECT_FALSE(fs::exists(dir / "Android/data/app/preferences.json"));
  });
  preferences.Remove("gone");
  Storage::Credentials().SetString("token", "s3cret");

  Storage::Open(dir.Path(), "app");
  EXPECT_EQ(Storage::PersistentFolder(), fs::canonical(dir / "Android/data/app/files"));
  EXPECT_EQ(Storage::Preferences().GetString("name"), "Zoë");
  EXPECT_EQ(Storage::Preferences().GetFloat("volume"), 0.1f);
  // The volume was stored as a float, so asking for it as an int gives the fallback 7 and not a
  // converted number.
  EXPECT_EQ(Storage::Preferences().GetInt("volume", 7), 7);
  EXPECT_FALSE(Storage::Preferences().Has("gone") || Storage::Preferences().Has("token"));
  EXPECT_EQ(Storage::Credentials().GetString("token"), "s3cret");
}

TEST(Storage, WithoutASecretServiceCredentialsGoToAnOwnerOnlyFile) {
  const TempDir dir;
  // Points the session bus at a socket path where nothing listens, so the keyring asked for below
  // cannot be reached.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
  Storage::Open(dir.Path(), "app", {.useKeyring = true});
  Storage::Credentials().SetString("token", "s3cret");
  Storage::Open(dir.Path(), "app", {.useKeyring = true});
  EXPECT_EQ(Storage::Credentials().GetString("token"), "s3cret");
  EXPECT_TRUE(IsOwnerOnly(dir / "Android/data/app/credentials.json"));
}

TEST(Storage, AFolderInPlaceOfTheCredentialsIsSetAsideWithOrWithoutAKeyring) {
  for (const bool useKeyring : {false, true}) {
    const TempDir dir;
    const LogCapture log;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    const std::string credentials = dir / "Android/data/app/credentials.json";
    // Writing a file below the credentials path makes that path a folder, which can be neither
    // read nor replaced as a file.
    Files::Replace(credentials + "/inside", "what a folder in its place holds");
    Storage::Open(dir.Path(), "app", {.useKeyring = useKeyring});
    Storage::Credentials().SetString("token", "s3cret");
    EXPECT_FALSE(Storage::Credentials().IsUnsaved()) << useKeyring;
    EXPECT_TRUE(Files::IsFile(credentials + ".damaged/inside")) << useKeyring;
    Storage::Open(dir.Path(), "app", {.useKeyring = useKeyring});
    EXPECT_EQ(Storage::Credentials().GetString("token"), "s3cret") << useKeyring;
    EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("unreadable"))) << useKeyring;
  }
}

TEST(Storage, ADamagedFileIsReportedAndKept) {
  const TempDir dir;
  const LogCapture log;
  Files::Replace(dir / "values", "{\"ints\":{");
  KeyValueStore store(MakeFileMedium(dir / "values"));
  store.SetInt("stars", 3);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(Files::Read(dir / "values.damaged"), "{\"ints\":{");
  // A new store on the same path reads the file afresh, so the 3 must have been written after the
  // damaged text was set aside.
  EXPECT_EQ(KeyValueStore(MakeFileMedium(dir / "values")).GetInt("stars"), 3);
}

TEST(Storage, ASignInThatMetAFullDiskIsSavedOnceThereIsRoomAgain) {
  const TempDir dir;
  const LogCapture log;
  Storage::Open(dir.Path(), "app");
  bool isFull = true;
  Files::Watch([&](const std::string&) { return isFull ? ENOSPC : 0; });
  // A failed write does not throw here: the value stays in memory and the store counts as unsaved.
  Storage::Credentials().SetString("token", "s3cret");
  EXPECT_TRUE(Storage::Credentials().IsUnsaved());
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Disk full")));
  // Still full at the pause: kept for the next try.
  Storage::SaveUnsaved();
  EXPECT_TRUE(Storage::Credentials().IsUnsaved());
  isFull = false;
  // No change comes that would write it; the next pause or quit does.
  Storage::SaveUnsaved();
  Files::Watch({});
  EXPECT_FALSE(Storage::Credentials().IsUnsaved());
  Storage::Open(dir.Path(), "app");
  EXPECT_EQ(Storage::Credentials().GetString("token"), "s3cret");
}

TEST(UnsavedWrites, AnOutageIsAnnouncedOnceAndEveryKeptWriteLandsWhenRoomComes) {
  const TempDir dir;
  const LogCapture log;
  Storage::Open(dir.Path(), "app");
  int outages = 0;
  int ends = 0;
  const ListenerId failing = UnsavedWrites::Failing().Add([&](const FileError&) { ++outages; });
  const ListenerId written = UnsavedWrites::AllWritten().Add([&] { ++ends; });
  const std::string progress = dir / "progress";
  const std::string profile = dir / "kids/mia.profile";
  std::string refused = profile;
  // Only the path now held in refused fails, so the outage can move from one file to another.
  Files::Watch([&](const std::string& path) { return path == refused ? ENOSPC : 0; });

  EXPECT_FALSE(UnsavedWrites::ReplaceOrKeep(profile, "first"));
  EXPECT_FALSE(UnsavedWrites::ReplaceOrKeep(profile, "second"));
  // The newer text has replaced the older kept one, and Read gives it although nothing is on the
  // disk.
  EXPECT_EQ(UnsavedWrites::Read(profile), "second");
  EXPECT_THAT(UnsavedWrites::KeptIn(dir / "kids"), ElementsAre(profile));
  EXPECT_FALSE(Files::IsFile(profile));
  // Another file may still be written; the kept one is tried again then, and quietly fails.
  EXPECT_TRUE(UnsavedWrites::ReplaceOrKeep(progress, "stars"));
  refused = progress;
  EXPECT_FALSE(UnsavedWrites::ReplaceOrKeep(progress, "more stars"));
  // Three calls have failed on two files, yet with no moment in which all was written it counts as
  // one outage.
  EXPECT_EQ(outages, 1);
  EXPECT_EQ(ends, 0);

  refused.clear();
  Storage::SaveUnsavedEvery(0);
  EXPECT_EQ(Files::Read(progress), "more stars");
  EXPECT_EQ(Files::Read(profile), "second");
  EXPECT_TRUE(UnsavedWrites::IsEmpty());
  EXPECT_EQ(ends, 1);
  // One line for each file that could not be written, however often it was tried.
  EXPECT_EQ(
      std::ranges::count_if(
          log.errors, [](const std::string& line) { return line.starts_with("Kept in memory"); }),
      2);
  Files::Watch({});
  UnsavedWrites::Failing().Remove(failing);
  UnsavedWrites::AllWritten().Remove(written);
}

TEST(UnsavedWrites, AChangeThatFailsIsKeptAsTheWriteOfTheWhole) {
  const TempDir dir;
  const LogCapture log;
  Storage::Open(dir.Path(), "app");
  const std::string diary = dir / "diary";
  Files::Replace(diary, "first\n");
  bool isFull = true;
  // As on a disk that fills while it writes: part of the line lands.
  const auto append = [&] {
    Files::Append(diary, isFull ? "sec" : "second\n");
    if (isFull) throw FileError("Disk full");
  };
  const auto rewrite = [&] { Files::Replace(diary, "first\nsecond\n"); };
  // The append leaves "first\nsec" and throws. Running it again would give "first\nsecsecond\n",
  // so the retry has to use rewrite, which sets the whole text whatever landed.
  EXPECT_FALSE(UnsavedWrites::ChangeOrKeep(diary, append, rewrite));
  isFull = false;
  EXPECT_TRUE(UnsavedWrites::TryAgain());
  EXPECT_EQ(Files::Read(diary), "first\nsecond\n");
}

// The described type name and field name go into the serialized text, so renaming either changes
// the format.
struct Progress {
  int64_t lesson = 0;
  TESSLO_DESCRIBE(Progress, (), lesson)
};

TEST(ObjectFormat, ReadsBackOnlyItsOwnTypeAndVersion) {
  const std::string bytes = SerializeObject(std::vector<Progress>{{12}});
  EXPECT_EQ(bytes, "tesslo-object 1 Progress[]\n[{\"lesson\":12}]");
  EXPECT_EQ(DeserializeObject<std::vector<Progress>>(bytes).at(0).lesson, 12);
  // In turn: another type, another version, JSON that breaks off, and text without the header
  // line.
  for (const char* bad : {"tesslo-object 1 Session\n{}", "tesslo-object 2 Progress\n{}",
                          "tesslo-object 1 Progress\n{\"les", "junk"}) {
    EXPECT_THROW(DeserializeObject<Progress>(bad), ObjectError) << bad;
  }
}

TEST(Digest, MatchesPublishedValues) {
  EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_THAT(ToHex(Sha256("")), testing::StartsWith("e3b0c44298fc1c14"));
  EXPECT_THAT(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              testing::StartsWith("5bdcc146bf60754e"));
  // No cost parameters are passed, so the expected prefix also pins Scrypt's defaults; changing
  // them would make this fail.
  EXPECT_THAT(ToHex(Scrypt("pleaseletmein", "SodiumChloride")),
              testing::StartsWith("7023bdcb3afd7348"));
  EXPECT_THAT(NewGuid(), testing::MatchesRegex("[0-9a-f]{8}-.{4}-4.{3}-[89ab].{3}-[0-9a-f]{12}"));
}

TEST(Digest, EncodingsRoundTripAndRefuseJunk) {
  for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo\xff", "Zm//"}}) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  for (const char* bad : {"Zg=", "====", "Z=g=", "Z*g="}) EXPECT_FALSE(FromBase64(bad)) << bad;
  EXPECT_EQ(EscapeUrl("a b/é~"), "a%20b%2F%C3%A9~");
  // Hex digits may be lower case, while a malformed or cut-off escape and the plus sign are left
  // as they are.
  EXPECT_EQ(UnescapeUrl("a%20b%2f%zz+%4"), "a b/%zz+%4");
}

TEST(Database, BindsValuesRollsBackAndRespectsReadOnly) {
  const TempDir dir;
  EXPECT_THROW(Database(dir / "db", Database::Access::ReadOnly), DatabaseError);
  Database database(dir / "db", Database::Access::ReadWrite);
  database.ExecuteScript("CREATE TABLE kid (id UNIQUE, name)");
  // The number does not fit in 32 bits, and the text would end the statement and drop the table if
  // it were pasted into the SQL and not bound.
  database.Execute("INSERT INTO kid VALUES (?, ?)", int64_t{1} << 60, "'); DROP TABLE kid; --");
  // The first insert succeeds and the second breaks the UNIQUE id, so the transaction fails with
  // one row already added.
  const auto insertTwice = [&] {
    for (int i = 0; i < 2; ++i) database.Execute("INSERT INTO kid VALUES (?, ?)", 2, nullptr);
  };
  EXPECT_THROW(database.Transaction(insertTwice), DatabaseError);

  Database reader(dir / "db", Database::Access::ReadOnly);
  EXPECT_THROW(reader.Execute("DELETE FROM kid"), DatabaseError);
  Statement kids = reader.Query("SELECT * FROM kid");
  ASSERT_TRUE(kids.Next());
  EXPECT_EQ(kids.Integer(0), int64_t{1} << 60);
  EXPECT_EQ(kids.Text(1), "'); DROP TABLE kid; --");
  // Only the row from before the transaction is left, so the insert that succeeded was rolled back
  // too.
  EXPECT_FALSE(kids.Next());
  EXPECT_TRUE(IsOwnerOnly(dir / "db"));
}

}  // namespace
}  // namespace tesslo
