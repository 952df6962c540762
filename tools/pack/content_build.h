/// The whole content build, as docs/content.md describes it. The classes that files name must have
/// been registered.
#pragma once

#include <optional>
#include <string>

namespace tesslo {

struct ContentOptions {
  /// The folder with assets/, curriculum/ and node_modules/.
  std::string source;
  std::string output;
  std::string cache;
};

struct ContentSummary {
  size_t assets = 0;
  size_t bundles = 0;
  /// How many results were not in the cache.
  int conversions = 0;
};

/// None when neither the sources, the output nor this program have changed since the last build.
/// A mistake in the sources throws, with its file and line, before any output is touched.
std::optional<ContentSummary> BuildContent(const ContentOptions& options);

}  // namespace tesslo
