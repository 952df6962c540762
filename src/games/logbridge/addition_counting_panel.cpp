/*
 * Shows two separate things: number labels over counted planks, and the text of the sum. Landed
 * groups arrive through AddNumber in firstNumber and secondNumber, where zero marks an empty slot,
 * and ShowCalcText later builds the sum from them. Write changes the screen alone, while SetShown
 * also records the text, so the half-written steps of the sum stay out of the records.
 */
#include "games/logbridge/addition_counting_panel.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "games/common/exercise_game.h"
#include "games/logbridge/addition_game_manager.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

using Records = CommonDataCollectionManager;

constexpr float kSumStep = 0.9f;
constexpr int kPlus = 0;
constexpr int kEquals = 1;

const MasterInfoTesslo2StemAddition* Row() {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  return manager ? manager->GameInfo() : nullptr;
}

void SayOnce(const std::string& path) {
  if (!path.empty()) PlaySound(path, false, AdditionGameManager::kVoiceSource);
}

void SayMath(int index) {
  if (const auto* row = Row()) SayOnce(SoundAt(row->MathAudio, index, "MathAudio"));
}

void SayNumberHeard(int number) {
  const auto* row = Row();
  if (!row) return;
  // The list starts with the sound for 1, so number 7 is entry 6.
  const std::string path = SoundAt(row->NumberAudio, number - 1, "NumberAudio");
  if (path.empty()) return;
  SayOnce(path);
  Records::AudioPlayed(path);
}

}  // namespace

void AdditionCountingPanel::ShowNumber(int number, Vec3 worldPos) {
  const Camera* camera = Camera::Main();
  if (!numberPrefab || !camera) return;
  Object& label = numberPrefab->Instantiate(&Owner());
  const Vec2 screenPoint(camera->WorldToScreen(worldPos));
  // If the point cannot be mapped into the panel, the label keeps the place its prefab gives it.
  if (const auto local = ScreenToLocal(Owner(), screenPoint, CameraOf(Owner()))) {
    label.SetLocalPosition(Vec3(*local, 0));
  }
  if (auto* text = label.FindBelow<tesslo::Text>()) text->SetText(fmt::format("{}", number));
}

void AdditionCountingPanel::HideAllNumbers() { Owner().DestroyChildren(); }

const std::string& AdditionCountingPanel::Text() const {
  // A reference is returned, so the fallback has to outlive the call.
  static const std::string kNone;
  return addingText ? addingText->text : kNone;
}

void AdditionCountingPanel::Write(const std::string& text) {
  addingText->SetText(text);
  if (board) board->SetActive(!text.empty());
}

void AdditionCountingPanel::SetShown(std::string text) {
  Write(text);
  Records::TextDisplayed(std::move(text));
}

void AdditionCountingPanel::ResetAddingText() {
  if (!addingText) {
    Log::Warning("No text component pz add");
    return;
  }
  firstNumber = 0;
  secondNumber = 0;
  Write("");
}

void AdditionCountingPanel::AddNumber(int n) {
  if (!addingText) {
    Log::Warning("No text component pz add");
    return;
  }
  // With 3 and then 4 landed, the slots hold 3 and 4, yet the text stays "3" until ShowCalcText
  // runs. A third count would be dropped.
  if (firstNumber == 0) {
    firstNumber = n;
  } else if (secondNumber == 0) {
    secondNumber = n;
  }
  ShowFirstNumber();
}

void AdditionCountingPanel::ShowFirstNumber() {
  if (firstNumber == 0) return ResetAddingText();
  SetShown(fmt::format(addFormat_0, firstNumber));
}

Task AdditionCountingPanel::ShowCalcText(Action onCorrect) {
  // The early returns leave onCorrect uncalled, which is how RunCheck learns that no full sum was
  // said.
  if (!addingText) co_return;
  if (firstNumber == 0) {
    SetShown("");
    co_return;
  }
  if (secondNumber == 0) {
    SetShown(fmt::format(addFormat_0, firstNumber));
    co_return;
  }
  ShowFirstNumber();
  co_await Seconds(kSumStep);
  // Each step appends to the text already on the screen: 3 and 4 give "3", "3 + ", "3 + 4", "3 + 4
  // = " and "3 + 4 = 7", 0.9 s apart.
  Write(fmt::format(addFormat_1, Text(), " + "));
  SayMath(kPlus);
  co_await Seconds(kSumStep);
  Write(fmt::format(addFormat_1, Text(), secondNumber));
  SayNumberHeard(secondNumber);
  co_await Seconds(kSumStep);
  Write(fmt::format(addFormat_1, Text(), " = "));
  SayMath(kEquals);
  co_await Seconds(kSumStep);
  const int total = firstNumber + secondNumber;
  Write(fmt::format(addFormat_1, Text(), total));
  SayNumberHeard(total);
  if (onCorrect) onCorrect();
  Records::TextDisplayed(Text());
}

}  // namespace tesslo::TessloExerciseLogBridge
