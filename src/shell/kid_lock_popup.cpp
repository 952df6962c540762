/*
 * Opens a scene that shows different random numbers and reports whether they were given back in
 * rising order. One file-level callback stands for the caller, and it is answered by the last
 * right number or by closing. Taps and typed digits meet in OnButtonNumberCheck, which works
 * through `due_` from the front; a wrong one goes to Refuse, which shakes the row and draws again.
 */
#include "shell/kid_lock_popup.h"

#include <numeric>

#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "shell/debug.h"
#include "shell/key_bindings.h"
#include "shell/popup_scene.h"

namespace tesslo {
namespace {

constexpr int kLargestNumber = 99;
constexpr std::string_view kKeypad = "Keypad ";
const Tweens::Punch kShake{.amount = {22, 0, 0}, .seconds = 0.4f};

PopupScene scene("KidsLockPopupScene");
std::function<void(bool)> kidsUnlock;

// A number leaves the pool as it is drawn, so none repeats. `count` must not exceed
// kLargestNumber, or the pool runs empty.
std::vector<int> DrawDifferentNumbers(size_t count) {
  std::vector<int> pool(kLargestNumber);
  std::iota(pool.begin(), pool.end(), 1);
  std::vector<int> drawn;
  while (drawn.size() < count) {
    const auto number = pool.begin() + Random::Int(0, static_cast<int>(pool.size()));
    drawn.push_back(*number);
    pool.erase(number);
  }
  return drawn;
}

void Answer(bool isUnlocked) {
  scene.Close();
  KidLockPopup::KidsUnLock = isUnlocked;
  // Emptied before the call, so an unlock is answered once and its callback may open the popup
  // again.
  CallIfSet(std::exchange(kidsUnlock, {}), isUnlocked);
}

}  // namespace

void KidLockPopup::ShowKidsLockPopup(std::function<void(bool)> unlock) {
  kidsUnlock = std::move(unlock);
  scene.Open();
}

Completion<bool> KidLockPopup::Unlock() {
  const Completion<bool> answer;
  ShowKidsLockPopup(answer);
  return answer;
}

void KidLockPopup::WhenUnlocked(Action action) {
  ShowKidsLockPopup([action = std::move(action)](bool isUnlocked) {
    if (isUnlocked) action();
  });
}

void KidLockPopup::ResetChallenge() {
  // With 42, 7 and 63 on the buttons, `due_` becomes 7, 42, 63, and button 1 is the first right
  // tap.
  due_ = shown_ = DrawDifferentNumbers(numberButtons.size());
  std::ranges::sort(due_);
  typed_.clear();
  for (size_t i = 0; i < shown_.size(); ++i) {
    numberButtons[i]->FindBelow<Text>()->text = std::to_string(shown_[i]);
    numberButtons[i]->Require<Graphic>().color = waitingColor;
  }
}

void KidLockPopup::OnButtonNumberCheck(int button) {
  const int number = shown_.at(button);
  Debug::Log("$############ OnButtonNumberCheck pressNum : {}", number);
  if (number != due_.at(0)) return Refuse();
  due_.erase(due_.begin());
  // A tap drops a number half typed, whose digits would otherwise count towards the next one.
  typed_.clear();
  numberButtons[button]->Require<Graphic>().color = doneColor;
  if (due_.empty()) Answer(true);
}

void KidLockPopup::Refuse() {
  Tweens::PunchPosition(*numberRow, kShake);
  ResetChallenge();
}

void KidLockPopup::OnClose() { Answer(false); }

void KidLockPopup::OnUpdate() {
  if (!BackButtonKeyBinding::HasKeyboard(Owner())) return;
  // By the keys, not by typed text, which the window gives only to a field that asks for it.
  for (const Keystroke& stroke : Input::Keystrokes()) {
    std::string_view key = stroke.key;
    if (key.starts_with(kKeypad)) key.remove_prefix(kKeypad.size());
    // IsActive is asked for each key: the last right number closes the popup and leaves `due_`
    // empty, and TypeDigit must not run on that.
    if (IsActive() && key.size() == 1 && key[0] >= '0' && key[0] <= '9') TypeDigit(key[0]);
  }
}

// For 42, "4" waits and "42" counts as a tap on its button, while "5" or "43" is refused at once.
void KidLockPopup::TypeDigit(char digit) {
  typed_ += digit;
  const std::string wanted = std::to_string(due_.front());
  if (!wanted.starts_with(typed_)) return Refuse();
  if (typed_ != wanted) return;
  OnButtonNumberCheck(static_cast<int>(std::ranges::find(shown_, due_.front()) - shown_.begin()));
}

}  // namespace tesslo
