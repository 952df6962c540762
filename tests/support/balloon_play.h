/// A child who plays the balloon pop through: the two balloons of the tutorial, then whatever the
/// voice asks for, each tapped where it is seen, up to the outro.
#pragma once

#include "tools/drive/driver.h"

namespace tesslo {

/// From the game's first frame. Fails the test when a balloon never comes.
void PlayBalloonPopWithItsTutorial(Driver& app);

}  // namespace tesslo
