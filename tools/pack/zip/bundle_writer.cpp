/*
 * Queued assets stay in memory under numbered names, and finishing writes them to one zip behind a
 * JSON index built from their entries. libzip builds the archive in a growing memory buffer, which
 * is read back as a string once the archive is closed. A failed step throws instead of giving a
 * partial bundle.
 */
#include "tools/pack/zip/bundle_writer.h"

#include <zip.h>

#include "engine/core/json.h"

namespace tesslo {
namespace {

/// 1 January 2020 as a zip date, in place of the time of the build.
constexpr zip_uint16_t kFixedDate = (2020 - 1980) << 9 | 1 << 5 | 1;

void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("a zip cannot be written");
}

std::string ReadBack(zip_source_t* buffer) {
  zip_stat_t stat;
  Check(zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0);
  std::string bytes(stat.size, '\0');
  Check(zip_source_read(buffer, bytes.data(), bytes.size()) == std::ssize(bytes));
  zip_source_close(buffer);
  return bytes;
}

}  // namespace

void BundleWriter::Add(BundleEntry entry, std::string bytes, Packing packing) {
  // The count before the insertion is the number, so the first asset is "assets/0". Names stay
  // unique because nothing is removed.
  entry.file = "assets/" + std::to_string(files_.size());
  files_.push_back({entry.file, std::move(bytes), packing});
  index_.assets.push_back(std::move(entry));
}

std::string BundleWriter::Finish() const {
  const File index{BundleIndex::kFile, ToJson(index_)};
  // The list points into `files_` and at the local index, so neither may change until Zip returns.
  std::vector<const File*> files{&index};
  for (const File& file : files_) files.push_back(&file);
  return Zip(files);
}

std::string BundleWriter::Zip(const std::vector<const File*>& files) {
  const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
      zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
  Check(zip != nullptr);
  // zip_close gives up the archive's reference to the buffer. This extra one keeps the buffer
  // alive for ReadBack, and the unique_ptr drops it.
  zip_source_keep(buffer.get());
  for (const File* file : files) {
    // The bytes are not copied here: libzip reads them in zip_close, so each file must live until
    // then.
    zip_source_t* source = zip_source_buffer(zip, file->bytes.data(), file->bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip, file->name.c_str(), source, ZIP_FL_ENC_UTF_8);
    Check(index >= 0);
    const int method = file->packing == Packing::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    Check(zip_set_file_compression(zip, index, method, 0) == 0);
    Check(zip_file_set_dostime(zip, index, 0, kFixedDate, 0) == 0);
  }
  Check(zip_close(zip) == 0);
  return ReadBack(buffer.get());
}

}  // namespace tesslo
