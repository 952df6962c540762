/// The gallery page of the learning rewards: stars that light up and fly off, and a stamp that
/// spins onto a sticker card.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Image;
class LearningStampPopup;
class LearningStarPopup;
class Sprite;
class Text;

class LearningPopupsPage : public Component {
 public:
  void ShowStars(int count);
  /// The next stamp of the list, onto the card.
  void ShowStamp();

  Ref<LearningStarPopup> starPopup;
  Ref<LearningStampPopup> stampPopup;
  Ref<Image> stampTarget;
  std::vector<std::shared_ptr<Sprite>> stamps;
  Ref<Text> status;

  TESSLO_DESCRIBE(LearningPopupsPage, (Component), starPopup, stampPopup, stampTarget, stamps,
                  status, ShowStars, ShowStamp)

 private:
  size_t nextStamp_ = 0;
};

}  // namespace tesslo
