/*
 * Loads the recordings of a sentence and reads pages, single sentences or single words aloud while
 * the matching word is lit. Starting a reading sets the page, the text block, the word times and
 * the length; OnUpdate then advances one timer against them, lights words as their times come and
 * moves on when the length is reached. A reading of a page continues with its next text block,
 * while one of a sentence or word has no page and so ends. A new reading first stops the one under
 * way.
 */
#include "books/narrator.h"

#include "books/book_page.h"
#include "books/book_page_text.h"
#include "books/page_animations.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace tesslo {

// The sentence.

Task NarratorSentence::LoadRecording(int word) {
  const AssetRequestPtr request = LinkOf(word).LoadAsync();
  if (request) {
    co_await UntilDone(request);
    // A load that was called off ends quietly; only a real failure is logged below.
    if (request->IsAborted()) co_return;
    ClipOf(word) = std::dynamic_pointer_cast<AudioClip>(LinkOf(word).Held());
  }
  // Also reached when there was no request to wait for, in which case a clip that is already here
  // is enough.
  if (ClipOf(word)) co_return;
  if (word >= 0) {
    Log::Error("Failed to load narrator sentence word audio clip: {}", LinkOf(word).path);
  } else {
    Log::Error("Failed to load narrator sentence audio clip: {}", LinkOf(word).path);
  }
}

const NarratorSentence::Word& NarratorSentence::GetWord(int index) const {
  if (index < 0 || index >= WordCount()) throw std::out_of_range("index");
  return words[index];
}

std::vector<WordTime> NarratorSentence::Times() const {
  std::vector<WordTime> times;
  times.reserve(words.size());
  for (const Word& word : words) times.push_back({word.startTime, word.endTime});
  return times;
}

void NarratorSentence::Load() {
  if (audioClip.IsSet()) {
    loadedAudioClip = audioClip.Load();
    if (!loadedAudioClip) {
      Log::Error("Failed to load narrator sentence audio clip: {}", audioClip.path);
    }
  }
  for (Word& word : words) {
    if (!word.audioClip.IsSet()) continue;
    word.loadedAudioClip = word.audioClip.Load();
    if (!word.loadedAudioClip) {
      Log::Error("Failed to load narrator sentence word audio clip: {}", word.audioClip.path);
    }
  }
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the host owns this.
Task NarratorSentence::LoadAsync(Component& host, bool loadConcurrently) {
  std::vector<TaskHandle> started;
  // Either hands the load back for the caller to await in turn, or starts it on the host and
  // returns nothing. This way the two loops below serve both modes.
  const auto run = [&](Task load) -> std::optional<Task> {
    if (!loadConcurrently) return load;
    started.push_back(host.StartTask(std::move(load)));
    return std::nullopt;
  };
  if (audioClip.IsSet()) {
    if (std::optional<Task> load = run(LoadRecording(kSentence))) {
      co_await std::move(*load);
    }
  }
  for (int word = 0; word < WordCount(); ++word) {
    if (!words[word].audioClip.IsSet()) continue;
    if (std::optional<Task> load = run(LoadRecording(word))) {
      co_await std::move(*load);
    }
  }
  if (!loadConcurrently) co_return;
  // With nothing started, a concurrent load still takes one frame.
  if (started.empty()) co_await NextFrame();
  // Every load has been started by now, so these waits overlap instead of adding up.
  for (const TaskHandle& task : started) co_await task;
}

void NarratorSentence::Unload() {
  loadedAudioClip = nullptr;
  audioClip.Unload();
  for (Word& word : words) {
    word.loadedAudioClip = nullptr;
    word.audioClip.Unload();
  }
}

void NarratorSentence::TakeTimes(const WordTimes& spoken, std::span<const int> pieces) {
  // Authored times win: one word with an end time is enough to leave them all alone. Times taken
  // from an earlier load are kept by the same test.
  if (std::ranges::any_of(words, [](const Word& word) { return word.endTime > 0; })) return;
  size_t next = 0;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const size_t count = static_cast<size_t>(std::max(pieces[k], 1));
    // Each page word takes as many spoken words as it has pieces. With pieces 1, 2, 1 and four
    // spoken words, the second page word runs from the start of spoken word 1 to the end of spoken
    // word 2, counted from 0. With only three spoken, the last page word gets no time.
    if (next + count > spoken.words.size()) break;
    // A sentence authored with fewer words than the page grows here, which also makes those words
    // readable by a tap.
    Word& word = k < words.size() ? words[k] : words.emplace_back();
    word.startTime = spoken.words[next].start;
    word.endTime = spoken.words[next + count - 1].end;
    next += count;
  }
}

// The narrator.

void Narrator::OnEnable() {
  // The first narrator enabled stays the current one; a second does not replace it, and OnDisable
  // clears the link only for its holder.
  if (!instance) instance = this;
}

void Narrator::OnDisable() {
  if (instance && &*instance == this) instance = nullptr;
}

void Narrator::ReadPage(BookPage& page) {
  if (isReading) StopReading(sentenceSoundId);
  isReading = true;
  readingPage = &page;
  readingSentenceIndex = 0;
  const std::vector<BookPageText*> texts = page.PageTexts();
  if (texts.empty()) {
    readingPageText = nullptr;
  } else {
    readingPageText = texts.front();
    StartReadingSentence(texts.front()->Sentence());
  }
  // Runs for a page without text as well, so its animations still start.
  PlayAnimations(page);
}

