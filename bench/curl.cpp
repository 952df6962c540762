// A storybook page turned by a finger, back and forth: while the finger holds it the fold follows
// every move, and let go, it lands or falls back. The duck's story is fetched from a local service
// first, as a child's first visit would.

#include <fmt/format.h>

#include "bench/local_service.h"
#include "bench/scenario.h"
#include "books/book.h"
#include "books/book_loader.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

constexpr int64_t kDuckContent = 90103;
constexpr int kDuckBook = 1;
constexpr int kLesson = 901;
constexpr int kTopic = 9;
constexpr int kSubject = 22;
/// Frames of one turn: the finger goes down, sweeps over the book, lifts, and the page lands.
constexpr int kTurnFrames = 100;
constexpr int kSweepFrames = 50;

void OpenDuckBook() {
  GlobalStateData::subjectID = kTopic;
  GlobalStateData::subjectGroupID = kSubject;
  GlobalStateData::lessonID = kLesson;
  GlobalStateData::exerciseInfo = {kDuckContent, ExerciseType::book, kDuckBook};
  GlobalStateData::masterdata_version = 1;
  BookLoader::bookName = "Book_Duck";
  BookLoader::lessonId = kLesson;
  BookLoader::subjectMid = kSubject;
  BookLoader::contentId = kDuckBook;
  BookLoader::contentsMid = kDuckContent;
  BookLoader::contentTypeMid = 11;
  BookLoader::mid = kDuckBook;
  BookLoader::version = 1;
  LoadingManager::AddBundleList(std::vector<std::string>{"Book_Duck", "BookPageCommon"});
  LoadingManager::StartLoading(SceneLevel::Exercise_Book);
}

/// A point given from the top left of a 1280 by 720 window.
Vec2 OnScreen(Vec2 fromTopLeft) {
  const Vec2 scale = Screen::Size() / Vec2(Screen::kDesignWidth, Screen::kDesignHeight);
  return Vec2(fromTopLeft.x, Screen::kDesignHeight - fromTopLeft.y) * scale;
}

/// A click in the middle of the object, when it shows.
void TapIfShown(const std::string& name) {
  const Object* object = Scenes::FindObject(name);
  if (!object || !object->IsActiveInTree()) return;
  const std::optional<Rect> rect = ScreenRectOf(*object);
  if (!rect) return;
  InputFeed::MouseMove(rect->Center());
  InputFeed::MouseDown();
  InputFeed::MouseUp();
}

/// Even turns go forward from the right corner, odd ones back from the left.
void MoveFinger(int frame) {
  const int turn = frame / kTurnFrames;
  const int step = frame % kTurnFrames;
  const bool forward = turn % 2 == 0;
  const Vec2 from = forward ? Vec2(1200, 600) : Vec2(80, 600);
  const Vec2 to = forward ? Vec2(200, 430) : Vec2(1080, 430);
  if (step == 0) {
    InputFeed::MouseMove(OnScreen(from));
    InputFeed::MouseDown();
  } else if (step <= kSweepFrames) {
    InputFeed::MouseMove(OnScreen(Lerp(from, to, float(step) / kSweepFrames)));
  } else if (step == kSweepFrames + 1) {
    InputFeed::MouseUp();
  }
}

const Scenario pageCurl("curl", [](Bench& bench) {
  const std::string dataDir = bench.arguments.dataDir;
  const LocalServiceProcess service(dataDir + "-service");
  Output(fmt::format(
      R"(printf 'home\nopen {}\nquit\n' | "{}/tesslo-drive" --data-dir "{}" --service {})",
      kDuckContent, ProgramFolder(), dataDir, service.Url()));
  bench.arguments.service = service.Url();
  bench.Open();
  // Past the intro, whose questions were answered in the first run, to the topics.
  InputFeed::KeyDown("Right");
  InputFeed::KeyUp("Right");
  bench.RunUntil(
      [] {
        if (Scenes::IsLoaded("MainScene")) return !Scenes::IsPending();
        TapIfShown("TapToStart");
        return false;
      },
      "the topics");
  OpenDuckBook();
  bench.RunUntil(
      [] {
        const Book* book = Scenes::Find<Book>();
        return Scenes::IsLoaded("Exercise_Book") && book && book->IsReady();
      },
      "the duck's first page");
  int furthest = 0;
  bench.ReportFrameTimes("A page turned by a drag", [&furthest](int frame) {
    MoveFinger(frame);
    if (const Book* book = Scenes::Find<Book>()) {
      furthest = std::max(furthest, book->CurrentPageIndex());
    }
  });
  if (furthest == 0) throw std::runtime_error("the drags turned no page");
});

}  // namespace
}  // namespace tesslo
