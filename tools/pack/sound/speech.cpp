/*
 * Speaks sentences with Festival and gives back encoded sound with the time of each word.
 * RecordSpeech finds the recipes that the cache lacks, speaks them in parallel batches that store
 * their results, and only then reads the recordings from the cache, new and old alike. The pitch
 * is raised by labelling the samples with a higher rate, so the speaking pace and the word times
 * are both divided by the same factor to match. A cache entry is one line of JSON followed by the
 * sound, and writer and reader must agree on that.
 */
#include "tools/pack/sound/speech.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "tools/pack/common/parallel.h"
#include "tools/pack/common/settings.h"
#include "tools/pack/common/workshop.h"
#include "tools/pack/sound/samples.h"

namespace tesslo {
namespace {

constexpr std::string_view kConverter = "speech 1";
// Raw output has no header to tell its rate, so this must be the rate at which the voice speaks.
constexpr int kVoiceRate = 32000;
/// Starting Festival takes as long as several sentences, and it slows down over very many.
constexpr size_t kSmallestBatch = 6;
constexpr size_t kLargestBatch = 60;

struct Voice {
  std::string_view name;
  double semitones;
  double pace;
};
constexpr Voice kVoices[] = {
    {"narrator", 1, 0.88}, {"low", -2.5, 0.88}, {"bright", 3, 0.92}, {"child", 5, 0.92}};

constexpr std::pair<std::string_view, std::string_view> kPlainForms[] = {
    {"’", "'"}, {"‘", "'"}, {"“", "\""},  {"”", "\""}, {"…", "..."}, {"—", "-"},
    {"–", "-"}, {"é", "e"}, {"\\n", " "}, {"\n", " "}, {"\t", " "}};

/// `say` writes NAME.raw, and NAME.times with a line for each piece of the text between blanks:
/// the start and the end of every word that it is read as.
constexpr char kPreamble[] = R"((voice_cmu_us_slt_arctic_hts)
(set! plain_params hts_engine_params)
(define (say name speed text)
  (set! hts_engine_params (append plain_params (list (list "-r" speed))))
  (let ((utt (SynthText text)) (times (fopen (string-append name ".times") "w")) (token nil))
    (utt.save.wave utt (string-append name ".raw") 'raw)
    (set! token (utt.relation.first utt 'Token))
    (while token
      (mapcar
        (lambda (word)
          (format times "%l %l "
            (item.feat word "R:SylStructure.daughter1.daughter1.segment_start")
            (item.feat word "R:SylStructure.daughtern.daughtern.end")))
        (item.daughters token))
      (format times "\n")
      (set! token (item.next token)))
    (fclose times)))
)";

/// A voice is raised by playing it faster, which also makes it sound smaller. It is spoken that
/// much slower to begin with.
double SpeedUpOf(const Utterance& utterance) { return std::exp2(utterance.semitones / 12); }

// Whatever changes the sound has to be in here, for it is the cache key. The voice's name is not:
// only its numbers count, so two voices with equal numbers would share a recording.
std::string RecipeOf(const Utterance& utterance) {
  return fmt::format("{} {} {} {}", kConverter, utterance.semitones, utterance.pace,
                     utterance.sentence);
}

std::vector<WordTimes::Word> ReadWords(const Utterance& utterance, const std::string& times,
                                       double cutSeconds, double length) {
  std::istringstream pieces(utterance.sentence);
  std::istringstream lines(times);
  // Festival's times are those of the slower speech. With a speed-up of 1.25 and 0.3 seconds cut
  // from the start, a word spoken at 2.5 seconds is heard at 2.5 / 1.25 - 0.3 = 1.7.
  const auto place = [&](double spoken) {
    return static_cast<float>(std::clamp(spoken / SpeedUpOf(utterance) - cutSeconds, 0.0, length));
  };
  std::vector<WordTimes::Word> words;
  for (std::string piece, line; pieces >> piece;) {
    // A piece that gets no times, such as a lone dash, stays at the end of the word before it with
    // no length.
    const float now = words.empty() ? 0 : words.back().end;
    WordTimes::Word word{piece, now, now};
    std::istringstream numbers(std::getline(lines, line) ? line : "");
    bool isFirst = true;
    // Punctuation has the times 0 and 0.
    for (double start = 0, end = 0; numbers >> start >> end;) {
      if (end == 0) continue;
      // One piece can be read as several words, as a number may be: the first gives the start and
      // the last the end.
      if (std::exchange(isFirst, false)) word.start = place(start);
      word.end = place(end);
    }
    words.push_back(std::move(word));
  }
  return words;
}

/// The words as a line of JSON, then the sound.
std::string Finish(const Utterance& utterance, const std::string& raw, const std::string& times) {
  constexpr float kFullScale = 32768;
  std::vector<int16_t> whole(raw.size() / sizeof(int16_t));
  if (whole.empty()) throw std::runtime_error("nothing was spoken for " + utterance.sentence);
  std::memcpy(whole.data(), raw.data(), whole.size() * sizeof(int16_t));
  // Five semitones up give 32000 * 2^(5/12), or 42715 samples a second.
  Samples samples{.rate = static_cast<int>(std::lround(kVoiceRate * SpeedUpOf(utterance)))};
  for (const int16_t value : whole) samples.values.push_back(value / kFullScale);
  const double cutSeconds = samples.Trim(true);
  samples.Level(loudness::kSpeech);
  return ToJson(ReadWords(utterance, times, cutSeconds, samples.Seconds())) + '\n' +
         samples.EncodeVorbis();
}

void SpeakIntoCache(std::span<const Utterance* const> batch, Cache& cache) {
  std::string script = kPreamble;
  for (size_t i = 0; i < batch.size(); ++i) {
    // Only quotes need escaping here, since Read turns away backslashes and control characters.
    script += fmt::format("(say \"{}\" {} \"{}\")\n", i, batch[i]->pace / SpeedUpOf(*batch[i]),
                          ReplaceAll(batch[i]->sentence, "\"", "\\\""));
  }
  const Workshop workshop;
  workshop.Put("speak.scm", script);
  workshop.Run({"festival", "--batch", "speak.scm"});
  for (size_t i = 0; i < batch.size(); ++i) {
    cache.Store(RecipeOf(*batch[i]), Finish(*batch[i], workshop.Take(fmt::format("{}.raw", i)),
                                            workshop.Take(fmt::format("{}.times", i))));
  }
}

}  // namespace

Utterance Utterance::Read(const SourceNode& say, const SourceNode& settings) {
  std::string sentence(Trim(say.Text()));
  for (const auto& [fancy, plain] : kPlainForms) sentence = ReplaceAll(sentence, fancy, plain);
  const bool isPlain =
      std::ranges::all_of(sentence, [](char c) { return c >= ' ' && c <= '~' && c != '\\'; });
  // The plain test comes first, so isalnum gets no negative char. A sentence without a letter or
  // digit has nothing to speak.
  if (!isPlain || std::ranges::none_of(sentence, [](char c) { return std::isalnum(c); })) {
    say.Fail("the voice reads only English words and numbers, not \"" + say.text + '"');
  }
  const SourceNode* name = settings.Find("voice");
  const Voice& voice = name ? Choose(kVoices, name->Text(), *name) : kVoices[0];
  return {sentence, voice.semitones, voice.pace * NumberOr(settings, "pace", 1, 0.5, 2)};
}

std::vector<Recording> RecordSpeech(std::span<const Utterance> utterances, Cache& cache) {
  std::vector<const Utterance*> missing;
  std::set<std::string> seen;
  for (const Utterance& utterance : utterances) {
    const std::string recipe = RecipeOf(utterance);
    // The insertion tells whether the recipe is new, so a sentence used twice is spoken once.
    if (!cache.Has(recipe) && seen.insert(recipe).second) missing.push_back(&utterance);
  }
  // With 100 missing on 8 cores a batch has 100 / 8 + 1 = 13, which makes 8 batches, the last of
  // 9. With 3 missing the lower bound makes one batch. The core count may be given as 0, hence the
  // max.
  const size_t perCore = missing.size() / std::max(1u, std::thread::hardware_concurrency()) + 1;
  const size_t size = std::clamp(perCore, kSmallestBatch, kLargestBatch);
  ParallelFor((missing.size() + size - 1) / size, [&](size_t batch) {
    const size_t first = batch * size;
    SpeakIntoCache(std::span(missing).subspan(first, std::min(size, missing.size() - first)),
                   cache);
  });

  std::vector<Recording> recordings(utterances.size());
  ParallelFor(utterances.size(), [&](size_t i) {
    const std::string stored = cache.Find(RecipeOf(utterances[i])).value();
    // The first line break ends the JSON; later ones belong to the sound's bytes.
    const size_t lineEnd = stored.find('\n');
    recordings[i] = {stored.substr(lineEnd + 1),
                     FromJson<std::vector<WordTimes::Word>>(stored.substr(0, lineEnd))};
  });
  return recordings;
}

}  // namespace tesslo
