/*
 * Turns CBOR into JSON and builds assets of registered classes from it. ReadDataAsset creates the
 * object by its type name, then fills its members from the document, while NeedsLinker resolves
 * resource paths among the needs loaded beforehand.
 */
#include "engine/assets/document.h"

#include <nlohmann/json.hpp>

#include "engine/core/classes.h"

namespace tesslo {
namespace {

/// The CBOR reader recurses, so nesting is bounded before it can exhaust the stack.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;

  bool start_object(size_t size) { return Enter() && json_sax_dom_parser::start_object(size); }
  bool start_array(size_t size) { return Enter() && json_sax_dom_parser::start_array(size); }
  bool end_object() { return Leave() && json_sax_dom_parser::end_object(); }
  bool end_array() { return Leave() && json_sax_dom_parser::end_array(); }

 private:
  static constexpr int kDeepest = 128;

  // The 128th level passes and the 129th returns false, which stops the parser, and DecodeDocument
  // then throws.
  bool Enter() { return ++depth_ <= kDeepest; }
  bool Leave() { return --depth_ >= 0; }

  int depth_ = 0;
};

}  // namespace

std::string EncodeDocument(const Json& document) {
  std::string bytes;
  Json::to_cbor(document, bytes);
  return bytes;
}

Json DecodeDocument(std::string_view bytes) {
  Json document;
  DocumentBuilder builder(document, /*allow_exceptions_=*/false);
  if (!Json::sax_parse(bytes, &builder, Json::input_format_t::cbor)) {
    throw std::runtime_error("the file is damaged");
  }
  return document;
}

std::shared_ptr<Referable> NeedsLinker::Asset(std::string_view path, const SharedType& type) {
  for (const auto& need : needs_) {
    // The path must match exactly, case included, unlike a lookup in a bundle.
    if (need->resourcePath == path && type.accepts(*need)) return need;
  }
  return nullptr;
}

std::shared_ptr<Asset> ReadDataAsset(std::string_view type, std::string_view bytes,
                                     const std::vector<std::shared_ptr<Asset>>& needs) {
  const ClassInfo* info = Classes::Find(type);
  const std::shared_ptr<Referable> made = info && info->create ? info->create() : nullptr;
  auto asset = std::dynamic_pointer_cast<Asset>(made);
  // Reached for an unregistered name, a class that cannot be created and a class that is no asset.
  if (!asset) throw std::runtime_error("its type is unknown");
  NeedsLinker linker(needs);
  // The cast to void* gives the start of the whole object, which need not be where its Asset part
  // lies.
  ReadValue(DecodeDocument(bytes), *info->members, dynamic_cast<void*>(asset.get()), &linker);
  asset->Check();
  return asset;
}

}  // namespace tesslo
