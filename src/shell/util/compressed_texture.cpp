#include "shell/util/compressed_texture.h"

#include <limits>
#include <stdexcept>

#include "engine/store/files.h"

namespace tesslo {
namespace {

constexpr size_t kFlagsAt = 4;
constexpr size_t kLengthAt = 5;
constexpr char kNotValid[] = "The provided data is not of valid format.";

uint32_t NumberAt(std::string_view bytes, size_t offset) {
  uint32_t number = 0;
  for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return number;
}

void AppendNumber(std::string& bytes, uint32_t number) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(number >> (8 * i) & 0xff);
}

void RequirePath(const std::string& filePath) {
  if (filePath.empty()) throw std::invalid_argument("filePath");
}

std::string ReadWhole(const std::string& filePath) {
  RequirePath(filePath);
  std::optional<std::string> bytes = Files::Read(filePath);
  if (!bytes) throw FileError("no such file: " + filePath);
  return std::move(*bytes);
}

}  // namespace

CompressedTexture CompressedTexture::Parse(std::string_view compressedData) {
  if (compressedData.size() < kHeaderSize || NumberAt(compressedData, 0) != HeaderID) {
    throw std::invalid_argument(kNotValid);
  }
  const auto length = static_cast<int32_t>(NumberAt(compressedData, kLengthAt));
  if (length < 0) throw std::invalid_argument(kNotValid);
  // Only what is there is copied, whatever length the header claims.
  return {static_cast<uint8_t>(compressedData[kFlagsAt]),
          std::string(compressedData.substr(kHeaderSize, static_cast<size_t>(length)))};
}

CompressedTexture CompressedTexture::LoadFromFile(const std::string& filePath) {
  return Parse(ReadWhole(filePath));
}

CompressedTexture CompressedTexture::CreateFromFile(const std::string& filePath, uint8_t flags) {
  return {flags, ReadWhole(filePath)};
}

std::string CompressedTexture::Encode() const {
  if (textureData.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::length_error("a picture of 2 GB or more does not fit the header");
  }
  std::string bytes;
  bytes.reserve(kHeaderSize + textureData.size());
  AppendNumber(bytes, HeaderID);
  bytes += static_cast<char>(flags);
  AppendNumber(bytes, static_cast<uint32_t>(textureData.size()));
  return bytes.append(textureData);
}

void CompressedTexture::Save(const std::string& filePath) const {
  RequirePath(filePath);
  Files::Replace(filePath, Encode());
}

void CompressedTexture::Export(const std::string& filePath) const {
  RequirePath(filePath);
  Files::Replace(filePath, textureData);
}

}  // namespace tesslo
