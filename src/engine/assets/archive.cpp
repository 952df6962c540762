/*
 * Reads entries from a zip, opened from a file or from bytes in memory. Both ways end in
 * CheckEntries, which throws when the zip did not open or an entry breaks the limits on size and
 * name, so callers get an archive that passed them. Has and Read take the mutex, since one libzip
 * handle must not be used by two threads at once.
 */
#include "engine/assets/archive.h"

#include <zip.h>

#include <stdexcept>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

// 512 MiB unpacked; Read allocates an entry's declared size at once.
constexpr zip_uint64_t kLargestEntry = 512 << 20;

}  // namespace

std::shared_ptr<Archive> Archive::FromFile(const std::string& file) {
  auto archive = std::make_shared<Archive>();
  archive->zip_ = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
  archive->CheckEntries();
  return archive;
}

std::shared_ptr<Archive> Archive::FromBytes(std::string bytes) {
  auto archive = std::make_shared<Archive>();
  archive->bytes_ = std::move(bytes);
  // libzip reads from this buffer without copying it, so `bytes_` must stay unchanged until the
  // destructor has closed the zip.
  const std::string& kept = archive->bytes_;
  if (zip_source_t* source = zip_source_buffer_create(kept.data(), kept.size(), 0, nullptr)) {
    archive->zip_ = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    // Once opened, the zip owns the source; after a failure it is still ours to free.
    if (!archive->zip_) zip_source_free(source);
  }
  archive->CheckEntries();
  return archive;
}

Archive::~Archive() {
  if (zip_) zip_discard(zip_);
}

void Archive::CheckEntries() const {
  if (!zip_) throw std::runtime_error("it is missing, cut short or no zip");
  for (zip_int64_t i = 0, count = zip_get_num_entries(zip_, 0); i < count; ++i) {
    zip_stat_t entry;
    if (zip_stat_index(zip_, i, 0, &entry) != 0) throw std::runtime_error("an entry is damaged");
    if (entry.size > kLargestEntry) throw std::runtime_error("an entry declares an absurd size");
    if (Contains(entry.name, "..")) throw std::runtime_error("an entry's name holds \"..\"");
  }
}

bool Archive::Has(const std::string& entry) const {
  const std::lock_guard lock(mutex_);
  return zip_name_locate(zip_, entry.c_str(), 0) >= 0;
}

std::string Archive::Read(const std::string& entry) const {
  const std::lock_guard lock(mutex_);
  zip_stat_t stat;
  // Declared after the lock, so the entry is closed while the mutex is still held.
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(zip_, entry.c_str(), 0),
                                                                zip_fclose);
  if (!file || zip_stat(zip_, entry.c_str(), 0, &stat) != 0) {
    throw std::runtime_error(entry + " cannot be opened");
  }
  std::string bytes(stat.size, '\0');
  // The checksum is compared only by a read past the end.
  char extra = 0;
  // The extra read gives 0 at the end with a matching checksum, -1 on a mismatch and 1 when there
  // is more data than declared.
  if (zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size) ||
      zip_fread(file.get(), &extra, 1) != 0) {
    throw std::runtime_error(entry + " is damaged");
  }
  return bytes;
}

}  // namespace tesslo
