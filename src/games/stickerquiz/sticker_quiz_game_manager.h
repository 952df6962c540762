/// The sticker quiz: for each keyword of its row, in a shuffled order, the child hears a question,
/// sees the keyword's name and drags the right one of four stickers onto the question mark. Each
/// right drop brings the animal out in a 3D place that the camera visits spot by spot; at the end
/// all the animals come back and the camera pulls away to show them together.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_stickerquiz.h"
#include "engine/audio/audio_clip.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "games/common/cursor.h"
#include "games/common/exercise_back_button.h"
#include "learning/datacollection/line_data_collection.h"

namespace tesslo {

class StickerQuiz2DObject;
class StickerQuizCamera;

/// One release of a dragged sticker, as recorded.
struct QuizData {
  std::vector<std::string> randomInfo;
  int lineUp = 0;
  std::string question;
  std::string answer;
  std::vector<PosData> line;
  bool isCorrect = false;
  TESSLO_DESCRIBE(QuizData, (), randomInfo, lineUp, question, answer, line, isCorrect)
};

class StickerQuizGameManager : public Component {
 public:
  /// Idle: the child may act. Play: the game is busy, and stickers and the keyword take no input.
  enum class StickerState { Idle, Play };
  TESSLO_DESCRIBE_NESTED_ENUM(StickerState, Idle, Play)

  static inline Ref<StickerQuizGameManager> Instance;

  StickerState State() const { return state; }
  void SetState(StickerState value) { state = value; }
  Object* QuestionMark() const { return questionMark.Get(); }
  const std::shared_ptr<AudioClip>& SelectSound() const { return selectSound; }
  const std::shared_ptr<AudioClip>& WrongSound() const { return wrongSound; }
  void SetRemoveSticker(Object* copy) { removeSticker = copy; }
  bool IsTutorial() const { return isTutorial; }
  void SetStickerDrop(bool value) { isStickerDrop = value; }
  void SetCameraMove(bool value) { isCameraMove = value; }
  void SetCameraZoom(bool value) { isCameraZoom = value; }
  LineDataCollection* LineData() const { return lineData.Get(); }
  bool IsComplete() const { return isComplete; }
  /// The place in the play order of the question asked now, from 0.
  int QuizNumber() const { return quizNum; }
  const std::vector<int>& QuizList() const { return quizList; }
  /// The stickers of the question, in the order shown.
  const std::vector<std::string>& RandomInfo() const { return randomInfoList; }

  /// Whether the sticker is the keyword asked for, by the names that the question gave out.
  bool CheckQuizCorrect(const StickerQuiz2DObject& dropped) const;
  void StickerQuizDataCollection(const std::string& answer, bool correct);
  std::shared_ptr<AudioClip> GetCurrentQuizSound() const;
  std::string GetCurrentQuizString() const;
  /// The scene's back button: the game stops its sounds and its play.
  void OnClickBackButton();

  float camZoomInSize = 5;
  float camZoomOutSize = 8;
  int stickerCount = 4;
  float affordanceTime = 5;
  float fadeTime = 0.5f;

  Ref<SpriteRenderer> bgImage;
  Ref<Object> keywordImgBox;
  Ref<Object> keywordNameBox;
  Ref<Image> keywordNameText;
  Ref<Object> keywordBoxPos;
  Ref<Object> nameBoxPos;
  Ref<Cursor> tutoHand;
  Ref<Object> questionMark;
  Ref<Object> space3D;
  /// The set of animals for a row that has none of its own.
  std::shared_ptr<Template> sticker3DPrefab;
  Ref<Object> bombObj;
  Ref<Object> hideBombObj;
  Ref<Object> completeObj;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(StickerQuizGameManager, (Component), camZoomInSize, camZoomOutSize, stickerCount,
                  affordanceTime, fadeTime, bgImage, keywordImgBox, keywordNameBox, keywordNameText,
                  keywordBoxPos, nameBoxPos, tutoHand, questionMark, space3D, sticker3DPrefab,
                  bombObj, hideBombObj, completeObj, backButton, OnClickBackButton)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void LoadImageData();
  void LoadSoundData();
  void Create2DSticker();
  void Load3DObj(int id);
  Task Play();
  Task IntroStartCallBack();
  Task ShowUI();
  Task GameStart();
  Task TutorialStart();
  Task Reveal(int keyword);
  void SettingQuiz(int quizNumber);
  Task ShowQuiz(int quizNumber);
  Task FadeQuizUI(float amount, bool isKeyword, bool isSticker);
  void Hide3dObj(int prevObjNum);
  Task BringAllBack();
  void InitializeStage();
  Task HideUI();
  void PlayMusic();
  /// Over the music, which goes on.
  void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1);
  Completion<> PlayEffectToEnd(const std::shared_ptr<AudioClip>& clip);
  void MoveCamera(int quizIndex);
  void ZoomCamera(float size);
  Object* Animal(int keyword) const;
  void SetAnimalPlaying(Object& animal, bool playing);
  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& name);

  const MasterInfoTesslo2StemStickerquiz* gameInfo = nullptr;
  int exerciseID = 0;
  StickerState state = StickerState::Play;
  std::vector<int> quizList;
  int quizNum = 0;
  int currentQuizNum = -1;
  std::vector<std::string> randomInfoList;
  /// The name picture of the keyword asked now, as the question gave it out.
  std::string currentNamePicture;
  float timer = 0;
  bool isTutorial = false;
  bool isStickerDrop = false;
  bool isCameraMove = false;
  bool isCameraZoom = false;
  bool isComplete = false;
  /// The row was fit to play, so the scene's close writes the result.
  bool isStarted = false;
  Ref<Object> removeSticker;
  Ref<LineDataCollection> lineData;
  Ref<StickerQuizCamera> quizCamera;
  Completion<> introOver;
  Vec3 tutoPos{0};
  Vec3 keywordImgBoxAway{0};
  Vec3 keywordNameBoxAway{0};

  std::shared_ptr<AudioClip> bgSound;
  std::shared_ptr<AudioClip> introSound;
  std::vector<std::shared_ptr<AudioClip>> quizSound;
  std::vector<std::shared_ptr<AudioClip>> keywordSound;
  std::shared_ptr<AudioClip> objShowSound;
  std::shared_ptr<AudioClip> selectSound;
  std::shared_ptr<AudioClip> wrongSound;
  std::shared_ptr<AudioClip> correctSound;
  std::shared_ptr<AudioClip> bombSound;
  std::shared_ptr<AudioClip> cameraSound;
  std::shared_ptr<AudioClip> completeSound;
  std::vector<Ref<StickerQuiz2DObject>> sticker2DObj;
  std::vector<std::shared_ptr<Sprite>> keywordNameTextImg;
  std::vector<Ref<Object>> sticker3DObj;
  std::vector<Vec3> objScale;
};

}  // namespace tesslo
