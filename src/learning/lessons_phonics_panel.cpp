/*
 * Shows one panel of a set at a time and slides the next one in, by arrow or by swipe. Enabling
 * picks the opening panel from the global lesson id. After that both inputs end in the same two
 * click handlers, which move currentIndex first and then have DisplayPanel and MoveAnimation work
 * from it.
 */
#include "learning/lessons_phonics_panel.h"

#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "shell/global_state_data.h"

namespace tesslo {

int PhonicsGroupOf(int lessonId) {
  if (lessonId >= 42 && lessonId <= 48) return 1;
  if (lessonId >= 49 && lessonId <= 54) return 2;
  if (lessonId >= 55 && lessonId <= 61) return 3;
  return 0;
}

void LessonsPhoincsPanel::OnEnable() {
  currentIndex = PhonicsGroupOf(GlobalStateData::lessonID);
  DisplayPanel(currentIndex);
}

void LessonsPhoincsPanel::DisplayPanel(int index) {
  if (index < 0 || index >= GroupCount()) return;
  for (int i = 0; i < GroupCount(); ++i) {
    if (panelGroups[i]) panelGroups[i]->SetActive(i == index);
  }
  currnetPanel = panelGroups[index];
  // The arrows follow currentIndex, not the argument, so callers set currentIndex before the call.
  if (prevButton) prevButton->SetActive(currentIndex != 0);
  if (nextButton) nextButton->SetActive(currentIndex < GroupCount() - 1);
}

void LessonsPhoincsPanel::MoveAnimation(bool isNext) {
  if (!currnetPanel) return;
  const Vec3 position = currnetPanel->LocalPosition();
  currnetPanel->SetLocalPosition({isNext ? kSlideFrom : -kSlideFrom, position.y, position.z});
  Tweens::MoveLocal(*currnetPanel, Tweens::Axis::X, 0, kSlideSeconds);
}

void LessonsPhoincsPanel::OnClickNextButton() {
  currentIndex += 1;
  if (currentIndex < GroupCount()) {
    DisplayPanel(currentIndex);
    MoveAnimation(true);
  } else {
    // Undoes the step past the end: with four groups, 3 becomes 4 and returns to 3, and nothing
    // slides.
    currentIndex = GroupCount() - 1;
  }
}

void LessonsPhoincsPanel::OnClickPrevButton() {
  currentIndex -= 1;
  if (currentIndex >= 0) {
    DisplayPanel(currentIndex);
    MoveAnimation(false);
  } else {
    currentIndex = 0;
  }
}

void LessonsPhoincsPanel::OnUpdate() {
  if (Input::WasPressed()) {
    beginX = Input::PointerPosition().x;
  } else if (Input::WasReleased()) {
    const float x = Input::PointerPosition().x;
    // Pressed at 300 and released at 280, the pointer went 20 left, over the default 10, so the
    // next group comes.
    if (beginX - x > distance) {
      OnClickNextButton();
    } else if (x - beginX > distance) {
      OnClickPrevButton();
    }
  }
}

}  // namespace tesslo
