/*
 * Checks what the app keeps between starts and how it reads it back: preferences with a check
 * record, settings in layers, save files, texts, the chosen language and the state of the device.
 * The tests write through the app's own calls, then look at or change the raw stores and files
 * beneath them. That pins down the stored form and also what a damaged one leads to. The settings
 * and the current language are static, so a test sets the values it relies on.
 */
#include "content/masterdata/tables/app_tables.h"
#include "engine/assets/assets.h"
#include "engine/store/database.h"
#include "shell/app_settings.h"
#include "shell/common_device_state.h"
#include "shell/config_records.h"
#include "shell/global_state_data.h"
#include "shell/localized_text_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util_file_reader.h"
#include "tests/shell/shell_test.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using enum CONFIGIDX;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using Preferences = ShellTest;
using Settings = ShellTest;
using SaveFiles = ShellTest;
using Texts = ShellTest;
using DeviceState = ShellTest;

TEST_F(Preferences, ATamperedValueReadsAsTheDefaultUntilItIsWrittenAgain) {
  KeyValueStore& store = Storage::Preferences();
  const std::function<void()> tamperings[] = {
      [&] { store.SetInt("TERMS_TYPE", 8); },
      [&] { store.SetString("TERMS_TYPE_encryption_check", std::string(32, '0')); },
      [&] { store.Remove("TERMS_TYPE_encryption_check"); },
      [&] { store.SetInt("TERMS_TYPE_used_key", (store.GetInt("TERMS_TYPE_used_key") + 1) % 5); },
      [&] { store.SetInt("TERMS_TYPE_used_key", 5); },
      [&] { store.SetInt("TERMS_TYPE_used_key", -1); },
  };
  for (const auto& tamper : tamperings) {
    // Each round begins by writing 7 again, which also shows that a value spoilt in the round
    // before can be repaired by a plain write.
    ConfigPlayerPrefs::setInt(TERMS_TYPE, 7);
    EXPECT_EQ(ConfigPlayerPrefs::getInt(TERMS_TYPE), 7);
    tamper();
    // The default is -3, a number that is not stored anywhere here, so it can come only from the
    // refusal.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("TERMS_TYPE", -3), -3);
  }
  ConfigPlayerPrefs::DeleteKey(TERMS_TYPE);
  // Deleting a key has to take the entries kept beside it as well.
  EXPECT_FALSE(store.Has("TERMS_TYPE") || store.Has("TERMS_TYPE_used_key"));
}

TEST_F(Preferences, TheRecordCoversAFloatToAThousandth) {
  // With a single salt in the list there is just one to choose, so the record can be worked out in
  // advance.
  AppSettings::Current().preferenceSalts = {"private", {"salt"}};
  EncryptedPlayerPrefs::SetFloat("volume", 0.2504f);
  // 0.2504 goes into the record as 250, its thousandths, while the value itself is stored and read
  // back in full.
  EXPECT_EQ(Storage::Preferences().GetString("volume_encryption_check"),
            ToHex(Md5("float_private_salt_250")));
  EXPECT_EQ(EncryptedPlayerPrefs::GetFloat("volume"), 0.2504f);
}

