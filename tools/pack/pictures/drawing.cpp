/*
 * Turns SVG files and picture lists into Drawing records that hold the SVG text, a size, a
 * resource path and the options for converting it. ReadDrawings takes a whole source file and
 * ReadLinkedDrawing one picture that something refers to; both rely on ReadElement, which lets
 * options on a symbol replace those on the root. Options from attributes and from YAML go through
 * SetOption alike, so both obey the same rules. Mistakes are reported against an origin that is
 * passed along and kept in the drawing.
 */
#include "tools/pack/pictures/drawing.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/core/strings.h"
#include "tools/pack/pictures/svg_document.h"

namespace tesslo {
namespace {

constexpr std::string_view kOptionPrefix = "data-";
constexpr int kMaxSide = 4096;

/// Exactly `count` numbers between blanks or commas; one number fills all places.
std::vector<float> ReadNumbers(const std::string& text, size_t count, const Origin& origin) {
  std::istringstream stream(ReplaceAll(text, ",", " "));
  std::vector<float> numbers;
  for (float number = 0; stream >> number;) numbers.push_back(number);
  if (numbers.size() == 1) numbers.resize(count, numbers[0]);
  // The loop also stops at text that is no number, and then the stream is not at its end. Thus,
  // for two numbers, "1, 2" passes and "3" gives 3 and 3, while "1 x" and an empty text fail.
  if (!stream.eof() || numbers.size() != count) {
    origin.Fail(fmt::format("expected {} numbers, not \"{}\"", count, text));
  }
  return numbers;
}

Vec2 ReadPair(const std::string& text, const Origin& origin) {
  const std::vector<float> numbers = ReadNumbers(text, 2, origin);
  return {numbers[0], numbers[1]};
}

bool ReadSwitch(const std::string& text, const Origin& origin) {
  if (text != "true" && text != "false") origin.Fail("expected true or false, not " + text);
  return text == "true";
}

Drawing::Use ReadUse(const std::string& text, const Origin& origin) {
  if (text == "sprite") return Drawing::Use::Sprite;
  if (text == "texture") return Drawing::Use::Texture;
  if (text == "compressed") return Drawing::Use::Compressed;
  if (text != "bytes") origin.Fail(text + " is none of sprite, texture, bytes, compressed");
  return Drawing::Use::Bytes;
}

void ReadOptions(pugi::xml_node element, Drawing& drawing) {
  for (const pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    // Other attributes are plain SVG and are passed over.
    if (name.starts_with(kOptionPrefix)) {
      drawing.SetOption(name.substr(kOptionPrefix.size()), attribute.value());
    }
  }
}

Vec2 SizeOf(pugi::xml_node element, const Origin& origin) {
  const Vec2 size(element.attribute("width").as_float(), element.attribute("height").as_float());
  // A missing attribute reads as 0, which sends the choice on to the viewBox.
  if (size.x > 0 && size.y > 0) return size;
  if (!element.attribute("viewBox")) origin.Fail("width and height, or viewBox, are missing");
  const std::vector<float> box = ReadNumbers(element.attribute("viewBox").value(), 4, origin);
  // From "0 0 64 32" come 64 and 32; the first two numbers are the corner.
  return {box[2], box[3]};
}

/// The root or one of the symbols. The root's options are every symbol's defaults.
Drawing ReadElement(const SvgDocument& document, pugi::xml_node element, const Origin& origin) {
  Drawing drawing{.origin = origin, .size = SizeOf(element, origin)};
  // The root goes first, so that the element's own values overwrite its defaults. For the root
  // itself the second pass changes nothing.
  ReadOptions(document.Root(), drawing);
  ReadOptions(element, drawing);
  if (element != document.Root()) {
    drawing.svg = document.PrintSymbol(element, drawing.size);
    return drawing;
  }
  // Without a viewBox, a drawing shown at another size would not be scaled to it. It is added
  // before printing, so that the text contains it.
  if (!element.attribute("viewBox")) {
    element.append_attribute("viewBox") =
        fmt::format("0 0 {} {}", drawing.size.x, drawing.size.y).c_str();
  }
  drawing.svg = document.Print();
  return drawing;
}

std::vector<Drawing> ReadSvgFile(const SourceFile& source, const PictureSet& set) {
  const SvgDocument document(source.file, source.Read(), set);
  std::vector<Drawing> drawings;
  const auto add = [&](pugi::xml_node element, std::string path) {
    drawings.push_back(ReadElement(document, element, {&source, document.LineOf(element)}));
    drawings.back().path = std::move(path);
  };
  // A plain drawing is one picture named after the file; otherwise each symbol directly below the
  // root is one, named by its id.
  if (source.kind == SourceKind::Drawing) {
    add(document.Root(), source.Path());
    return drawings;
  }
  for (const pugi::xml_node symbol : document.Root().children("symbol")) {
    add(symbol, source.PathOf(symbol.attribute("id").value()));
  }
  return drawings;
}

/// A list's entries become one text, as in an attribute.
std::string AsAttribute(const SourceNode& node) {
  // The list [4, 8] becomes "4 8", which ReadNumbers can split again.
  if (!node.IsList()) return node.Text();
  std::vector<std::string> entries;
  entries.reserve(node.children.size());
  for (const SourceNode& entry : node.children) entries.push_back(entry.Text());
  return Join(entries, " ");
}

/// `name: picture` or `name: {picture: ..., size: ..., options}`, over the file's own options.
Drawing ReadListedPicture(const SourceFile& source, const SourceNode& entry,
                          const PictureSet& set) {
  const Origin origin{&source, entry.line};
  // A copy, as the entry's options are laid over the file's and must not reach the next entry.
  SourceNode options = source.yaml;
  options.Take("pictures");
  options.line = entry.line;
  // The short form is turned into the long one, so the rest deals with one shape only.
  if (entry.IsScalar()) options.Set(entry.Scalar("picture", entry.text));
  for (const SourceNode& option : entry.children) options.Set(option);

  const std::string name = std::string(kPictureSetScheme) + options.Require("picture").Text();
  Drawing drawing = ReadLinkedDrawing(name, origin, set);
  drawing.path = source.PathOf(entry.key);
  // Replaces the size that the picture brought with it; it may come from the entry or from the top
  // of the file.
  drawing.size = ReadPair(AsAttribute(options.Require("size")), origin);
  // SetOption knows neither name and would refuse both.
  options.Take("picture");
  options.Take("size");
  for (const SourceNode& option : options.children) {
    drawing.SetOption(option.key, AsAttribute(option));
  }
  return drawing;
}

}  // namespace

void Drawing::SetOption(std::string_view name, const std::string& value) {
  // Points into this object, so the table is made anew for each call.
  const std::map<std::string_view, bool*> switches{{"alone", &isAlone},
                                                   {"lossless", &isLossless},
                                                   {"readable", &options.readable},
                                                   {"mipmaps", &options.mipmaps},
                                                   {"repeat", &options.repeat}};
  if (name == "border") {
    const std::vector<float> sides = ReadNumbers(value, 4, origin);
    border = {sides[0], sides[1], sides[2], sides[3]};
  } else if (name == "pivot") {
    pivot = ReadPair(value, origin);
  } else if (name == "scale") {
    scale = ReadNumbers(value, 1, origin)[0];
  } else if (name == "pixels-per-unit") {
    unitsPerWorldUnit = ReadNumbers(value, 1, origin)[0];
  } else if (name == "as") {
    use = ReadUse(value, origin);
  } else if (switches.contains(name)) {
    *switches.at(name) = ReadSwitch(value, origin);
  } else {
    origin.Fail(fmt::format("unknown option {}", name));
  }
}

glm::ivec2 Drawing::Pixels() const {
  const Vec2 pixels = glm::round(size * scale);
  // Written as a negation so that a size that is not a number fails too, since comparisons with it
  // are false. A size of 40 by 30 at scale 1.5 gives 60 by 45 and passes.
  if (!(pixels.x >= 1 && pixels.y >= 1 && pixels.x <= kMaxSide && pixels.y <= kMaxSide)) {
    origin.Fail(fmt::format("{} by {} pixels is not within 1 to {}; change the size or the scale",
                            pixels.x, pixels.y, kMaxSide));
  }
  return pixels;
}

std::vector<Drawing> ReadDrawings(const SourceFile& source, const PictureSet& set) {
  if (source.kind != SourceKind::Pictures) return ReadSvgFile(source, set);
  std::vector<Drawing> drawings;
  for (const SourceNode& entry : source.yaml.Require("pictures").Members()) {
    drawings.push_back(ReadListedPicture(source, entry, set));
  }
  return drawings;
}

Drawing ReadLinkedDrawing(const std::string& href, const Origin& origin, const PictureSet& set) {
  const size_t hash = href.find('#');
  // With no # the position is npos and the whole reference is the name.
  const std::string name = href.substr(0, hash);
  const std::string file = origin.source->Directory() + '/' + name;
  const std::optional<std::string> text = SvgDocument::Fetch(name, file, set);
  if (!text) origin.Fail("missing picture " + href);
  const SvgDocument document(file, *text, set);
  const pugi::xml_node element =
      hash == href.npos ? document.Root() : document.FindId(href.substr(hash + 1));
  if (!element) origin.Fail("missing picture " + href);
  // The origin is the place that refers to the picture, not the picture's own file, so mistakes in
  // its options are reported there.
  return ReadElement(document, element, origin);
}

}  // namespace tesslo
