/// Looks for the secrets that went over the wire where they do not belong: in the log, and in the
/// files of the data folder.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tesslo {

class SecretScan {
 public:
  /// Every value that the journalled bodies, posted or replied, give for a password, token, session
  /// or code; the journal masks passwords, which are left to `Add`.
  void AddFromJournal(const std::vector<std::string>& bodies);
  /// Short values would match by chance, and are not taken.
  void Add(const std::string& secret);

  /// Each secret, or signed address, that a line shows, as "where: what".
  std::vector<std::string> InLog(const std::vector<std::string>& lines) const;
  /// The same for the files under `dataDir` but those whose path relative to it `isAllowed`.
  std::vector<std::string> InFiles(const std::string& dataDir,
                                   const std::function<bool(const std::string&)>& isAllowed) const;

  const std::set<std::string>& Secrets() const { return secrets_; }

 private:
  void Look(const std::string& where, const std::string& text,
            std::vector<std::string>& found) const;

  std::set<std::string> secrets_;
};

}  // namespace tesslo
