/*
 * Keeps a list of the raycasters that exist, gathers hits from the active ones and sorts them
 * front first.
 */
#include "engine/input/raycaster.h"

#include "engine/core/log.h"

namespace tesslo {
namespace {

std::vector<Raycaster*> raycasters;

// Compares the ranks field by field: any overlay hit precedes any camera hit, whatever their
// depths.
void SortFrontFirst(std::vector<Hit>& hits) {
  std::ranges::sort(hits, std::greater<>(), &Hit::rank);
}

}  // namespace

Raycaster::Raycaster() { raycasters.push_back(this); }
Raycaster::~Raycaster() { std::erase(raycasters, this); }

std::vector<Raycaster*> Raycaster::AllActive() {
  std::vector<Raycaster*> active;
  std::ranges::copy_if(raycasters, std::back_inserter(active), &Raycaster::IsActive);
  return active;
}

std::vector<Hit> Raycaster::HitsOfAll(Vec2 screenPoint) {
  std::vector<Hit> hits;
  for (Raycaster* raycaster : AllActive()) {
    // If one raycaster throws, the others still get their turn.
    Guarded("a raycaster", [&] { raycaster->Raycast(screenPoint, hits); });
  }
  SortFrontFirst(hits);
  return hits;
}

// Works for an inactive raycaster too, and lets its exceptions through.
std::vector<Hit> Raycaster::HitsAt(Vec2 screenPoint) {
  std::vector<Hit> hits;
  Raycast(screenPoint, hits);
  SortFrontFirst(hits);
  return hits;
}

}  // namespace tesslo
