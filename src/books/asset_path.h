/// What a book's asset link makes of its project path, and which of the book's bundles an asset
/// is loaded from. Book assets lie under the books' resource root, a folder per book.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tesslo {

inline constexpr std::string_view kBooksResourceRoot = "Assets/AssetBundle/Books/Resources/";
/// A picture stored as a compressed texture file; exactly so, in small letters.
inline constexpr std::string_view kBytesExtension = ".bytes";

struct AssetPathDetails {
  /// The file name without its extension.
  std::string name;
  /// With its dot, or empty.
  std::string extension;
  /// For the resources: the path without the root, its folder and the name. None for no path.
  std::optional<std::string> resourcePath;

  bool IsCompressedTexture() const { return extension == kBytesExtension; }
  bool operator==(const AssetPathDetails&) const = default;
};

AssetPathDetails DetailsFromPath(std::string_view path);

/// The registered bundle to load `path` from: the first that holds that very path, else the
/// first whose name the path holds, letters in any case. -1 for none. `names` keeps the
/// registration order; an empty name stands for a bundle that is not loaded.
int ChooseBundle(std::span<const std::string> names, std::string_view path,
                 const std::function<bool(int bundle)>& holdsPath);

}  // namespace tesslo
