/// An SVG file with everything that its `<use>` elements name, from the picture set or from other
/// files, copied into it.
#pragma once

#include <map>
#include <pugixml.hpp>

#include "engine/core/math.h"
#include "tools/pack/pictures/picture_set.h"

namespace tesslo {

class SvgDocument {
 public:
  /// `importer` is the document that asks for this one. Throws SourceError.
  SvgDocument(std::string file, std::string text, const PictureSet& set,
              const SvgDocument* importer = nullptr);

  /// The picture of the set that `name` asks for, or else the text of `file`; none when missing.
  static std::optional<std::string> Fetch(const std::string& name, const std::string& file,
                                          const PictureSet& set);

  pugi::xml_node Root() const { return xml_.document_element(); }
  pugi::xml_node FindId(const std::string& id) const;
  int LineOf(pugi::xml_node node) const { return LineAt(node.offset_debug()); }
  std::string Print() const;
  /// A document that shows only that symbol, filling its area.
  std::string PrintSymbol(pugi::xml_node symbol, Vec2 size) const;

 private:
  int LineAt(ptrdiff_t offset) const;
  void Resolve(pugi::xml_node use);
  /// Copies a document in, as a symbol, and gives the prefix of its ids.
  std::string Import(const std::string& name, pugi::xml_node use);
  std::string PrintWithNeeds(pugi::xml_node shown) const;
  [[noreturn]] void Fail(pugi::xml_node node, const std::string& message) const;

  std::string file_;
  std::string text_;
  const PictureSet& set_;
  const SvgDocument* importer_;
  pugi::xml_document xml_;
  std::map<std::string, pugi::xml_node> ids_;
};

/// What starts the name of a picture of the set.
inline constexpr std::string_view kPictureSetScheme = "emoji:";

}  // namespace tesslo
