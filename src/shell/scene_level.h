/// The app's main scenes. A level's scene is the one named exactly as its member.
#pragma once

#include "engine/core/describe.h"

namespace tesslo {

// clang-format off
BOOST_DEFINE_ENUM_CLASS(SceneLevel,
  AppManagerScene, ExerciseTest, IntroScene, MainScene, LessonsScene, LearningScene,
  ProfileSettings, ProfileSync, Settings, Settings_TermsOfService, Settings_Options,
  Settings_KidsInformation, Settings_About, Settings_OpenSource, Settings_OpenSourceInfo,
  Settings_Wifi, Account, Exercise_Song, Exercise_Book, Exercise_Trace, Exercise_Scene,
  Exercise_NumbersReview, Exercise_SortingAnimal, Exercies_Coding_StartEnd, Exercies_Coding,
  Exercise_Addition, Exercise_SortingJar, Exercise_BalloonPop, Exercise_CountAndSort,
  Exercise_StickerQuiz, Exercise_AdditionQuiz, Exercise_AdditionActivity, Exercise_Construction)
// clang-format on

}  // namespace tesslo
