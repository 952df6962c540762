/// How a grid value is drawn: which board piece stands for it and when its overlay shows. Every
/// cell of value 0 or more gets a piece; the overlay is an optional template of the value's own.
#pragma once

#include <string>

namespace tesslo {

enum class CodingGame { Block, Drag };

/// The block game draws items, hurdles and the marked roads with the plain tile and road pieces;
/// the drag game draws every value with its own.
int PieceNumber(int value, CodingGame game);
/// "Prefabs/TileMap{0}" with the piece number.
std::string PiecePath(int piece);
/// START and END share "EffectItem"; every other value has "Coding_item_{0}".
std::string OverlayPath(int value);

/// START, END and the marked blocks (16, 18, 20) keep their overlay hidden until the play shows
/// it; everything else shows it from the start.
bool OverlayShownAtCreation(int tileType);
/// Whether the stage's start and a reset after a run show the overlay; an overlay of these values
/// also starts with its animator off, so that it moves only once the stage starts.
bool OverlayBelongsToPlay(int tileType);
/// The marked values (16 to 20) play their sound when the stage first shows them.
bool OverlaySoundsWhenShown(int tileType);

}  // namespace tesslo
