/// The gallery page of the 3D figures that CharacterLoader builds: Lunka with her hairdos, skin and
/// props, and the dinosaur, each steered by the buttons beside them.
#pragma once

#include "shell/widgets/character_loader.h"

namespace tesslo {

class Text;

class FiguresPage : public Component {
 public:
  void PonytailHair() { Rebuild(true); }
  void ShortHair() { Rebuild(false); }
  void Raincoat();
  void EverydayClothes();
  void Balloon();
  void Flag();
  void EmptyHands();
  void Touch();
  void Wave();
  /// Starts talking, or stops.
  void Talk();
  void Cheer();

  Ref<CharacterLoader> lunka;
  Ref<CharacterLoader> dino;
  Ref<Text> status;

  TESSLO_DESCRIBE(FiguresPage, (Component), lunka, dino, status, PonytailHair, ShortHair, Raincoat,
                  EverydayClothes, Balloon, Flag, EmptyHands, Touch, Wave, Talk, Cheer)

 private:
  void Rebuild(bool ponytail);
  class EquipmentManager* Equipment() const;
  void Say(const std::string& text);

  bool isTalking_ = false;
};

}  // namespace tesslo
