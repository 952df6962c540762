/// Brings the master database of the server's phase into the persistent folder and loads it. The
/// web route fetches the hash list and, when the stored file differs, the database itself; the
/// bundle route takes it from the bundle "MasterData".
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class MasterDataLoader : public Component {
 public:
  /// The bundle route; false takes the web route.
  static inline bool useAssetbundle = true;
  /// Once true, for the rest of the process.
  static inline bool isLoaded = false;
  static bool IsLoaded() { return isLoaded; }

  /// Starts the chosen route. It ends in a loaded database, or in a box whose OK restarts. Once the
  /// database is loaded, nothing.
  void Initialize(const std::string& phase);

  TESSLO_DESCRIBE(MasterDataLoader, (Component))

 private:
  /// What one fetch of the list and the database came to.
  struct WebFetch {
    /// A request failed; a stored database stays as it was.
    bool failed = false;
    /// The text of a box for a database that could not be stored.
    std::string diskError;
  };

  Task Load(std::string phase);
  Task LoadWebServer(std::string phase);
  TaskOf<WebFetch> FetchFromWeb(std::vector<std::string> urls, std::string dbName,
                                std::string dbPath);
  Task LoadAssetBundle(std::string phase);
  /// Runs the download of the bundle; false after its box.
  TaskOf<bool> FetchBundle();
};

}  // namespace tesslo