TEST_F(Preferences, CredentialsNeverReachThePlainStore) {
  ConfigPlayerPrefs::setString(LOGIN_ACCID, "ada");
  ConfigPlayerPrefs::setString(SESSION, "secret");
  ConfigPlayerPrefs::setString(SIGNIN_PASSWORD, "secret");
  ConfigPlayerPrefs::Save(GLOBAL_ACCOUNT, KidsAppProfile{"secret"});

  // The storage is opened again before the raw file is read, so the reads further down also show
  // that the values survive a reopening.
  Storage::Open(folder.Path(), "app");
  const std::optional<std::string> preferences =
      Files::Read(folder / "Android/data/app/preferences.json");
  ASSERT_TRUE(preferences) << "the preferences are not stored";
  const std::string plainFile = preferences.value_or("");
  EXPECT_THAT(plainFile, HasSubstr("ada"));
  EXPECT_THAT(plainFile, testing::Not(HasSubstr("secret")));
  // An object may be stored as Base64, where a search for the plain word would find nothing, so
  // the encoded form is looked for too.
  EXPECT_THAT(plainFile,
              testing::Not(HasSubstr(ToBase64(SerializeObject(KidsAppProfile{"secret"})))));
  // A record beside a value gives the value away to a search over short texts, so the records of
  // a credential stay with it.
  for (const std::string key : {"SESSION", "SIGNIN_PASSWORD", "GLOBAL_ACCOUNT"}) {
    EXPECT_THAT(plainFile, testing::Not(HasSubstr(key)));
    for (const std::string suffix : {"", "_encryption_check", "_used_key"}) {
      // LOGIN_ACCID is the counterpart: an ordinary key has its value and both companion entries
      // in the preferences.
      EXPECT_TRUE(Storage::Preferences().Has("LOGIN_ACCID" + suffix)) << suffix;
      EXPECT_FALSE(Storage::Preferences().Has(key + suffix)) << key + suffix;
      EXPECT_TRUE(Storage::Credentials().Has(key + suffix)) << key + suffix;
    }
  }
  EXPECT_EQ(ConfigPlayerPrefs::getString(SESSION), "secret");
  EXPECT_THAT(ConfigPlayerPrefs::Load<KidsAppProfile>(GLOBAL_ACCOUNT),
              testing::Optional(Field(&KidsAppProfile::profileId, "secret")));
  // A value stored as one type and asked for as another is an error in the program and throws. The
  // damaged text below gives an empty result instead.
  EXPECT_THROW(ConfigPlayerPrefs::Load<KidsAppContent>(GLOBAL_ACCOUNT), ObjectError);

  Storage::Credentials().SetString("GLOBAL_ACCOUNT", "damaged");
  EXPECT_FALSE(ConfigPlayerPrefs::Load<KidsAppProfile>(GLOBAL_ACCOUNT));
}

TEST_F(Settings, TheConfigFileAndTheAddressAreLaidOverTheBuiltInOnes) {
  // The built-in layer. Its marketRegion is not repeated in the config file and has to remain,
  // while its releaseYear is replaced.
  AddAsset("AppSettings", TextAsset::kAssetType,
           R"({"service":"http://a","content":{"marketRegion":"global","releaseYear":"2026"}})");
  Files::Replace(folder / "config.json", R"({"edition":"KoreaEmbed","embedded":true,
      "optionRows":{"wifi":true},"content":{"releaseYear":"2030"}})");
  // The address given here wins over the one in the asset. Its closing slash must not be doubled
  // when the version path is added.
  AppSettings::Load(folder / "config.json", "http://b/");

  using namespace CommonGlobalStateData;
  EXPECT_EQ(AppSettings::Current().VersionUri(), "http://b/version/");
  EXPECT_EQ(assetbundleSettings().marketRegion, "global");
  EXPECT_EQ(assetbundleSettings().releaseYear, "2030");
  // The edition from the config file becomes part of the folder name.
  EXPECT_EQ(AppDataRootFolder(), "Vesk_KoreaEmbed");
  // The config file mentions only wifi, so cellular has to keep its default.
  EXPECT_TRUE(option_useWifi && option_useCellular && sessionSet.IsSaveAsEmbedded());
}

TEST_F(Settings, AMistakeIsNamed) {
  // Each file is paired with a word the error message must contain: an unknown row, a bad edition,
  // a key that does not belong, and the file's name where the JSON itself is cut off.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"optionRows":{"wify":true}})", "wify"},
      {R"({"edition":"Moon"})", "edition"},
      {R"({"preferenceSalts":{"keys":[]}})", "keys"},
      {"{", "config.json"},
  };
  for (const auto& [json, named] : cases) {
    Files::Replace(folder / "config.json", json);
    EXPECT_THAT([&] { AppSettings::Load(folder / "config.json", ""); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(named)));
  }
}

