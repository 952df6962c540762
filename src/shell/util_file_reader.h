/// Small private files: single values in the save folder, one-line texts and saved objects. A save
/// replaces its file whole or not at all. A file name must be a single safe path segment, or the
/// call throws FileError, as it does when the file system fails.
#pragma once

#include "engine/store/storage.h"
#include "shell/config_records.h"

namespace tesslo::UtilFileReader {

/// Any but None names the file, whatever name is passed.
enum class SaveType { None, Language };
TESSLO_DESCRIBE_ENUM(SaveType, None, Language)

std::string SavePath();
/// Makes the folder where it is missing, and logs which it was.
void PrepareFolder(const std::string& folder);

bool SDCardHasTextFile(const std::string& filename, SaveType saveType = SaveType::None);
void SDCardSaveTextFile(const std::string& text, const std::string& filename,
                        SaveType saveType = SaveType::None);
/// Empty when there is no such file. A file that cannot be read, or is cut short, is set aside, so
/// that the next save can write it whole, and then FileError is thrown.
std::string SDCardLoadTextFile(const std::string& filename, SaveType saveType = SaveType::None);

void SDCardSaveTextLineFile(const std::string& text, const std::string& filename,
                            const std::string& folder);
/// The first line; empty when there is none. Makes the folder.
std::string SDCardLoadTextLineFile(const std::string& filename, const std::string& folder);

void SDCardDeleteFile(const std::string& filename, const std::string& folder);

/// The file's path. `folder` may end in a slash.
std::string PathIn(std::string_view folder, std::string_view filename);

template <class T>
void SDCardSaveSerializableFile(const std::string& filename, const std::string& folder,
                                const T& value) {
  PrepareFolder(folder);
  SaveObject(PathIn(folder, filename), value);
}

/// None when the file is missing or empty. Throws ObjectError when it holds no T.
template <class T>
std::optional<T> SDCardLoadSerializableFile(const std::string& filename,
                                            const std::string& folder) {
  return LoadObject<T>(PathIn(folder, filename));
}

/// A record under a plain preference key, with no integrity record.
template <class T>
void Save(const std::string& name, const T& record) {
  Storage::Preferences().SetString(name, ToRecordText(record));
}

template <class T>
std::optional<T> Load(const std::string& name) {
  return FromRecordText<T>(Storage::Preferences().GetString(name));
}

}  // namespace tesslo::UtilFileReader
