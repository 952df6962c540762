#include "shell/util_file_reader.h"

#include "shell/debug.h"
#include "shell/global_state_data.h"

namespace tesslo::UtilFileReader {
namespace {

// A saved text starts with its length: seven bits a byte, low bits first.
constexpr int kLengthBits = 7;
constexpr unsigned kMoreFollows = 1 << kLengthBits;
constexpr size_t kMostLengthBytes = 5;

std::string WithLength(const std::string& text) {
  std::string bytes;
  size_t length = text.size();
  for (; length >= kMoreFollows; length >>= kLengthBits) {
    bytes += static_cast<char>(length | kMoreFollows);
  }
  return bytes + static_cast<char>(length) + text;
}

std::optional<std::string> WithoutLength(std::string_view bytes) {
  size_t length = 0;
  for (size_t i = 0; i < std::min(bytes.size(), kMostLengthBytes); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    length |= size_t{byte % kMoreFollows} << (i * kLengthBits);
    if (byte >= kMoreFollows) continue;
    if (length >= bytes.size() - i) break;
    return std::string(bytes.substr(i + 1, length));
  }
  return std::nullopt;
}

std::string SaveFile(const std::string& filename, SaveType saveType) {
  return PathIn(SavePath(), saveType == SaveType::None ? filename : EnumName(saveType));
}

}  // namespace

void PrepareFolder(const std::string& folder) {
  const bool existed = Files::IsFolder(folder);
  Debug::Log("folder {} : {}", folder, existed ? "there" : "made");
  if (!existed) Files::MakeFolder(folder);
}

std::string SavePath() {
  return fmt::format("{}/{}/Save", Storage::PersistentFolder(),
                     CommonGlobalStateData::AppDataRootFolder());
}

std::string PathIn(std::string_view folder, std::string_view filename) {
  if (folder.ends_with('/')) folder.remove_suffix(1);
  return Files::Child(folder, filename);
}

bool SDCardHasTextFile(const std::string& filename, SaveType saveType) {
  return Files::IsFile(SaveFile(filename, saveType));
}

void SDCardSaveTextFile(const std::string& text, const std::string& filename, SaveType saveType) {
  PrepareFolder(SavePath());
  Files::Replace(SaveFile(filename, saveType), WithLength(text));
}

std::string SDCardLoadTextFile(const std::string& filename, SaveType saveType) {
  const std::string path = SaveFile(filename, saveType);
  try {
    const std::optional<std::string> bytes = Files::Read(path);
    if (!bytes) return {};
    const std::optional<std::string> text = WithoutLength(*bytes);
    if (!text) throw FileError(path + " is cut short");
    return *text;
  } catch (const FileError&) {
    // A folder in its place would else refuse every save.
    Guarded("setting a damaged save file aside", [&] { Files::SetAside(path); });
    throw;
  }
}

void SDCardSaveTextLineFile(const std::string& text, const std::string& filename,
                            const std::string& folder) {
  PrepareFolder(folder);
  Files::Replace(PathIn(folder, filename), text + "\n");
}

std::string SDCardLoadTextLineFile(const std::string& filename, const std::string& folder) {
  PrepareFolder(folder);
  const std::string text = Files::Read(PathIn(folder, filename)).value_or("");
  return text.substr(0, text.find_first_of("\r\n"));
}

void SDCardDeleteFile(const std::string& filename, const std::string& folder) {
  const std::string path = PathIn(folder, filename);
  Debug::Log("SDCardDeleteFile : {}", path);
  Files::Remove(path);
}

}  // namespace tesslo::UtilFileReader
