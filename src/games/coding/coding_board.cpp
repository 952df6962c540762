/*
 * Supplies the steps that the coding games share when they set up. FindCodingRow comes first,
 * since the music and the intro take the row that it has checked. DrawBoard turns grid values into
 * pieces and returns their tiles, which TileAt then searches by cell. MakeRoboModel creates the
 * robot's figure and reports through a callback when it has loaded.
 */
#include "games/coding/coding_board.h"

#include "content/bundles/resources.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "games/coding/coding_sounds.h"
#include "games/common/exercise_game.h"
#include "learning/sequence_manager.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {
namespace {

constexpr char kRowName[] = "MasterInfoTesslo2StemCoding";
/// The line that the coding scenes log for a missing row, which their logs are read for.
constexpr char kMissingRowLabel[] = "MasterInfoTessloCounting id";
/// The model's stage is flat in depth, as the camera films it.
constexpr Vec3 kModelScale(2, 2, 1);
// The music has a source number of its own, passed to PlaySound along with the looping flag.
constexpr int kMusicSource = 1;

}  // namespace

const MasterInfoTesslo2StemCoding* FindCodingRow() {
  Log::Info("exerciseID : {}", GlobalStateData::exerciseInfo.exerciseID);
  const auto* row = FindExerciseRow<MasterInfoTesslo2StemCoding>(kMissingRowLabel);
  if (!row) return nullptr;
  // RepeatTime is the number of stages, so below 1 there would be nothing to play and the row is
  // refused.
  if (row->RepeatTime < 1) {
    Log::Error("{} {} has {} stages", kRowName, row->Tesslo2StemCodingMid, row->RepeatTime);
    return nullptr;
  }
  // Logged without refusing the row: missing sounds do not keep the game from being played.
  if (row->SoundResource.size() < kCodingSoundCount) {
    Log::Error("{} {} has {} of its {} sounds; the others stay silent", kRowName,
               row->Tesslo2StemCodingMid, row->SoundResource.size(), kCodingSoundCount);
  }
  return row;
}

void StartCodingMusic(const MasterInfoTesslo2StemCoding& row) {
  if (row.SoundBg.empty()) {
    Log::Error("###### dataInfo.SoundBG is null #####");
  } else {
    PlaySound(row.SoundBg, true, kMusicSource);
  }
}

// The row is taken by value because the task outlives the call and must not lean on the caller's
// copy.
Task SayCodingIntro(MasterInfoTesslo2StemCoding row) {
  const Completion<> introOver;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, row.IntroSentence,
                               row.CloseSentence, row.IntroSentenceAudio, row.CloseSentenceAudio,
                               introOver);
  co_await introOver;
}

std::optional<std::vector<Ref<TileMapItem>>> DrawBoard(Object& mapArea, const MapLayout& layout,
                                                       const MapGrid& grid, CodingGame game,
                                                       const std::string& soundPath) {
  std::vector<Ref<TileMapItem>> tiles;
  const float scale = layout.perScale;
  // ForEach is not broken off from inside, so after the first failure this flag makes the
  // remaining cells return at once.
  bool drawn = true;
  grid.ForEach([&](GridCell cell, int value) {
    // Negative values are empty cells and get no piece.
    if (value < 0 || !drawn) return;
    const std::string path = PiecePath(PieceNumber(value, game));
    const auto piece = Resources::Load<Template>(path);
    if (!piece) {
      Log::Error("The coding board has no piece {} for the value {}", path, value);
      drawn = false;
      return;
    }
    Object& made = piece->Instantiate(&mapArea);
    made.SetLocalPosition(Vec3(layout.MapPoation(cell), 0));
    made.SetLocalScale(Vec3(scale, scale, 1));
    // A piece without a TileMapItem is still shown, but it is not in the list and TileAt cannot
    // find it.
    if (auto* tile = made.Get<TileMapItem>()) {
      tile->SetMapItem(value, cell.x, cell.y, scale, soundPath);
      tiles.emplace_back(tile);
    }
  });
  // Pieces made before the failure stay under `mapArea`; the caller gets nullopt instead of a
  // partial list.
  if (!drawn) return std::nullopt;
  return tiles;
}

// Compares cell by cell and returns null where no tile was drawn, so callers must check the
// result.
TileMapItem* TileAt(std::span<const Ref<TileMapItem>> tiles, GridCell cell) {
  for (const Ref<TileMapItem>& tile : tiles) {
    if (tile && tile->tileX == cell.x && tile->tileY == cell.y) return tile.Get();
  }
  return nullptr;
}

Object* MakeRoboModel(Object& area, const std::string& color, Vec3 position, const Referable* owner,
                      std::function<void()> onLoad) {
  const auto model = Resources::Load<Template>(RoboModelPath(color));
  if (!model) {
    Log::Error("The coding robot {} has no model", color);
    return nullptr;
  }
  // The listener is added inside Instantiate's callback, so it is in place before Instantiate
  // returns. `onLoad` is moved out there, which is fine for the single loader that is looked up.
  Object& made = model->Instantiate(&area, [&](Object& tree) {
    if (auto* loader = tree.FindBelow<CharacterLoader>(Search::All)) {
      loader->OnLoad.Add(owner, std::move(onLoad));
    }
  });
  made.SetLocalPosition(position);
  made.SetLocalScale(kModelScale);
  return &made;
}

}  // namespace tesslo
