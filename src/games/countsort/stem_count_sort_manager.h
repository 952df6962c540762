/// The fruit stall. Carts drive past the market's stalls one at a time, each wanting a number of
/// one kind of fruit; the child taps the piles of that kind until the cart is full. When every
/// cart is full the camera goes to the till, where all the fruit ride the belt past the scanner,
/// counted aloud, and the frame's outro follows the last one.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_countsort.h"
#include "games/common/cursor.h"
#include "games/common/tesslo_counter.h"
#include "games/countsort/cart.h"
#include "games/countsort/pos_machine.h"
#include "games/countsort/stall.h"
#include "learning/sequence_manager.h"

namespace tesslo::StemCountSort {

class StemCountSortManager : public Component {
 public:
  const std::vector<FruitToPut>& FruitsToPut() const { return fruitsToPut; }

  TESSLO_DESCRIBE(StemCountSortManager, (Component))

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Why the row and the market cannot be played, or none.
  std::optional<std::string> RowProblem() const;
  void ParseInfo(const MasterInfoTesslo2StemCountsort& row);
  Task Play();
  Task ShowIntro(SequenceManager::CharacterIndex narrator);
  Task ShowTutorialHand();
  void OnStateChange(CountState state);

  const MasterInfoTesslo2StemCountsort* info = nullptr;
  Ref<TessloCounter> counter;
  Ref<CartGroup> cartGroup;
  Ref<StallGroup> stallGroup;
  Ref<PosMachine> posMachine;
  Ref<Cursor> cursor;
  bool isCleared = false;
  bool isStarted = false;
  std::vector<FruitToPut> fruitsToPut;
};

}  // namespace tesslo::StemCountSort
