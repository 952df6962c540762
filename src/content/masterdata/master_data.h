/// Fills the tables that the app reads from the master database. The others stay empty.
#pragma once

#include <string>
#include <string_view>

namespace tesslo::MasterData {

/// "master_data_<phase>.bytes".
std::string FileName(std::string_view phase);
/// That file in the persistent folder. Throws FileError when the phase cannot be part of a name.
std::string PathFor(std::string_view phase);

/// True when every table has been loaded. A failure is logged and stops the load at its table.
bool Load(std::string_view phase);
/// The same from any file, but a failure throws.
void LoadFile(const std::string& path);

/// Copies the database of the phase out of the "MasterData" bundle, unless the stored file has the
/// same bytes, then loads it. False, logged, when the bundle lacks it or it cannot be stored.
bool LoadAssetbundle(std::string_view phase);

}  // namespace tesslo::MasterData
