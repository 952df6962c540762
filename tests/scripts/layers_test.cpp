// The check of the layering, run on a small tree of modules of its own.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using Tree = std::map<std::string, std::string>;

/// A tree that keeps every rule: the engine's core under its render, the shell over both, which
/// calls into the learning that stands on it, two games and a tool.
Tree Sound() {
  // Each module declared under USES or CALLS is included by at least one file, because an unused
  // declaration is itself reported. The shell and learning refer to each other, which is allowed
  // only because learning stands under CALLS and is included by sound.cpp, not by a header. The
  // render declaration runs over two lines, so the script has to read past a line break.
  return {
      {"src/engine/core/CMakeLists.txt", "tesslo_module(PkgConfig::sigc)\n"},
      {"src/engine/core/clock.h", "#pragma once\n"},
      {"src/engine/render/CMakeLists.txt", "tesslo_module(PkgConfig::png\n  USES engine/core)\n"},
      {"src/engine/render/sprite.h", "#include \"engine/core/clock.h\"\n"},
      {"src/engine/render/sprite.cpp", "#include \"engine/render/sprite.h\"\n#include <png.h>\n"},
      {"src/shell/CMakeLists.txt", "tesslo_module(USES engine/render CALLS learning)\n"},
      {"src/shell/sound.h", "#include \"engine/render/sprite.h\"\n"},
      {"src/shell/sound.cpp", "#include \"shell/sound.h\"\n#include \"learning/lesson.h\"\n"},
      {"src/learning/CMakeLists.txt", "tesslo_module(USES shell)\n"},
      {"src/learning/lesson.h", "#include \"shell/sound.h\"\n"},
      {"src/games/cake/CMakeLists.txt", "tesslo_module(USES shell)\n"},
      {"src/games/cake/cake.h", "#include \"shell/sound.h\"\n"},
      {"src/games/balloon/CMakeLists.txt", "tesslo_module()\n"},
      {"src/games/balloon/balloon.h", "#pragma once\n"},
      {"tools/drive/CMakeLists.txt", "tesslo_module(USES shell)\n"},
      {"tools/drive/driver.cpp", "#include \"shell/sound.h\"\n"},
  };
}

