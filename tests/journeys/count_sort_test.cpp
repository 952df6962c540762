#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "games/countsort/stem_count_sort_manager.h"
#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "shell/sound_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using namespace StemCountSort;
using testing::HasSubstr;

struct StallExercise {
  int lesson;
  int64_t content;
  int exercise;
  const char* intro;
};
constexpr StallExercise kThreeCarts{803, 80303, 1,
                                    "The carts are hungry for fruit! Tap the fruit on the sign to "
                                    "fill each cart."};
constexpr StallExercise kTwoCarts{
    902, 90202, 2, "Two carts are coming to market. Count the right fruit into each one!"};

/// Fills the market's carts by tapping the fruit piles where they are seen.
class CountSortGame : public AppTest {
 protected:
  void OpenStall(const StallExercise& stall, int exercise = 0) {
    OpenThroughLoading(*app, {.lesson = stall.lesson,
                              .exercise = {stall.content, ExerciseType::tesslo2_stem_countandsort,
                                           exercise ? exercise : stall.exercise},
                              .scene = SceneLevel::Exercise_CountAndSort,
                              .bundles = {"CountAndSort_Scenes"}});
  }

  static StemCountSortManager& Manager() { return *Scenes::Find<StemCountSortManager>(); }
  static CartGroup& Carts() { return *Scenes::Find<CartGroup>(); }
  /// The cart at the stall, as its sign shows it.
  static Cart* CurrentCart() {
    const CartGroup& group = Carts();
    const int index = group.CurrentIndex();
    return index < std::ssize(group.Carts()) ? group.Carts()[index].Get() : nullptr;
  }
  static std::string SignNumber(const Cart& cart) {
    return cart.Owner().FindChild("Look/Sign/Number/Count")->Get<Text>()->text;
  }
  static std::string SignPicture(const Cart& cart) {
    return cart.Owner().FindChild("Look/Sign/SignFruit")->Get<SpriteRenderer>()->sprite->name;
  }
  /// The slots with the cart's fruit in the shown bubble of as many slots as the cart wants;
  /// none while that bubble is hidden.
  static int FilledSlots(const Cart& cart) {
    Object& bubble =
        *Scenes::FindObject(fmt::format("Bubble{}", cart.FruitNumberToPut()), Search::All);
    if (!bubble.IsActiveInTree()) return 0;
    int filled = 0;
    for (const Image* slot : bubble.AllBelow<Image>()) {
      filled += slot->sprite && slot->sprite->name == SignPicture(cart);
    }
    return filled;
  }
  /// Where a world point is seen, in window pixels from the top left.
  static Vec2 Seen(Vec3 world) {
    const Vec3 screen = Camera::Main()->WorldToScreen(world);
    return {screen.x, 720 - screen.y};
  }
  static std::vector<PileOfFruits*> Tappable(std::optional<FruitType> kind, bool isKind = true) {
    std::vector<PileOfFruits*> piles;
    for (PileOfFruits* pile : Scenes::FindAll<PileOfFruits>()) {
      if (!pile->TakesTaps() || pile->GetFruitCount() == 0) continue;
      if (kind && (pile->Type() == *kind) != isKind) continue;
      piles.push_back(pile);
    }
    return piles;
  }
  static bool Ready() {
    const Cart* cart = CurrentCart();
    return cart && !PileOfFruits::isPutting && !Tappable(cart->Type()).empty();
  }
  /// Taps the top fruit of a pile of that kind, or of another kind.
  void TapPile(FruitType kind, bool isKind = true) {
    ASSERT_TRUE(app->StepUntil(Ready, 20));
    PileOfFruits& pile = *Tappable(kind, isKind).front();
    app->Tap(Seen(pile.Fruits().front()->Owner().WorldPosition()));
  }
  /// One right fruit after another until the cart drives on; returns its sign's number.
  int FillCurrentCart(const std::string& shot = "") {
    EXPECT_TRUE(app->StepUntil(Ready, 20));
    Cart& cart = *CurrentCart();
    const int wanted = std::stoi(SignNumber(cart));
    EXPECT_EQ(wanted, cart.FruitNumberToPut());
    for (int put = 0; put < wanted; ++put) {
      TapPile(cart.Type());
      if (put == 1 && !shot.empty()) {
        // The fruit in the air, and then the bubble that counts it.
        app->Step(0.4);
        Shot(shot + "_throw");
        app->Step(0.8);
        Shot(shot);
        // The bubble of as many slots as the cart wants has two of them filled.
        EXPECT_EQ(FilledSlots(cart), 2);
      }
      app->StepUntil([&] { return cart.CurrentPutFruitNumber() == put + 1; }, 5);
      EXPECT_EQ(cart.CurrentPutFruitNumber(), put + 1);
    }
    // A full cart drives on, and no pile takes a tap until the next one stands at its stall.
    const int index = Carts().CurrentIndex();
    EXPECT_TRUE(app->StepUntil([&] { return Carts().CurrentIndex() != index; }, 5));
    EXPECT_TRUE(Tappable(std::nullopt).empty());
    return wanted;
  }
  /// How many fruits the carts want together; the game draws each cart's count as it starts.
  static int WantedInAll() {
    int wanted = 0;
    for (const auto& cart : Carts().Carts()) wanted += cart->FruitNumberToPut();
    return wanted;
  }
  /// The kinds of the current stall's piles as the records list them: left crate's first,
  /// right crate's second, the left crate's others, then the right crate's others.
  static std::string StallKinds() {
    const CartGroup& group = Carts();
    const Stall* stall = Scenes::FindAll<Stall>()[3 - group.Carts().size() + group.CurrentIndex()];
    std::vector<std::vector<std::string>> crates;
    for (const auto& drawer : stall->Drawers()) {
      std::vector<Object*> places;
      crates.emplace_back();
      for (const char* place : {"Place1", "Place2", "Place3"}) {
        const auto* pile = drawer->Owner().FindChild(place)->Child(0).Get<PileOfFruits>();
        crates.back().push_back(fmt::format(R"("{}")", FruitName(pile->Type())));
      }
    }
    const auto& left = crates[0];
    const auto& right = crates[1];
    return fmt::format("[{},{},{},{},{},{}]", left[0], right[1], left[1], left[2], right[0],
                       right[2]);
  }
  static bool OutroIsUp() { return ExerciseOutroIsUp(); }
  static std::string Answer(const std::string& stall, const Cart& cart, FruitType tapped,
                            bool isCorrect) {
    return fmt::format(
        R"({{"randomInfo":{},"questionInfo":{{"name":"{}","count":{}}},"answer":"{}",)"
        R"("isCorrect":{}}})",
        stall, FruitName(cart.Type()), cart.FruitNumberToPut(), FruitName(tapped), isCorrect);
  }
};

