/*
 * Registers the component classes of the fruit stall with the engine in one call, from the piles
 * to the till.
 */
#include "engine/core/register_classes.h"
#include "games/countsort/stem_count_sort_manager.h"

namespace tesslo {

void RegisterCountSortClasses() {
  using namespace StemCountSort;
  RegisterClasses<Fruit, PileOfFruits, Drawer, Stall, StallGroup, Cart, CartGroup, Bubble,
                  BubbleCounter, FruitSpriteSetter, FruitOnPos, PosMachine, StemCountSortManager>();
}

}  // namespace tesslo