void Narrator::ReadSentence(BookPageText& pageText) {
  if (isReading) StopReading(sentenceSoundId);
  // Without a page ReadNextSentence answers false, which ends the reading after this one sentence.
  readingPage = nullptr;
  isReading = true;
  readingSentenceIndex = -1;
  readingPageText = &pageText;
  StartReadingSentence(pageText.Sentence());
}

void Narrator::ReadWord(BookPageText& pageText, int wordIndex) {
  const NarratorSentence& sentence = pageText.Sentence();
  // A word that the recording has no time for is not read.
  if (wordIndex < 0 || wordIndex >= sentence.WordCount()) return;
  if (isReading) {
    StopReading(sentenceSoundId);
    // The exchange empties the stored hold, so the same channel is not given back a second time
    // later.
    BookSoundManager::StopSound(std::exchange(wordSoundId, {}));
  }
  sentenceTimer = 0;
  readingPage = nullptr;
  isReading = true;
  // Stops the walk through the timed words, so that OnUpdate does not move the light off the
  // tapped word.
  walk_.Stop();
  readingSentenceIndex = -1;
  readingPageText = &pageText;
  pageText.HighlightWord(wordIndex);
  const NarratorSentence::Word& word = sentence.GetWord(wordIndex);
  if (word.loadedAudioClip) {
    wordSoundId = PlaySound(word.loadedAudioClip, 0);
  } else {
    PlaySoundPart(sentence.loadedAudioClip, word.startTime, word.endTime);
  }
}

void Narrator::StopReading(BookSoundManager::Channel channel) {
  if (!isReading) return;
  isReading = false;
  readingPage = nullptr;
  readingSentenceIndex = -1;
  walk_.Stop();
  // Has to come before readingPageText is cleared, since the highlight is removed through that
  // link.
  ClearHighlight();
  readingPageText = nullptr;
  BookSoundManager::StopSound(channel);
}

void Narrator::StopReadingAll() { BookSoundManager::StopSoundAll(); }

void Narrator::ClearHighlight() {
  if (readingPageText) readingPageText->ClearHighlighting();
}

bool Narrator::ReadNextSentence() {
  if (!readingPage) return false;
  ++readingSentenceIndex;
  // Asked for again at each step, because text blocks may have gone since the last one. With three
  // blocks, the index going from 2 to 3 ends the page.
  const std::vector<BookPageText*> texts = readingPage->PageTexts();
  if (readingSentenceIndex >= std::ssize(texts)) return false;
  readingPageText = texts[readingSentenceIndex];
  StartReadingSentence(texts[readingSentenceIndex]->Sentence());
  return true;
}

void Narrator::StartReadingSentence(NarratorSentence& sentence) {
  sentenceTimer = 0;
  walk_.Restart();
  wordTimes_ = sentence.Times();
  if (sentence.loadedAudioClip) {
    sentenceSoundId = PlaySound(sentence.loadedAudioClip, 0.5f);
  } else {
    // Without a clip the length is 0, so the next update goes straight on to the following
    // sentence.
    sentenceLength = 0;
  }
}

BookSoundManager::Channel Narrator::PlaySound(const std::shared_ptr<AudioClip>& clip,
                                              float fadeTime) {
  const BookSoundManager::Channel channel = BookSoundManager::PlayClip(clip, fadeTime);
  // Includes the pause after the clip: 3 seconds of sound with a delay of 0.5 make 3.5. The clip
  // must not be null here, and both callers test it first.
  sentenceLength = clip->Length() + delayBetweenSentences;
  return channel;
}

void Narrator::PlaySoundPart(const std::shared_ptr<AudioClip>&, float, float) {
  Log::Error(
      "Attempted to play a part of an audio clip when reading a word with the narrator. This is "
      "not yet supported.");
}

void Narrator::PlayAnimations(BookPage& page) {
  for (AnimationBase* animation : page.Owner().AllBelow<AnimationBase>()) {
    if (animation->IsActive() && animation->playOnStart) animation->Play();
  }
}

void Narrator::OnUpdate() {
  if (!isReading) return;
  const float seconds = Clock::Delta();
  sentenceTimer += seconds;
  if (sentenceTimer >= sentenceLength) {
    // Cleared before moving on, because ReadNextSentence replaces the text block that holds the
    // lit word.
    ClearHighlight();
    if (!ReadNextSentence()) {
      StopReading(sentenceSoundId);
      // A word read alone lets go of its channel too.
      BookSoundManager::StopSound(std::exchange(wordSoundId, {}));
    }
    return;
  }
  narrationDuratioinTime += seconds;
  if (!readingPageText || walk_.CurrentWord() < 0) return;
  // A long frame can pass several words. Each is lit in turn, so that their begin and end events
  // are not skipped.
  for (const int word : walk_.Step(wordTimes_, sentenceTimer)) {
    // Tested again for each word, since an event run by the highlight may stop the reading and
    // clear this link.
    if (readingPageText) readingPageText->HighlightWord(word);
  }
}

}  // namespace tesslo
