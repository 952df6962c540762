/// The gallery page that shows content as the app receives it: it opens a served bundle and the
/// master database, then takes a template, a picture and a spoken sentence from the bundle through
/// Resources, and a topic with its lessons from the tables.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class AudioSource;
class Text;
class WordTimes;

class BundlesPage : public Component {
 public:
  /// Says the card's sentence again, lighting each word as it is heard.
  void Speak();
  /// Plays the sound that the topic's row names.
  void SayTopic();

  std::string bundleName;
  /// Resource paths in that bundle. The template has a Text "Sentence" and a Button "Replay".
  std::string cardPath;
  std::string sentencePath;
  int topicId = 0;
  /// The markup colour of the word being said.
  std::string highlight = "#ff9a3d";
  Ref<Object> cardHolder;
  Ref<Text> bundleIndex;
  Ref<Text> row;
  Ref<AudioSource> voice;

  TESSLO_DESCRIBE(BundlesPage, (Component), bundleName, cardPath, sentencePath, topicId, highlight,
                  cardHolder, bundleIndex, row, voice, Speak, SayTopic)

 protected:
  void OnStart() override;
  /// A tab change ends the saying half way, so the page comes back with no word lit.
  void OnEnable() override { ShowSentence(-1); }

 private:
  Task Open();
  Task Say(std::shared_ptr<WordTimes> words);
  void ShowCard();
  void ShowTopic();
  /// The sentence with the word at `spoken` in the highlight; none lit for -1.
  void ShowSentence(int spoken);

  Ref<Text> sentence_;
  std::shared_ptr<WordTimes> words_;
  TaskHandle saying_;
};

}  // namespace tesslo
