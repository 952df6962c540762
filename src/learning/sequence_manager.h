/// The overlay that opens and closes every exercise game. At the start a narrator slides in and
/// says what to do, then the game begins; at the end the narrator comes back with a cheer and two
/// buttons, done and play again. It records what it shows and says, and clears the exercise.
///
///     SequenceManager::SetSequence(CharacterIndex::wuzz, row->IntroSentence, row->CloseSentence,
///                                  row->IntroSentenceAudio, row->CloseSentenceAudio, startPlay);
///     ...
///     SequenceManager::S_Outro(std::vector<std::string>{timer->TimeText()}, 1);
///
/// What to say is static, so it is set before the overlay exists and read in its first frame.
#pragma once

#include "engine/anim/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tesslo {

class SequenceManager : public Component {
 public:
  enum class CharacterIndex { wuzz, lunka, zurl, bibbet };
  TESSLO_DESCRIBE_NESTED_ENUM(CharacterIndex, wuzz, lunka, zurl, bibbet)

  /// The overlay made last; it is never cleared.
  static inline Ref<SequenceManager> instance;
  static inline CharacterIndex charIdx = CharacterIndex::wuzz;
  static inline std::string i_Text;
  /// Under "Sounds"; may be empty.
  static inline std::string i_SoundPath;
  /// May hold placeholders {0}, {1}...
  static inline std::vector<std::string> o_Texts;
  static inline std::vector<std::string> o_Sound;
  static inline Action callback;
  /// Whether the next overlay plays its intro.
  static inline bool showStart = true;

  /// Makes the overlay, unless the outro lists differ in length, which is logged.
  static void SetSequence(CharacterIndex ch, std::string introText,
                          std::vector<std::string> outroTexts, std::string introSoundPath,
                          std::vector<std::string> outroSound, Action action);
  /// The outro on the last overlay after `delay` seconds; `str` fills the sentence's placeholders.
  static void S_Outro(std::optional<std::vector<std::string>> str, float delay);
  static void ShowStart(bool value) { showStart = value; }

  /// Done: clears the exercise and goes back. Acts on the first press once the buttons are up.
  void OnEndGameButton();
  /// Play again: clears the exercise and loads the scene anew, without the intro.
  void OnRestartGameButton();

  /// Replaces each backslash and n with a line break.
  void SetBubbleText(const std::string& text);

  Ref<Image> charImage;
  Ref<Image> backgroundImage;
  Ref<Image> bubbleImage;
  Ref<Text> speechBubbleText;
  Ref<Object> ending_particle;
  Ref<Object> backButton;
  Ref<Object> restartButton;

  TESSLO_DESCRIBE(SequenceManager, (Component), charImage, backgroundImage, bubbleImage,
                  speechBubbleText, ending_particle, backButton, restartButton, OnEndGameButton,
                  OnRestartGameButton)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void S_Intro();
  Task IntroStart();
  Task IntroEnd();
  Task OutDelay(std::optional<std::vector<std::string>> str, float delay);
  Task OutroStart();
  Task OutroWaitPlaySound();
  Task RestartAnimation();
  void DoneExercise();
  /// Fades the whole overlay and its dim background together.
  void ColorChange(float value);
  /// Both from `from` to `to` in a step's time; the tween dies with the overlay.
  Tween Fade(float from, float to);
  void SetCharacterSprite(int index);

  std::array<std::shared_ptr<Sprite>, 2> character;
  int outroRand = 0;
  /// The chosen outro sentence with its values filled in, as the bubble shows it.
  std::string outroShown;
  bool ableButton = false;
  Ref<CanvasGroup> canvasGroup;
};

}  // namespace tesslo
