/*
 * Checks how BookPageRaycaster maps a screen point on the picture named by proxyArea to a point of
 * the page canvas, and which display it answers for. Each test shows a small scene, places its
 * points through OnBook and compares what FromScreen or TransformPosition returns, or reads
 * DisplayIndex alone.
 */
#include <gmock/gmock.h>

#include "books/book_page_turn_region.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

/// The page canvas is drawn elsewhere; a 400 by 200 picture in the middle of the screen shows it.
constexpr const char* kPage = R"(
  - name: Shown
    Canvas: {}
    children:
      - {name: Book, size: [400, 200], Image: {}}
  - name: Page
    Canvas: {}
    BookPageRaycaster: {proxyArea: Book})";

class PageRaycast : public EngineTest {
 protected:
  // The display list is static state of Screen, so it is emptied here or it would outlive the test
  // that set it.
  ~PageRaycast() override { Screen::SetDisplays({}); }

  static BookPageRaycaster& Raycaster() { return Named("Page").Require<BookPageRaycaster>(); }
  /// A point on the picture, from its middle, on the main display.
  static Vec2 OnBook(Vec2 point) { return Screen::Size() / 2.0f + point; }
};

TEST_F(PageRaycast, APointOnThePictureLandsWhereThePageShowsIt) {
  ShowScene(kPage);
  BookPageRaycaster& page = Raycaster();
  EXPECT_EQ(page.DisplayIndex(), 0);
  // The picture spans -200 to 200 and -100 to 100, so this point lies at 300/400 and 150/200 of
  // it: 0.75 * 1280 = 960 and 0.75 * 720 = 540.
  EXPECT_EQ(page.FromScreen(OnBook({100, 50})), Vec2(960, 540)) << "three quarters of 1280x720";
  EXPECT_EQ(page.FromScreen(OnBook({-200, -100})), Vec2(0, 0));
  EXPECT_EQ(page.FromScreen(OnBook({201, 0})), std::nullopt) << "off the picture";
  EXPECT_EQ(page.LastPointerPosition(), Vec2(0, 0)) << "a miss keeps the last point";
}

TEST_F(PageRaycast, APageOnASecondDisplayTakesItsSizeAndOnlyItsPoints) {
  // The second display lies right of the main one.
  Screen::SetDisplays({{.systemWidth = 1280, .systemHeight = 720},
                       {.origin = {1280, 0}, .systemWidth = 800, .systemHeight = 600}});
  ShowScene(kPage);
  Named("Page").Require<Canvas>().targetDisplay = 1;
  BookPageRaycaster& page = Raycaster();
  EXPECT_EQ(page.DisplayIndex(), 1);
  // The same three quarters are now taken of 800 by 600, and the point must first be moved by the
  // second display's origin to count at all.
  EXPECT_EQ(page.FromScreen(OnBook({100, 50}) + Vec2(1280, 0)), Vec2(600, 450));
  EXPECT_EQ(page.FromScreen(OnBook({100, 50})), std::nullopt) << "a point on the main display";
  // TransformPosition is given the display index instead of finding it, so one main-screen point
  // scales to whichever display is asked for.
  EXPECT_EQ(page.TransformPosition(OnBook({100, 50}), 1), Vec2(600, 450));
  EXPECT_EQ(page.TransformPosition(OnBook({100, 50}), 0), Vec2(960, 540));
  EXPECT_EQ(page.TransformPosition(OnBook({100, 50}), 2), Vec2(960, 540))
      << "a display that is not there is the screen";
}

TEST_F(PageRaycast, ACameraPageTakesTheDisplayOfItsCamera) {
  ShowScene(R"(
    - {name: Eye, Camera: {targetDisplay: 2, isMain: false}}
    - name: Page
      Canvas: {mode: Camera, camera: Eye, targetDisplay: 1}
      BookPageRaycaster: {})");
  EXPECT_EQ(Raycaster().DisplayIndex(), 2);
  // The mode changes after the scene is shown, so the index has to follow the canvas as it now
  // stands: from the camera's 2 to the canvas's own 1.
  Named("Page").Require<Canvas>().mode = Canvas::Mode::Overlay;
  EXPECT_EQ(Raycaster().DisplayIndex(), 1) << "the overlay has no event camera";
}

}  // namespace
}  // namespace tesslo