/// What the check prints for `tree`, and whether it passed.
std::pair<std::string, bool> Check(const Tree& tree) {
  // The folder object has to live until the script has run, as the whole tree is written into it.
  const TempDir folder;
  const std::filesystem::path root = folder / "";
  std::filesystem::create_directories(root / "scripts");
  // The script gets no arguments and has to find the tree from its own place, so it is copied into
  // the tree it is to check. The folder is made first because copy_file does not create it.
  std::filesystem::copy_file(std::filesystem::path(TESSLO_SOURCE_DIR) / "scripts/layers",
                             root / "scripts/layers");
  for (const auto& [path, text] : tree) {
    std::filesystem::create_directories((root / path).parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the script starts.
    std::ofstream(root / path) << text;
  }
  // The single quotes keep a path with spaces in one piece. The pipe carries standard output only,
  // so 2>&1 adds the error output to it.
  FILE* run = popen(("'" + (root / "scripts/layers").string() + "' 2>&1").c_str(), "r");
  std::string printed;
  // An int, because EOF has to stay different from every byte that can be read.
  for (int c = 0; (c = std::fgetc(run)) != EOF;) printed += char(c);
  // pclose waits for the script to end, and its status is 0 only if the script exited with 0.
  const int status = pclose(run);
  return {printed, status == 0};
}

// A pass is silent: any output fails this test even if the exit status is 0.
TEST(Layers, ASoundTreePasses) { EXPECT_EQ(Check(Sound()), std::make_pair(std::string(), true)); }

TEST(Layers, EachBreakIsNamedWithItsFileItsIncludeAndTheDeclarationAtFault) {
  struct Break {
    const char* what;
    // Files by path, laid over the sound tree. The text in printed leaves out the final line
    // break.
    Tree changes;
    std::string printed;
  };
  // Each case breaks one rule and brings what it takes to avoid a second report. The circle, for
  // example, also changes clock.h so that the new USES is not unused. The number after a file name
  // is the line of the include, which is 2 for cake.h. The hint at CALLS appears for the engine's
  // core because render stands on it, and is missing for the cake game, on which core does not
  // stand.
  const std::vector<Break> breaks = {
      {"an include that the source's module does not declare",
       {{"src/engine/core/clock.cpp", "#include \"engine/render/sprite.h\"\n"}},
       "src/engine/core/clock.cpp:1: includes engine/render/sprite.h, but "
       "src/engine/core/CMakeLists.txt lacks USES engine/render (or CALLS, if engine/render "
       "stands on it)"},
      {"a header that includes what its module only calls",
       {{"src/shell/popup.h", "#include \"learning/lesson.h\"\n"}},
       "src/shell/popup.h:1: includes learning/lesson.h, a module that src/shell/CMakeLists.txt "
       "CALLS: a header may include only its USES"},
      {"a header that includes what its module does not declare",
       {{"src/games/cake/cake.h",
         "#include \"shell/sound.h\"\n#include \"engine/core/clock.h\"\n"}},
       "src/games/cake/cake.h:2: includes engine/core/clock.h, but "
       "src/games/cake/CMakeLists.txt lacks USES engine/core"},
      {"uses that go the wrong way",
       {{"src/shell/CMakeLists.txt", "tesslo_module(USES engine/render learning)\n"}},
       "src/shell/CMakeLists.txt: USES learning, which stands on shell/: a source file's call "
       "is CALLS"},
      {"uses that go round",
       {{"src/engine/core/CMakeLists.txt", "tesslo_module(USES engine/render)\n"},
        {"src/engine/core/clock.h", "#include \"engine/render/sprite.h\"\n"}},
       "src/engine/render/CMakeLists.txt: USES go round in a circle: engine/core -> "
       "engine/render -> engine/core"},
      {"calls within the engine",
       {{"src/engine/core/CMakeLists.txt", "tesslo_module(CALLS engine/render)\n"},
        {"src/engine/core/clock.cpp", "#include \"engine/render/sprite.h\"\n"}},
       "src/engine/core/CMakeLists.txt: CALLS engine/render, but the engine's folders are "
       "layered strictly and have none"},
      {"a declaration of no module",
       {{"src/engine/render/CMakeLists.txt", "tesslo_module(USES engine/core engine/text)\n"}},
       "src/engine/render/CMakeLists.txt: USES engine/text, which is no module"},
      {"a declaration that nothing uses",
       {{"tools/drive/CMakeLists.txt", "tesslo_module(USES shell engine/core)\n"}},
       "tools/drive/CMakeLists.txt: USES engine/core, which none of its files includes"},
      {"a game that includes another",
       {{"src/games/cake/cake.cpp", "#include \"games/balloon/balloon.h\"\n"}},
       "src/games/cake/cake.cpp:1: includes games/balloon/balloon.h: a game includes another"},
      {"the app that includes a tool",
       {{"src/shell/popup.cpp", "#include \"tools/drive/driver.h\"\n"},
        {"tools/drive/driver.h", "#pragma once\n"}},
       "src/shell/popup.cpp:1: includes tools/drive/driver.h: the app holds no tool"},
  };
  for (const Break& fault : breaks) {
    SCOPED_TRACE(fault.what);
    // Starting from a fresh sound tree keeps one break from showing up in the next case.
    Tree tree = Sound();
    // Assigning replaces a file that the tree has and adds one that it lacks; insert would leave
    // the old text in place.
    for (const auto& [path, text] : fault.changes) tree[path] = text;
    // The whole output is compared, so an additional report fails the case as much as a missing
    // one.
    EXPECT_EQ(Check(tree), std::make_pair(fault.printed + "\n", false));
  }
}

}  // namespace
}  // namespace tesslo
