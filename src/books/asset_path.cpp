#include "books/asset_path.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace tesslo {

AssetPathDetails DetailsFromPath(std::string_view path) {
  if (path.empty()) return {};
  // A folder may also end at a backslash, as the resource path below reads it.
  const size_t slash = path.find_last_of("/\\");
  const std::string_view file = slash == path.npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  AssetPathDetails details{std::string(file.substr(0, dot)),
                           dot == file.npos ? "" : std::string(file.substr(dot)), std::nullopt};
  const std::string inRoot = ReplaceAll(path, kBooksResourceRoot, "");
  const size_t folderEnd = inRoot.find_last_of("/\\");
  std::string resource = folderEnd == inRoot.npos ? "" : inRoot.substr(0, folderEnd) + '/';
  resource += details.name;
  std::ranges::replace(resource, '\\', '/');
  details.resourcePath = std::move(resource);
  return details;
}

int ChooseBundle(std::span<const std::string> names, std::string_view path,
                 const std::function<bool(int bundle)>& holdsPath) {
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    if (!names[i].empty() && holdsPath(i)) return i;
  }
  // Assets that a bundle lists under other paths are found by the bundle's name.
  const std::string lowerPath = ToLowerAscii(path);
  for (int i = 0; i < count; ++i) {
    if (!names[i].empty() && lowerPath.find(ToLowerAscii(names[i])) != lowerPath.npos) return i;
  }
  return -1;
}

}  // namespace tesslo
