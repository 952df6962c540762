/// All that the service knows. One request at a time works on it.
#pragma once

#include <chrono>
#include <map>
#include <vector>

#include "engine/core/describe.h"
#include "engine/store/database.h"

namespace tesslo::server {

struct Region {
  /// What the paths of the region of that name start with.
  static std::string PathOf(const std::string& name) { return "/region/" + name + "/"; }

  std::string name;
  /// Added to every post to this region.
  int delayMs = 0;
  TESSLO_DESCRIBE(Region, (), name, delayMs)
};

struct State {
  /// Opens the database in `dataDir`, making it on the first run.
  State(const std::string& dataDir, std::string contentDir);

  /// Unix milliseconds, now or that long from now.
  int64_t Now(std::chrono::milliseconds later = {}) const;
  /// Time runs on from the given moment.
  void SetNow(int64_t unixMilliseconds);

  Database database;
  std::string contentDir;
  /// Without a slash at the end.
  std::string baseUrl;
  /// Made on the first run, so that signed addresses outlive a restart.
  std::string signingKey;
  std::vector<Region> regions = {{"Local"}};
  /// By account id. They hold until the account gets a password of its own, which spares every
  /// first start the slow hashing of passwords that are public anyway.
  std::map<std::string, std::string> samplePasswords;
  int64_t clockOffset = 0;
};

}  // namespace tesslo::server