TEST_F(CountSortGame, ThreeCartsAreFilledWithAWrongTapOnTheWayAndTheTillCountsEveryFruit) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenStall(kThreeCarts);
  app->WaitText(kThreeCarts.intro);
  Shot("stall_intro");
  // A child new to the game sees the hand tap a pile of the first cart's kind.
  ASSERT_TRUE(app->StepUntil([] { return CurrentCart() != nullptr; }, 30));
  const auto handShown = [] {
    const Object* hand = Scenes::FindObject("Hand");
    const auto* image = hand ? hand->FindBelow<Image>() : nullptr;
    return image && image->IsEnabled() && image->color.a > 0.5f;
  };
  ASSERT_TRUE(app->StepUntil(handShown, 20));
  Shot("stall_tutorial");
  ASSERT_TRUE(app->StepUntil(Ready, 10));

  std::vector<std::string> expected;
  Cart& first = *CurrentCart();
  EXPECT_EQ(SignPicture(first), FruitName(first.Type()) == "APPLE"   ? "apple"
                                : FruitName(first.Type()) == "LEMON" ? "lemon"
                                                                     : "orange");
  // A wrong fruit shakes its pile, says no, and leaves the cart as it was.
  const FruitType wrong = Tappable(first.Type(), false).front()->Type();
  const int wrongPileFruits = Tappable(first.Type(), false).front()->GetFruitCount();
  TapPile(first.Type(), false);
  app->Step(0.5);
  EXPECT_EQ(first.CurrentPutFruitNumber(), 0);
  EXPECT_EQ(Tappable(wrong).front()->GetFruitCount(), wrongPileFruits);
  app->Step(2.5);
  EXPECT_TRUE(SoundManager::IsPlaying(2)) << "the market's tune, once the hand has shown";
  expected.push_back(Answer(StallKinds(), first, wrong, false));

  int total = 0;
  for (int cart = 0; cart < 3; ++cart) {
    SCOPED_TRACE(cart);
    ASSERT_TRUE(app->StepUntil(Ready, 20));
    const std::string kinds = StallKinds();
    const Cart& filling = *CurrentCart();
    const int wanted = FillCurrentCart(cart == 1 ? "stall_mid" : "");
    for (int put = 0; put < wanted; ++put) {
      expected.push_back(Answer(kinds, filling, filling.Type(), true));
    }
    total += wanted;
  }
  EXPECT_EQ(total, 9);
  // The camera goes to the till, where the belt carries every fruit past the scanner.
  ASSERT_TRUE(
      app->StepUntil([] { return Scenes::Find<PosMachine>()->ScannedFruitCount() == 4; }, 30));
  Shot("stall_till");
  // The full carts wait beside the till in their order, evenly spaced.
  const auto& carts = Carts().Carts();
  for (size_t i = 1; i < carts.size(); ++i) {
    EXPECT_FLOAT_EQ(carts[i]->Owner().WorldPosition().x - carts[i - 1]->Owner().WorldPosition().x,
                    14);
  }
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 40));
  app->Step(0.6);
  Shot("stall_outro");
  EXPECT_TRUE(app->Shows("Every cart is full, and every fruit is counted!") ||
              app->Shows("What a busy market! You counted them all."));
  EXPECT_EQ(Scenes::FindObject("Till")->FindChild("Screen/Display/Count")->Get<Text>()->text, "9");
  app->Tap("Done");
  app->WaitScene("MainScene");
  EXPECT_TRUE(AppManager::instance->dataController->DataInfo()
                  .GetDataInfo(kThreeCarts.lesson)
                  ->IsClearExercise(kThreeCarts.content));

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  ExpectAnswerOrders(events, "Exercise_CountAndSort");
  EXPECT_EQ(Specifics(events, "action_response"), expected);
  ASSERT_FALSE(events.empty());
  const auto firstAnswer = std::ranges::find(events, "action_response", Name);
  ASSERT_NE(firstAnswer, events.end());
  EXPECT_EQ(Scrub(*firstAnswer),
            R"({"msgType":5501,"sessionId":"","contentsMid":80303,"subjectMid":8,"lessonId":803,)"
            R"("contentTypeMid":57,"contentId":1,"specificField":)" +
                Json(expected[0]).dump() +
                R"(,"version":1,"appID":"Tesslo2_Stem","eventName":"action_response"})");
  // The till says one to nine, in order, after the bubbles' counts.
  std::vector<std::string> heard = Specifics(events, "audio_played");
  std::vector<std::string> tillWords(heard.end() - 9, heard.end());
  for (int number = 1; number <= 9; ++number) {
    EXPECT_EQ(tillWords[number - 1], fmt::format(R"({{"playedText":"number_{}"}})", number));
  }
  // The game keeps no result of its own: the frame's close is the last word.
  EXPECT_TRUE(LearningEvents::Results(events).empty());
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5501,"sessionId":"","contentsMid":80303,"subjectMid":8,"lessonId":803,)"
            R"("contentTypeMid":57,"contentId":1,"specificField":"{\"closeButton\":\"done\"}",)"
            R"("version":1,"appID":"Tesslo2_Stem","eventName":"unit_close"})");
}

