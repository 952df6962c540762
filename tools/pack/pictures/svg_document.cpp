/*
 * Parses an SVG, then points each `<use>` at an id within the same tree, importing what lies
 * elsewhere as a symbol. An import builds another SvgDocument, which resolves its own uses first,
 * so nested files arrive complete and the chain of importers reveals cycles. Imported ids get a
 * prefix made from the import's name, which keeps them apart from the ids already there. The id
 * map has to follow each change to the tree, since resolving and printing both look up their
 * targets in it.
 */
#include "tools/pack/pictures/svg_document.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/core/strings.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "tools/pack/scenes/source_node.h"

namespace tesslo {
namespace {

// Left without its closing bracket, so that PrintSymbol can add a viewBox.
constexpr char kOpening[] = R"(<svg xmlns="http://www.w3.org/2000/svg")";
constexpr size_t kPrefixDigits = 8;

// Visits a node before its children, and skips text and comments.
template <class Visit>
void ForEachElement(pugi::xml_node node, const Visit& visit) {
  if (node.type() != pugi::node_element) return;
  visit(node);
  for (const pugi::xml_node child : node) ForEachElement(child, visit);
}

bool IsNamed(pugi::xml_node node, std::string_view name) { return node.name() == name; }

// Removing first avoids a duplicate when the attribute exists, and does nothing when it does not.
void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  node.remove_attribute(name);
  node.append_attribute(name).set_value(value.c_str());
}

// Ids and the references to them have to change together. With prefix "p-", id "a" becomes "p-a",
// "#a" becomes "#p-a" and "url(#a)" becomes "url(#p-a)". An href that does not start with "#"
// keeps its value.
void PrefixIds(pugi::xml_node root, const std::string& prefix) {
  ForEachElement(root, [&](pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      const std::string_view value = attribute.value();
      if (name == "id") {
        attribute.set_value((prefix + attribute.value()).c_str());
      } else if (name == "href" && value.starts_with('#')) {
        attribute.set_value(fmt::format("#{}{}", prefix, value.substr(1)).c_str());
      } else if (Contains(value, "url(#")) {
        attribute.set_value(ReplaceAll(value, "url(#", "url(#" + prefix).c_str());
      }
    }
  });
}

/// The ids that the attributes of `node` itself refer to.
std::vector<std::string> ReferencesOf(pugi::xml_node node) {
  std::vector<std::string> ids;
  for (const pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view value = attribute.value();
    if (attribute.name() == std::string_view("href") && value.starts_with('#')) {
      ids.emplace_back(value.substr(1));
    }
    // One value can hold several references: "url(#a) url(#b)" gives a and b. Moving `at` past the
    // "#" makes the next search go on from there.
    for (size_t at = value.find("url(#"); at != value.npos; at = value.find("url(#", at)) {
      at = value.find('#', at) + 1;
      ids.emplace_back(value.substr(at, value.find(')', at) - at));
    }
  }
  return ids;
}

std::string PrintNode(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

}  // namespace

SvgDocument::SvgDocument(std::string file, std::string text, const PictureSet& set,
                         const SvgDocument* importer)
    : file_(std::move(file)), text_(std::move(text)), set_(set), importer_(importer) {
  const pugi::xml_parse_result result = xml_.load_buffer(text_.data(), text_.size());
  if (!result) throw SourceError(file_, LineAt(result.offset), result.description());
  if (!IsNamed(Root(), "svg")) Fail(Root(), "expected an svg element");
  SetAttribute(Root(), "xmlns", "http://www.w3.org/2000/svg");

  // Gathered first and resolved after the walk, because resolving appends to the tree. Uses that
  // come in with an import are already resolved by their own document.
  std::vector<pugi::xml_node> uses;
  ForEachElement(Root(), [&](pugi::xml_node node) {
    // Done before any href is read, so the rest of the code needs to know one spelling only.
    node.attribute("xlink:href").set_name("href");
    if (IsNamed(node, "use")) uses.push_back(node);
    // When an id occurs twice, the first element in document order keeps it.
    if (node.attribute("id")) ids_.emplace(node.attribute("id").value(), node);
  });
  for (const pugi::xml_node use : uses) Resolve(use);
}

std::optional<std::string> SvgDocument::Fetch(const std::string& name, const std::string& file,
                                              const PictureSet& set) {
  if (name.starts_with(kPictureSetScheme)) return set.Svg(name.substr(kPictureSetScheme.size()));
  return Files::IsFile(file) ? Files::Read(file) : std::nullopt;
}

pugi::xml_node SvgDocument::FindId(const std::string& id) const {
  const auto found = ids_.find(id);
  return found == ids_.end() ? pugi::xml_node() : found->second;
}

