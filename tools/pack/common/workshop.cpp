/*
 * Runs other programs through the shell in a private temporary folder, which the destructor
 * removes. A caller puts files in, runs a command and takes the results out by name; what the
 * program prints goes to the file log there, from which a failure gets its message.
 */
#include "tools/pack/common/workshop.h"

#include <fmt/format.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/strings.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

std::string ShellQuoted(std::string_view word) {
  // A single quote ends the quoted part, adds an escaped quote and opens a new part: it's becomes
  // 'it'\''s'.
  return fmt::format("'{}'", ReplaceAll(word, "'", R"('\'')"));
}

}  // namespace

Workshop::Workshop() : folder_(std::filesystem::temp_directory_path() / "tesslo-pack-XXXXXX") {
  if (!mkdtemp(folder_.data())) throw FileError("cannot make the folder " + folder_);
}

Workshop::~Workshop() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void Workshop::Put(const std::string& name, std::string_view bytes) const {
  std::ofstream file(Files::Child(folder_, name), std::ios::binary);
  if (!(file << bytes << std::flush)) throw FileError("cannot write into " + folder_);
}

std::string Workshop::Take(const std::string& name) const {
  std::optional<std::string> bytes = Files::Read(Files::Child(folder_, name));
  if (!bytes) throw FileError(name + " was not made");
  return std::move(*bytes);
}

void Workshop::Run(const std::vector<std::string>& command,
                   const std::function<void(std::FILE*)>& feed) const {
  // The last exec replaces the shell, so the status that pclose gives is the program's own.
  std::string line = fmt::format("cd {} && exec >log 2>&1 && exec", ShellQuoted(folder_));
  for (const std::string& word : command) line += ' ' + ShellQuoted(word);
  // A program that gives up early must not take the build down before its message is read.
  std::signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> input(popen(line.c_str(), "we"), pclose);
  if (!input) throw std::runtime_error(command[0] + " cannot be started");
  if (feed) feed(input.get());
  // Released first, so that the pointer does not close the pipe a second time. Closing ends the
  // input and waits for the program.
  if (pclose(input.release()) != 0) {
    throw std::runtime_error(fmt::format("{} failed: {}", command[0], Take("log")));
  }
}

}  // namespace tesslo
