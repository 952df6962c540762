/// The tracing game: one letter or number, traced stroke by stroke twice, first guided with a
/// broad pen and then by hand with a narrow one; then cards of words that begin with it, or the
/// word's picture, and the narrator's cheer. A child who has not cleared it yet first sees the
/// arrow show the first stroke.
#pragma once

#include "content/masterdata/tables/tesslo_trace.h"
#include "engine/ui/text.h"
#include "games/common/exercise_back_button.h"
#include "games/trace/trace_arrow.h"
#include "games/trace/trace_course.h"
#include "games/trace/trace_ending.h"

namespace tesslo {

/// The letter's picture, which springs into view before the first stroke.
class TraceWordManager : public Component {
 public:
  Task PlayShowAnimation();

  TESSLO_DESCRIBE(TraceWordManager, (Component))
};

/// A card of the phonics panel: a background, a word and a picture. A tap plays its word.
class TracePhonicsCard : public Component {
 public:
  void SetColor(const std::string& tapped, const std::string& untapped);
  void SetBackgroundColor(bool value);
  /// Bound to the card's button, with the card's own index.
  void OnClickButton(int index);
  /// Plays the word, colours the card as heard and swells it while the word plays.
  void OnClick();

  std::shared_ptr<AudioClip> clip;
  /// Untapped, tapped.
  std::array<Color, 2> cardColor{Color::White(), Color::White()};
  bool isPlaySound = false;
  /// The game's answer to a tap.
  std::function<void(int)> act;

  TESSLO_DESCRIBE(TracePhonicsCard, (Component), OnClickButton)

 private:
  Task PlaySoundAnimation();
  float lastLength_ = 0;
};

class TraceDoneButton : public Component {
 public:
  void StartAnimation();
  void OnClickButton();

  Action act;

  TESSLO_DESCRIBE(TraceDoneButton, (Component), OnClickButton)
};

class TraceGameManager : public Component {
 public:
  /// The arrow has traced the stroke.
  void NextStep();
  void OnCardClick(int index);
  /// The stroke being traced, and how many the letter has.
  int StrokeIndex() const { return course.index; }
  int StrokeCount() const { return course.indexMax + 1; }

  Ref<TraceWordManager> wordManager;
  Ref<Image> background;
  Ref<Image> word;
  Ref<Image> wordBase;
  Ref<Image> wordEffect;
  Ref<TraceArrow> arrow;
  Ref<TracePointManager> pointManager;
  Ref<Object> objTransform;
  std::vector<Ref<Object>> charTransform;
  Ref<Object> phonicsObject;
  std::vector<Ref<TracePhonicsCard>> phonicsCards;
  Ref<TraceDoneButton> doneButton;
  Ref<Object> wordPannel;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(TraceGameManager, (Component), wordManager, background, word, wordBase,
                  wordEffect, arrow, pointManager, objTransform, charTransform, phonicsObject,
                  phonicsCards, doneButton, wordPannel, backButton)

 private:
  void OnCreate() override;
  void OnDestroy() override;

  /// Everything the row names, and the narrator's intro set up; false, after the reason is
  /// logged, when the letter cannot be traced.
  bool LoadData();
  void LoadPictures();
  /// The strokes, read from the row's point texture; false, after the reason, when it has none.
  bool LoadStrokes();
  void LoadSounds();
  void LoadCards();
  void SetImage();
  void ChangeParent();
  Task Play();
  Task Demonstration();
  Task TraceStroke();
  Task MoveObject();
  Task ShowPhonics();
  Task Ending();
  void Outro();
  std::shared_ptr<Sprite> LoadPicture(int index, std::string_view label);
  static std::shared_ptr<AudioClip> LoadAudio(const std::string& path, std::string_view log);
  static std::shared_ptr<AudioClip> LoadSound(const std::string& path, std::string_view name);

  const MasterInfoTessloTrace* info = nullptr;
  bool isTutorial = true;
  TraceCourse course{0};
  std::array<Color, 2> brushColor{Color::White(), Color::White()};
  std::shared_ptr<Sprite> objectSprite;
  std::shared_ptr<Sprite> objectSpriteBsae;
  std::shared_ptr<Sprite> objectSpriteEffect;
  std::shared_ptr<Sprite> wordTextSprite;
  PointTextureReading objectData;
  glm::ivec2 textureSize{0};
  std::shared_ptr<AudioClip> wordClip;
  std::array<std::shared_ptr<AudioClip>, 3> effClip;
  std::shared_ptr<AudioClip> bgSound;
  bool phonics = false;
  PhonicsCards phonicsCheck{0};
  bool isComplete = false;
  int version = 0;
  /// The letter could be traced, so the scene's close writes the result.
  bool isStarted = false;
  Completion<> introOver_;
  Completion<> traced_;
};

}  // namespace tesslo
