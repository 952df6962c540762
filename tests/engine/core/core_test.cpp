/*
 * Checks the core helpers: event dispatch, the parallel loop, UTF-16 string cuts, and rotation and
 * matrix maths. The tests share no state, so each can run alone. The maths tests compare the
 * engine's results with plain glm products or known directions, within small tolerances.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include <atomic>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/parallel.h"
#include "engine/core/strings.h"

namespace tesslo {
namespace {

TEST(Event, ListenersMayRemoveReenterAndThrowWhileItIsRaised) {
  Event<int> event;
  std::string heard;
  // Declared before the first listener, which captures it by reference; the real id is filled in
  // once the second listener has been added.
  ListenerId second{};
  event.Add([&](int depth) {
    heard += 'a';
    event.Remove(second);
    if (depth == 0) event.Invoke(1);
    // Thrown in the nested raise too, where it must not unwind into the outer call.
    throw std::runtime_error("only this listener ends");
  });
  second = event.Add([&](int) { heard += 'b'; });
  event.Add([&](int depth) { heard += std::to_string(depth); });
  event.Invoke(0);
  // The outer raise writes "a" and removes the second listener. The nested raise writes "a" and
  // "1", then the outer one goes on to its third listener and writes "0". No "b" appears.
  EXPECT_EQ(heard, "aa10");
}

TEST(Event, OutlivesItsOwnDestructionAndForgetsDeadOwners) {
  auto event = std::make_unique<Event<>>();
  auto owner = std::make_unique<Referable>();
  int calls = 0;
  event->Add([&] {
    // Destroys the event in the middle of its own raise, and the owner of the next listener with
    // it. The last listener must still run.
    event.reset();
    owner.reset();
  });
  event->Add(owner.get(), [&] { calls += 10; });
  event->Add([&] { ++calls; });
  event->Invoke();
  // The owned listener would have added 10, so 1 shows that only the unowned one ran.
  EXPECT_EQ(calls, 1);
}

TEST(Parallel, CallsEachPartOnceAndThrowsOnlyOnceAllAreDone) {
  for (const size_t count : {0u, 1u, 3u, 1000u}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> calls(count);
    Parallel::For(count, [&](size_t i) { ++calls[i]; });
    EXPECT_TRUE(std::ranges::all_of(calls, [](const auto& n) { return n == 1; }));
  }
  std::vector<std::atomic<int>> calls(200);
  const auto failing = [&](size_t i) {
    ++calls[i];
    // Parts 7, 57, 107 and 157 throw, yet the caller gets a single exception, and all 200 parts
    // have still run once.
    if (i % 50 == 7) throw std::runtime_error("part " + std::to_string(i));
  };
  EXPECT_THROW(Parallel::For(calls.size(), failing), std::runtime_error);
  EXPECT_TRUE(std::ranges::all_of(calls, [](const auto& n) { return n == 1; }));
  // The team serves the next call as before.
  std::atomic<size_t> sum = 0;
  Parallel::For(100, [&](size_t i) { sum += i; });
  EXPECT_EQ(sum, 4950u);
}

TEST(Strings, CountAndCutInUtf16UnitsWithoutSplittingACharacter) {
  // The emoji lies outside the basic plane and takes two units: 1 + 1 + 2 = 4.
  EXPECT_EQ(Utf16Length("a한😀"), 4u);
  // The third unit would be the first half of the emoji, so the cut falls back to two units.
  EXPECT_EQ(Utf16Prefix("a한😀b", 3), "a한");
  EXPECT_EQ(Utf16Prefix("a한😀b", 4), "a한😀");
  EXPECT_EQ(ToUtf8(ToCodePoints("a\xff")), "a\uFFFD");
}

TEST(Math, EulerAnglesSurviveTheRoundTrip) {
  // At x = -90 the turns about y and z share an axis. The case has z = 0 and expects that same
  // split back.
  for (const Vec3 angles : {Vec3(10, -170, 30), Vec3(0, 0, 135), Vec3(-90, 40, 0)}) {
    EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.05f);
  }
  EXPECT_NEAR((FromEuler({0, 0, 90}) * Vec3(1, 0, 0)).y, 1, 1e-5);
}

TEST(Math, EulerAnglesTurnAboutYThenXThenZ) {
  for (const Vec3 angles : {Vec3(10, -170, 30), Vec3(0, 0, 135), Vec3(-90, 40, 0), Vec3(0, 75, 0),
                            Vec3(33, 0, -12), Vec3(0)}) {
    // The rightmost factor acts on a point first, so about fixed axes the order is z, x, y.
    const Quat expected = glm::angleAxis(Radians(angles.y), Vec3(0, 1, 0)) *
                          glm::angleAxis(Radians(angles.x), Vec3(1, 0, 0)) *
                          glm::angleAxis(Radians(angles.z), Vec3(0, 0, 1));
    const Quat turn = FromEuler(angles);
    for (const Vec3 point : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
      EXPECT_LT(glm::distance(turn * point, expected * point), 1e-5f)
          << angles.x << " " << angles.y << " " << angles.z;
    }
  }
}

TEST(Math, TheShortProductsAreTheProductsOfTwoMatrices) {
  const Mat4 parent = Compose({3, -2, 1}, FromEuler({10, 20, 30}), {2, 0.5f, 1});
  // Its last row is not 0 0 0 1, so it goes only to Product, while AffineProduct gets composed
  // transforms alone.
  const Mat4 perspective = glm::perspective(1.0f, 1.5f, 0.1f, 100.0f);
  for (const Mat4& child : {Compose({0, 0, 0}, kNoRotation, {1, 1, 1}),
                            Compose({-5, 4, 2}, FromEuler({0, 0, 90}), {0.25f, 3, -1})}) {
    const auto expectNear = [](const Mat4& product, const Mat4& expected) {
      for (int column = 0; column < 4; ++column) {
        EXPECT_LT(glm::distance(product[column], expected[column]), 1e-5f) << column;
      }
    };
    expectNear(AffineProduct(parent, child), parent * child);
    expectNear(Product(perspective, child), perspective * child);
    expectNear(Product(child, perspective), child * perspective);
  }
}

TEST(Math, ALookRotationPointsForwardAlongItsDirectionAndKeepsUpUp) {
  for (const Vec3 forward : {Vec3(0, 0, -4), Vec3(1, 0, 0), Vec3(1, 2, -3), Vec3(0, 1, 0)}) {
    const Quat turn = LookRotation(forward);
    EXPECT_LT(glm::distance(turn * Vec3(0, 0, 1), glm::normalize(forward)), 1e-5f);
    // Up can stay exactly up only for a level direction. The vertical one is checked for its
    // forward axis alone.
    if (forward.y == 0) EXPECT_LT(glm::distance(turn * Vec3(0, 1, 0), Vec3(0, 1, 0)), 1e-5f);
  }
  // A zero direction has no heading and gives the identity, written with w first.
  EXPECT_EQ(LookRotation(Vec3(0)), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace tesslo