TEST_F(Settings, TheAppIdFollowsPlatformMarketAndYear) {
  // The table has a row for iOS alone, so the same request fails on the default device and
  // succeeds after the switch.
  Database database = Database::InMemory();
  database.ExecuteScript(R"(create table app_id(app_id_mid, version, app_id, app_identification,
                                          platform, market);
      insert into app_id values('Stem_ios_eu', 1, 'a.b.c', '', '', ''))");
  MasterTableAppID::Load(database);
  CommonGlobalStateData::appIdentificationMid = "Stem";
  // The row's key is put together from the name, the platform and the market: Stem, ios and eu
  // make Stem_ios_eu.
  AppSettings::Current().content = {.marketRegion = "eu", .releaseYear = "2026"};

  EXPECT_EQ(CommonGlobalStateData::PindoraDashboardAppID(), "");
  EXPECT_THAT(TakeErrors(), ElementsAre("not found MasterInfoAppID : Stem_android_eu"));
  SetDevice(R"({"platform":"Ios"})");
  // The release year is added to the app's own id, while the dashboard uses the id as it stands in
  // the table.
  EXPECT_EQ(CommonGlobalStateData::PindoraAppID(), "a.b.c.2026");
  EXPECT_EQ(CommonGlobalStateData::PindoraDashboardAppID(), "a.b.c");
}

TEST_F(SaveFiles, ASaveLeavesNothingOfTheLastAndStaysInItsFolder) {
  using namespace UtilFileReader;
  const std::string language = Storage::PersistentFolder() + "/Vesk/Save/Language";
  SDCardSaveTextFile(std::string(300, 'x'), "", SaveType::Language);
  // The length comes first, in groups of seven bits with the lowest first. 300 is 2 * 128 + 44:
  // the first byte is 44 plus the marker 128 for more to come, which is 0xac, and the second is 2.
  EXPECT_EQ(Files::Read(language), "\xac\x02" + std::string(300, 'x'));
  EXPECT_EQ(SDCardLoadTextFile("Language"), std::string(300, 'x'));
  // The shorter text has to replace the whole file, leaving none of the 300 letters. For this type
  // the given name is not used.
  SDCardSaveTextFile("French", "ignored", SaveType::Language);
  EXPECT_EQ(Files::Read(language), "\6French");
  // The file promises seven bytes and holds six. The load throws instead of returning the part
  // that is there.
  Files::Replace(language, "\7French");
  EXPECT_THROW(SDCardLoadTextFile("Language"), FileError);

  const std::string profiles = folder / "profiles/";
  // This load must leave no folder behind. It comes before the text load below, which does make
  // one.
  EXPECT_FALSE(SDCardLoadSerializableFile<KidsAppProfile>("a", profiles));
  EXPECT_FALSE(Files::IsFolder(profiles));
  // The lines are for a developer, so they show only while the log is on.
  Log::SetEnabled(true);
  const LogCapture log;
  EXPECT_EQ(SDCardLoadTextLineFile("a", profiles), "");
  EXPECT_TRUE(Files::IsFolder(profiles));
  SDCardSaveTextLineFile("one\ntwo", "a", profiles);
  // The folder was made by the load and found by the save, so each of the two calls wrote one
  // line.
  EXPECT_THAT(log.lines,
              ElementsAre("folder " + profiles + " : made", "folder " + profiles + " : there"));
  // Of the two lines saved, only the first is returned.
  EXPECT_EQ(SDCardLoadTextLineFile("a", profiles), "one");
  // A name that leads out of the folder is refused.
  EXPECT_THROW(SDCardSaveTextLineFile("x", "../a", profiles), FileError);
}