TEST_F(CountSortGame, TwoCartsOnceClearedComeWithoutTheHandAndTheTillCountsToTheirSum) {
  const auto playThrough = [&](const std::string& shot) {
    OpenStall(kTwoCarts);
    app->WaitText(kTwoCarts.intro);
    ASSERT_TRUE(app->StepUntil(Ready, 20));
    const int wanted = WantedInAll();
    int total = 0;
    for (int cart = 0; cart < 2; ++cart) total += FillCurrentCart(cart == 0 ? shot : "");
    EXPECT_EQ(total, wanted);
    EXPECT_TRUE(app->StepUntil(OutroIsUp, 60));
    app->Step(0.6);
  };
  InEarlierRun([&] {
    Start();
    app->Home();
    playThrough("");
    app->Tap("Done");
    app->WaitScene("MainScene");
  });
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  bool handShown = false;
  OpenStall(kTwoCarts);
  app->WaitText(kTwoCarts.intro);
  ASSERT_TRUE(app->StepUntil(
      [&] {
        const Object* hand = Scenes::FindObject("Hand");
        const auto* image = hand ? hand->FindBelow<Image>() : nullptr;
        handShown = handShown || (image && image->IsEnabled() && image->color.a > 0.1f);
        return Ready();
      },
      30));
  EXPECT_FALSE(handShown) << "a cleared exercise needs no hand";
  // Left alone for five seconds, the stall points at a pile of the kind that the cart wants.
  const Object& hint = *Scenes::FindObject("Hint");
  const auto hintShows = [&] { return hint.Get<Animator>()->CurrentState().name == "show"; };
  EXPECT_FALSE(app->StepUntil(hintShows, 4.8));
  ASSERT_TRUE(app->StepUntil(hintShows, 0.5));
  app->Step(0.4);
  Shot("stall_hint");
  bool overWanted = false;
  for (const PileOfFruits* pile : Tappable(CurrentCart()->Type())) {
    overWanted |= glm::distance(pile->CenterPosition(), hint.WorldPosition()) < 0.01f;
  }
  EXPECT_TRUE(overWanted);
  EXPECT_EQ(Carts().Carts().size(), 2u);
  // Two carts of two kinds; the counter counts two carts.
  EXPECT_NE(Carts().Carts()[0]->Type(), Carts().Carts()[1]->Type());
  EXPECT_EQ(Scenes::FindObject("Hud")->FindChild("CounterPanel/Total")->Get<Text>()->text, "/2");
  // A child who drags a fruit toward the cart hands it over as well.
  const int wanted = WantedInAll();
  Cart& first = *CurrentCart();
  const PileOfFruits& pile = *Tappable(first.Type()).front();
  app->Drag(Seen(pile.Fruits().front()->Owner().WorldPosition()),
            Seen(first.Owner().WorldPosition()), 0.3);
  EXPECT_TRUE(app->StepUntil([&] { return first.CurrentPutFruitNumber() == 1; }, 2));
  int total = 1;
  for (int put = 1; put < first.FruitNumberToPut(); ++put) {
    TapPile(first.Type());
    EXPECT_TRUE(app->StepUntil([&] { return first.CurrentPutFruitNumber() == put + 1; }, 5));
    ++total;
  }
  total += FillCurrentCart("two_carts");
  EXPECT_EQ(total, wanted);
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 60));
  app->Step(0.6);
  Shot("two_carts_outro");
  app->Tap("Restart");
  ASSERT_TRUE(app->StepUntil(Ready, 30));
  EXPECT_FALSE(app->Shows(kTwoCarts.intro)) << "play again starts without the intro";
  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  EXPECT_EQ(Specifics(events, "action_response").size(), static_cast<size_t>(wanted));
  EXPECT_EQ(Specifics(events, "unit_close"),
            std::vector<std::string>{R"({"closeButton":"restart"})"});
}

