/*
 * Runs one coroutine from OnStart that loads the master database, shows a topic row, opens a
 * bundle, lists its entries, builds a card from it and speaks the card's sentence. ShowCard fills
 * sentence_, words_ and the voice's clip, which the speaking methods share; they return early
 * while what they need is absent. Speak starts Say, which follows the playing voice and has
 * ShowSentence redraw the sentence for each word.
 */
#include "app/gallery/bundles_page.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/launch.h"
#include "content/bundles/assetbundle_manager.h"
#include "content/bundles/resources.h"
#include "content/bundles/word_times.h"
#include "content/masterdata/master_data.h"
#include "content/masterdata/tables/course_tables.h"
#include "engine/audio/audio_source.h"
#include "engine/core/strings.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

/// The device reports Android, so its folder of the served content is the one it would fetch.
constexpr char kServedFolder[] = "/served/Android/";
constexpr char kPhase[] = "qa";

// Reads a field at its byte offset within a row. T must be the very type stored there, since the
// cast checks nothing; CellText picks it from the column's kind.
template <class T>
const T& At(const void* row, const ColumnSchema& column) {
  return *reinterpret_cast<const T*>(static_cast<const std::byte*>(row) + column.offset);
}

std::string CellText(const void* row, const ColumnSchema& column) {
  using enum ColumnKind;
  switch (column.kind) {
    case Int: return std::to_string(At<column::Int>(row, column));
    case Long: return std::to_string(At<column::Long>(row, column));
    case Double: return fmt::format("{}", At<column::Double>(row, column));
    case Flag: return At<column::Flag>(row, column) ? "true" : "false";
    case Date: {
      const MasterDate& date = At<column::Date>(row, column);
      // Pads with zeros, so the year 2024, month 3 and day 5 give 2024-03-05.
      return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
    }
    case Text: return At<column::Text>(row, column);
    // A list of 1, 2 and 3 shows as [1, 2, 3] and an empty one as [], so it can be told from an
    // empty text.
    case TextList: return fmt::format("[{}]", fmt::join(At<column::TextList>(row, column), ", "));
    case IntList: return fmt::format("[{}]", fmt::join(At<column::IntList>(row, column), ", "));
    case LongList: return fmt::format("[{}]", fmt::join(At<column::LongList>(row, column), ", "));
  }
  // Reached only if kind holds a value that no case names.
  return {};
}

/// One line for each column, its name as the database has it and its value as the app reads it.
std::string RowText(const TableSchema& table, const void* row) {
  std::string text;
  for (const ColumnSchema& column : table.columns) {
    text += fmt::format("<b>{}</b>  {}\n", column.name, CellText(row, column));
  }
  return text;
}

}  // namespace

void BundlesPage::OnStart() { StartTask(Open()); }

Task BundlesPage::Open() {
  // The topic table stands for the whole database here: if it is loaded, the file is not read
  // again.
  if (!MasterTableTessloTopic::IsLoaded()) {
    MasterData::LoadFile(ContentFolder() + "/served/master/" + MasterData::FileName(kPhase));
  }
  // Comes before the bundle is opened, so the row shows even when the bundle cannot be.
  ShowTopic();

  // The lower-case name serves for the lookup, the file path and the registration alike, so a
  // later lookup finds what was stored here.
  const std::string name = ToLowerAscii(bundleName);
  std::shared_ptr<Bundle> bundle = AssetbundleManager::GetAssetBundle(name);
  if (!bundle) {
    // The bundle manager fetches bundles from the service; the gallery opens the served file.
    bundle = co_await Bundle::OpenAsync(ContentFolder() + kServedFolder + name);
    if (!bundle) {
      bundleIndex->text = fmt::format("The bundle {} cannot be opened; the log says why.", name);
      co_return;
    }
    AssetbundleManager::assetBundles[name] = bundle;
  }
  AssetbundleManager::useAssetbundle = true;

  std::string index =
      fmt::format("<b>{}</b>, {} assets in order\n", name, bundle->Entries().size());
  for (const BundleEntry& entry : bundle->Entries()) {
    index += fmt::format("{}  <b>{}</b>\n", entry.type, entry.path);
  }
  bundleIndex->text = index;
  ShowCard();
  Speak();
}

