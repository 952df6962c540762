/// A child who plays the balloon pop through: the two balloons of the tutorial, then whatever the
/// voice asks for, each tapped where it is seen, up to the outro.
#pragma once

#include "games/balloon/balloon.h"
#include "tools/drive/driver.h"

namespace tesslo {

/// Balloons of that number that take a tap, well inside the picture.
std::vector<TessloExercise::Balloon*> TappableBalloons(int number);
/// The number that the voice asked for last; 0 before the first question.
int AskedNumber();
/// Taps where the balloon is seen, once one with that number can be tapped.
void TapBalloon(Driver& app, int number);

/// From the game's first frame. Fails the test when a balloon never comes.
void PlayBalloonPopWithItsTutorial(Driver& app);

}  // namespace tesslo
