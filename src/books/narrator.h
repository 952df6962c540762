/// Reads a page aloud: its text blocks one after another with a pause between them, lighting each
/// word while it is said, and a single word when the child taps it. It lives on the reader's object
/// and plays through the book sound channels, which page sounds share.
#pragma once

#include "books/asset_loader.h"
#include "books/book_sound_manager.h"
#include "books/word_walk.h"
#include "content/bundles/word_times.h"

namespace tesslo {

class BookPage;
class BookPageText;

/// The recording of one text block, with each word's time in it and, maybe, a recording of the
/// word alone. Word i belongs to word i of the block.
struct NarratorSentence {
  struct Word {
    /// Seconds from the start of the sentence's recording.
    float startTime = 0;
    float endTime = 0;
    AudioAssetLink audioClip;
    std::shared_ptr<AudioClip> loadedAudioClip;
    TESSLO_DESCRIBE(Word, (), startTime, endTime, audioClip)
  };

  int WordCount() const { return static_cast<int>(words.size()); }
  /// Throws std::out_of_range outside the words.
  const Word& GetWord(int index) const;
  std::vector<WordTime> Times() const;
  bool IsSet() const { return audioClip.IsSet() || !words.empty(); }

  void Load();
  /// With `loadConcurrently` each recording loads as a task of its own on `host`.
  Task LoadAsync(Component& host, bool loadConcurrently);
  void Unload();

  /// Where no word has a time, takes them from the recording's own word times: the page word k
  /// is said over the next `pieces[k]` pieces of the spoken sentence.
  void TakeTimes(const WordTimes& spoken, std::span<const int> pieces);

  AudioAssetLink audioClip;
  std::vector<Word> words;
  std::shared_ptr<AudioClip> loadedAudioClip;
  TESSLO_DESCRIBE(NarratorSentence, (), audioClip, words)

 private:
  /// In place of a word's index: the whole sentence's recording.
  static constexpr int kSentence = -1;
  /// Loads one recording; what fails is logged with the link's path. The word is found again by
  /// its index after each wait.
  Task LoadRecording(int word);
  AudioAssetLink& LinkOf(int word) { return word == kSentence ? audioClip : words[word].audioClip; }
  std::shared_ptr<AudioClip>& ClipOf(int word) {
    return word == kSentence ? loadedAudioClip : words[word].loadedAudioClip;
  }
};

class Narrator : public Component {
 public:
  /// The narrator that tapped words go to.
  static inline Ref<Narrator> instance;
  static Narrator* Current() { return instance ? &*instance : nullptr; }
  /// Seconds of narration played in the open book: the reader sets it to 0 when a book opens
  /// and reads it for its reading record.
  static inline float narrationDuratioinTime = 0;

  /// From the first sentence, and starts the page's animations that play on start.
  void ReadPage(BookPage& page);
  /// One block alone.
  void ReadSentence(BookPageText& pageText);
  /// A word without a time in its sentence is not read.
  void ReadWord(BookPageText& pageText, int wordIndex);
  void StopReading(BookSoundManager::Channel channel);
  /// Silences every book sound and keeps the reading state.
  void StopReadingAll();

  bool IsReading() const { return isReading; }
  int ReadingSentenceIndex() const { return readingSentenceIndex; }

  float delayBetweenSentences = 2;

  TESSLO_DESCRIBE(Narrator, (Component), delayBetweenSentences)

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { StopReadingAll(); }
  void OnUpdate() override;

  bool ReadNextSentence();
  void StartReadingSentence(NarratorSentence& sentence);
  BookSoundManager::Channel PlaySound(const std::shared_ptr<AudioClip>& clip, float fadeTime);
  void PlaySoundPart(const std::shared_ptr<AudioClip>& clip, float startTime, float endTime);
  void PlayAnimations(BookPage& page);
  void ClearHighlight();

  bool isReading = false;
  Ref<BookPage> readingPage;
  int readingSentenceIndex = -1;
  Ref<BookPageText> readingPageText;
  float sentenceTimer = 0;
  float sentenceLength = 0;
  WordWalk walk_;
  /// Of the sentence being read.
  std::vector<WordTime> wordTimes_;
  BookSoundManager::Channel sentenceSoundId;
  BookSoundManager::Channel wordSoundId;
};

}  // namespace tesslo
