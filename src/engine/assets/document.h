/// The compiled form of scene, template and data files: JSON, stored as CBOR.
#pragma once

#include "engine/assets/asset.h"
#include "engine/core/json.h"

namespace tesslo {

std::string EncodeDocument(const Json& document);
/// Throws when the bytes are damaged.
Json DecodeDocument(std::string_view bytes);

/// Resolves the resource paths of a document among the assets that were loaded for it.
class NeedsLinker : public JsonLinker {
 public:
  explicit NeedsLinker(const std::vector<std::shared_ptr<tesslo::Asset>>& needs) : needs_(needs) {}

  RefBase Reference(const Json&) override { return {}; }
  std::shared_ptr<Referable> Asset(std::string_view path, const SharedType& type) override;

 private:
  const std::vector<std::shared_ptr<tesslo::Asset>>& needs_;
};

/// An asset of a registered class from the document of its fields. Throws when it is damaged.
std::shared_ptr<Asset> ReadDataAsset(std::string_view type, std::string_view bytes,
                                     const std::vector<std::shared_ptr<Asset>>& needs);

}  // namespace tesslo