void BundlesPage::ShowCard() {
  // Throws when the template or one of its two named parts is absent. The template is loaded
  // before the holder is emptied, so a missing one leaves the old card in place.
  const auto card = Resources::Load<Template>(cardPath);
  if (!card) throw std::runtime_error("the bundle has no template " + cardPath);
  cardHolder->DestroyChildren();
  Object& made = card->Instantiate(&*cardHolder);
  Object* sentence = made.FindChild("Sentence");
  Object* replay = made.FindChild("Replay");
  if (!sentence || !replay) throw std::runtime_error(cardPath + " lacks Sentence or Replay");
  sentence_ = sentence->Require<Text>();
  replay->Require<Button>().onClick.Add(this, &BundlesPage::Speak);
  // The word times and the sound share one path; the type asked for tells them apart.
  words_ = Resources::Load<WordTimes>(sentencePath);
  voice->clip = Resources::Load<AudioClip>(sentencePath);
  // Replaces the template's own text with the sentence from words_, none of it lit. Without word
  // times the template's text stays.
  ShowSentence(-1);
}

void BundlesPage::ShowTopic() {
  const MasterInfoTessloTopic* topic = MasterTableTessloTopic::GetInfo(topicId);
  if (!topic) {
    row->text = fmt::format("No tesslo_topic row has the key {}.", topicId);
    return;
  }
  std::string text = RowText(MasterInfoTessloTopic::Schema(), topic) + "\nIts lessons, in order:\n";
  // Goes through the whole lesson table and keeps the rows that point to this topic, in the order
  // the table gives them.
  for (const MasterInfoTessloLesson& lesson : MasterTableTessloLesson::GetDic()) {
    if (lesson.TessloTopicMid == topicId) {
      text += fmt::format("<b>{}</b>  {}\n", lesson.TessloLessonMid, lesson.TesslolessonName);
    }
  }
  row->text = text;
}

void BundlesPage::ShowSentence(int spoken) {
  // OnEnable can call this before the card is built, when there is nothing to draw yet.
  if (!sentence_ || !words_) return;
  std::vector<std::string> pieces;
  for (int i = 0; i < std::ssize(words_->words); ++i) {
    const std::string& word = words_->words[i].text;
    // With the words "the red fox" and spoken at 1, only "red" is wrapped in the colour tag. No
    // index equals -1, so that value lights nothing.
    pieces.push_back(i == spoken ? fmt::format("<color={}>{}</color>", highlight, word) : word);
  }
  sentence_->text = Join(pieces, " ");
}

void BundlesPage::Speak() {
  if (!voice->clip || !words_) return;
  // Ends the saying under way first; otherwise two coroutines would light words in the same text.
  saying_.Stop();
  saying_ = StartTask(Say(words_));
}

// Takes the pointer by value, so the coroutine keeps the word times alive while it is suspended.
Task BundlesPage::Say(std::shared_ptr<WordTimes> words) {
  voice->Play();
  for (int i = 0; i < std::ssize(words->words); ++i) {
    const float start = words->words[i].start;
    // A word is lit once the voice reaches its start. The check on IsPlaying lets the loop run to
    // its end if the voice stops early, instead of waiting for a time that never comes.
    co_await Until([this, start] { return !voice->IsPlaying() || voice->Time() >= start; });
    ShowSentence(i);
  }
  // The last word stays lit until the sound is over, and then the sentence is drawn plain.
  co_await Until([this] { return !voice->IsPlaying(); });
  ShowSentence(-1);
}

void BundlesPage::SayTopic() {
  const MasterInfoTessloTopic* topic = MasterTableTessloTopic::GetInfo(topicId);
  if (topic) voice->PlayOneShot(SoundPath(topic->TesslotopicSfxPath).Load());
}

}  // namespace tesslo
