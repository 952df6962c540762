#include "shell/util/compressed_texture.h"

#include <stdexcept>

namespace tesslo {
namespace {

constexpr size_t kFlagsAt = 4;
constexpr size_t kLengthAt = 5;
constexpr size_t kImageAt = 9;

uint32_t NumberAt(std::string_view bytes, size_t offset) {
  uint32_t number = 0;
  for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return number;
}

}  // namespace

CompressedTexture CompressedTexture::Parse(std::string_view compressedData) {
  if (compressedData.size() < kImageAt || NumberAt(compressedData, 0) != HeaderID ||
      NumberAt(compressedData, kLengthAt) > compressedData.size() - kImageAt) {
    throw std::invalid_argument("The provided data is not of valid format.");
  }
  return {static_cast<uint8_t>(compressedData[kFlagsAt]),
          std::string(compressedData.substr(kImageAt, NumberAt(compressedData, kLengthAt)))};
}

}  // namespace tesslo