int SvgDocument::LineAt(ptrdiff_t offset) const {
  const auto end = text_.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text_));
  return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

void SvgDocument::Fail(pugi::xml_node node, const std::string& message) const {
  throw SourceError(file_, LineOf(node), message);
}

// "#a" stays in this document, "b.svg#a" becomes the import's prefix plus "a", and "b.svg" alone
// becomes the bare prefix, which is the id of the imported root.
void SvgDocument::Resolve(pugi::xml_node use) {
  const std::string href = use.attribute("href").value();
  const size_t hash = href.find('#');
  std::string id = hash == href.npos ? "" : href.substr(hash + 1);
  if (hash != 0) id = Import(href.substr(0, hash), use) + id;
  if (!FindId(id)) Fail(use, "missing picture " + href);
  SetAttribute(use, "href", '#' + id);
}

std::string SvgDocument::Import(const std::string& name, pugi::xml_node use) {
  // Named after what is imported, so that adding an import leaves the other pictures as they were.
  const std::string prefix = fmt::format("i{}-", ToHex(Md5(name)).substr(0, kPrefixDigits));
  // The imported root carries the prefix as its id, so finding it means that this name was
  // imported before and can be shared.
  if (FindId(prefix)) return prefix;

  // Relative to the folder of this file. Normalizing lets the comparison below recognise a file
  // that is reached by another spelling of its path.
  const std::string file = (std::filesystem::path(file_).parent_path() / name).lexically_normal();
  // Only the chain of importers is checked, so two separate branches may import the same file.
  for (const SvgDocument* outer = this; outer; outer = outer->importer_) {
    if (outer->file_ == file) Fail(use, name + " uses this file in turn");
  }
  const std::optional<std::string> text = Fetch(name, file, set_);
  if (!text) Fail(use, "missing picture " + name);

  // Lives for this call only, which is enough because its tree is copied.
  const SvgDocument other(file, *text, set_, this);
  pugi::xml_node symbol = Root().append_child("defs").append_copy(other.Root());
  symbol.set_name("symbol");
  // A symbol needs a viewBox to scale with its use. Width 40 and height 20 give "0 0 40 20".
  if (!symbol.attribute("viewBox") && symbol.attribute("width")) {
    SetAttribute(symbol, "viewBox",
                 fmt::format("0 0 {} {}", symbol.attribute("width").as_float(),
                             symbol.attribute("height").as_float()));
  }
  for (const char* attribute : {"width", "height", "xmlns"}) symbol.remove_attribute(attribute);
  // Empty, so that PrefixIds turns it into the prefix alone. It has to be set before that call.
  SetAttribute(symbol, "id", "");
  PrefixIds(symbol, prefix);
  ForEachElement(symbol, [&](pugi::xml_node node) {
    if (node.attribute("id")) ids_.emplace(node.attribute("id").value(), node);
  });
  return prefix;
}

// Leaving out what is not reached keeps large sheets quick, and lets a picture keep its place in
// the cache while its neighbours are edited.
std::string SvgDocument::PrintWithNeeds(pugi::xml_node shown) const {
  // A work list that grows while it is walked, hence the loop by index. `known` admits each target
  // once, so references in a circle come to an end.
  std::vector<pugi::xml_node> reached{shown};
  std::set<pugi::xml_node> known{shown};
  for (size_t i = 0; i < reached.size(); ++i) {
    ForEachElement(reached[i], [&](pugi::xml_node node) {
      for (const std::string& id : ReferencesOf(node)) {
        const pugi::xml_node target = FindId(id);
        if (target && known.insert(target).second) reached.push_back(target);
      }
    });
  }
  std::string text;
  // Style rules apply without being referred to by id, so the walk above would not reach them.
  ForEachElement(Root(), [&](pugi::xml_node node) {
    if (IsNamed(node, "style")) text += PrintNode(node);
  });
  for (const pugi::xml_node node : reached) text += PrintNode(node);
  return text;
}

std::string SvgDocument::Print() const { return PrintNode(Root()); }

// The symbol sits in defs, where it is not drawn, and the use shows it: size 64 by 32 gives
// viewBox "0 0 64 32" and a use of the same size. The symbol must have an id.
std::string SvgDocument::PrintSymbol(pugi::xml_node symbol, Vec2 size) const {
  return fmt::format(R"({0} viewBox="0 0 {1} {2}"><defs>{3}</defs>)"
                     R"(<use href="#{4}" width="{1}" height="{2}"/></svg>)",
                     kOpening, size.x, size.y, PrintWithNeeds(symbol),
                     symbol.attribute("id").value());
}

}  // namespace tesslo