TEST_F(Texts, TheLocalTableComesFirstAndAMissingTextShowsItsKey) {
  // The columns are the key, Korean, English, French, Spanish and Chinese. The HI row also has
  // spaces around a text, a written \n, an empty Spanish cell and a Windows line end, and the
  // SHORT row lacks a column.
  AddAsset("Table/UI_LOCAL_MSG", TextAsset::kAssetType,
           "HEAD\th\th\th\th\th\nHI\t안녕\t Hi\\n{0} \tSalut\t\t你好\r\nSHORT\ta\tb\tc\td\n");
  Database database = Database::InMemory();
  database.ExecuteScript(
      R"(create table ui_text(ui_text_mid, version, ko_kr, en_us, fr_fr, es_es, zh_cn);
      insert into ui_text values('HI',1,'m','m','m','m','m'), ('LATE',1,'k','late','f','e','z'))");
  // LATE is in neither table yet, so the key is shown, in capitals whatever way it was asked for.
  EXPECT_EQ(ToLocalizedText("late"), "LATE");
  MasterTableUIText::Load(database);
  EXPECT_EQ(ToLocalizedText("late"), "late");
  // Here the local row wins over the "m" of the database, the spaces are trimmed, \n becomes a
  // line break and the argument fills {0}.
  EXPECT_EQ(ToLocalizedText(" hi ", "Ada"), "Hi\nAda");
  // Neither the heading nor the row that is too short counts as a text.
  EXPECT_EQ(ToLocalizedText("head") + ToLocalizedText("short"), "HEADSHORT");

  using enum SystemLanguage;
  const std::tuple<SystemLanguage, const char*, const char*> cases[] = {
      {Korean, "ko", "안녕"},
      {French, "fr", "Salut"},
      {Spanish, "es", "HI"},
      {ChineseSimplified, "zh", "你好"},
      // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): a number of no language.
      {SystemLanguage{0}, "en", "Hi\n{0}"}};
  for (const auto& [language, code, text] : cases) {
    LocalizedTextManager::systemLanguage = language;
    EXPECT_EQ(LocalizedTextManager::GetLanguageAsCode(), code);
    // Spanish falls back to the key because its cell is empty. The unknown language is treated as
    // English, and without an argument {0} stays in the text.
    EXPECT_EQ(ToLocalizedText("HI"), text);
  }
  EXPECT_THAT(
      TakeErrors(),
      ElementsAre("not found UiText key : LATE", "not found UiText key : HEAD",
                  "not found UiText key : SHORT", "found UI text is null or empty, key : HI"));
}

TEST_F(Texts, TheLanguageKeptLastIsTheNextStartsAndADamagedOneIsEnglish) {
  using enum SystemLanguage;
  LocalizedTextManager::SaveLanguage(French);
  // The language in memory is changed after saving, so French can come back only from the file.
  LocalizedTextManager::systemLanguage = Korean;
  LocalizedTextManager::LoadSavedLanguage();
  EXPECT_EQ(LocalizedTextManager::systemLanguage, French);

  const std::string file = UtilFileReader::SavePath() + "/Language";
  // A missing file, an empty one, a well-formed one with an unknown name, one whose length is too
  // large for its text, and a folder in the file's place.
  const std::function<void()> damages[] = {
      [&] { Files::Remove(file); },
      [&] { Files::Replace(file, ""); },
      [&] { Files::Replace(file, "\7Klingon"); },
      [&] { Files::Replace(file, "\7French"); },
      [&] {
        Files::Remove(file);
        Files::MakeFolder(file);
      },
  };
  for (const auto& damage : damages) {
    LocalizedTextManager::SaveLanguage(Spanish);
    // Korean is neither the saved language nor the fallback, so English at the end shows that the
    // load itself set it.
    LocalizedTextManager::systemLanguage = Korean;
    damage();
    LocalizedTextManager::LoadSavedLanguage();
    EXPECT_EQ(LocalizedTextManager::systemLanguage, English);
    // The folder has to go, or the next SaveLanguage could not write its file there.
    if (Files::IsFolder(file)) Files::RemoveFolder(file);
  }
}

TEST_F(DeviceState, FollowsTheDevice) {
  using namespace CommonDeviceState;
  // These first values belong to the default device, before any device.json is written.
  EXPECT_THAT(GetWifiConfiguration(), testing::Optional(Field(&KnownWifi::ssid, "Home")));
  EXPECT_EQ(GetWifiLevel(), 4);
  EXPECT_THAT((std::array{SignalLevel(-127), SignalLevel(-88), SignalLevel(-56)}),
              ElementsAre(0, 1, 3));
  SetDevice(R"({"network":"Cellular","freeMegabytes":500,"totalMegabytes":32000})");
  // Cellular counts as a network but not as wifi.
  EXPECT_TRUE(CanUseNetwork() && !CanUseWifi());
  // The share is in percent and is that of the free space: 500 / 32000 * 100 = 1.5625. A float
  // holds this number exactly, so it can be compared directly.
  EXPECT_EQ(GetUseSpace(), 1.5625f);
  // The rest is in megabytes: 32000 - 500 = 31500.
  EXPECT_EQ(GetBusySpace(), 31500);
}

}  // namespace
}  // namespace tesslo