TEST_F(CountSortGame, BackWorksAtAnyMomentStopsTheTuneAndAThrowCutShortLeavesTheNextPlayWhole) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // During the intro, by the back key.
  OpenStall(kTwoCarts);
  app->Step(1);
  app->Key("Escape");
  app->WaitScene("MainScene");
  // At a stall, with a fruit in the air and a double tap on the button.
  OpenStall(kTwoCarts);
  ASSERT_TRUE(app->StepUntil(Ready, 40));
  app->Step(3);
  ASSERT_TRUE(SoundManager::IsPlaying(2));
  TapPile(CurrentCart()->Type());
  app->Step(0.2);
  ASSERT_TRUE(PileOfFruits::isPutting);
  app->Tap("Back");
  app->Tap("Back");
  app->WaitScene("MainScene");
  app->Step(1);
  EXPECT_FALSE(SoundManager::IsPlaying(2)) << "the market's tune goes with the market";
  // The next play takes its taps as ever.
  OpenStall(kTwoCarts);
  ASSERT_TRUE(app->StepUntil(Ready, 40));
  Cart& cart = *CurrentCart();
  TapPile(cart.Type());
  EXPECT_TRUE(app->StepUntil([&] { return cart.CurrentPutFruitNumber() == 1; }, 2));
  // A tap on the cart shows what is in it, without a word.
  app->Step(2);
  app->Tap(Seen(cart.Owner().WorldPosition()));
  app->Step(0.5);
  EXPECT_EQ(FilledSlots(cart), 1);
  app->Tap("Back");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  EXPECT_EQ(Specifics(events, "unit_close"),
            std::vector<std::string>(3, R"({"closeButton":"back"})"));
  EXPECT_TRUE(LearningEvents::Results(events).empty()) << "the stall keeps no result";
  EXPECT_EQ(std::ranges::count(Specifics(events, "audio_played"), R"({"playedText":"number_1"})"),
            1)
      << "the bubble counts the fruit aloud once, and the look into the cart is silent";
}

