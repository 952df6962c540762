/// How the graphics driver spreads its work over threads. It reads this when it makes a context.
#pragma once

namespace tesslo {

/// Lets a Mesa driver take the calls on a thread of its own, and gives its software renderer a few
/// threads to fill pixels with, unless the user has chosen otherwise. A software renderer shades
/// and bins every vertex inside the draw call that hands it over, which then runs beside the rest
/// of the frame instead of inside it. Other drivers ignore the settings. Call it before the first
/// context is made.
void ChooseDriverThreads();

}  // namespace tesslo