TEST_F(CountSortGame, APileTappedAsTheChildGoesBackIsNotRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenStall(kTwoCarts);
  ASSERT_TRUE(app->StepUntil(Ready, 40));
  // A wrong pile, whose answer would be recorded at once, tapped just after the back key.
  const PileOfFruits& pile = *Tappable(CurrentCart()->Type(), false).front();
  const Vec2 fruit = Seen(pile.Fruits().front()->Owner().WorldPosition());
  app->Key("Escape");
  app->Tap(fruit);
  app->WaitScene("MainScene");
  app->Step(1);
  EXPECT_THAT(NamesAfterClose(ReceivedLearningEvents(*app, Service(), earlier)),
              testing::IsEmpty());
}

TEST_F(CountSortGame, WithoutItsRowTheStallIsLeftWithAReasonAndNothingRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenStall(kThreeCarts, 99);
  app->WaitScene("MainScene");
  EXPECT_THAT(app->TakeErrors(),
              testing::Contains(HasSubstr("MasterInfoTesslo2StemCountsort is not loaded.")));
  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  EXPECT_TRUE(Specifics(events, "unit_close").empty());
  EXPECT_TRUE(LearningEvents::Results(events).empty());
}

TEST_F(CountSortGame, AfterAMonkeyEveryCartCanStillBeFilled) {
  Start();
  app->Home();
  OpenStall(kTwoCarts);
  const auto reopen = [&] {
    if (Scenes::IsLoaded("Exercise_CountAndSort")) return;
    app->WaitScene("MainScene");
    OpenStall(kTwoCarts);
  };
  for (int burst = 0; burst < 16; ++burst) {
    reopen();
    app->Monkey(1);
    if (burst == 8) app->PauseAndResume();
  }
  app->Release();
  reopen();
  // Whatever the monkey left, the carts still at the stalls can be filled to the till.
  for (int guard = 0; guard < 4 && !OutroIsUp(); ++guard) {
    if (!app->StepUntil([] { return Ready() || OutroIsUp(); }, 40) || OutroIsUp()) break;
    FillCurrentCart();
  }
  EXPECT_TRUE(app->StepUntil(OutroIsUp, 60));
}

}  // namespace
}  // namespace tesslo
