/// Writes that failed, as on a full disk or at a file that may not be written, kept in memory
/// until they can be done. Each is known by a key, as a rule the path that it writes, and a newer
/// write under the same key takes the place of the kept one, so that only the latest content
/// waits. Kept writes are tried again, oldest first, as soon as another write gets through, now and
/// then while any waits (`Storage::SaveUnsavedEvery`), and at pause and quit.
///
///     if (!UnsavedWrites::ReplaceOrKeep(path, bytes)) { /* in memory only, for now */ }
///
/// An outage lasts while a write is kept and until no write has failed for a quiet spell, so that
/// saves which fail and work by turns, as a removal works on a full disk, make one outage. Only
/// the first failure of each key in an outage is logged, and only the outage's start is announced,
/// so that a person is told once and the log stays short. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/store/files.h"

namespace tesslo::UnsavedWrites {

/// Throws FileError while it cannot be done. Writes the whole of what it stands for, so that
/// doing it twice does no harm.
using Write = std::function<void()>;

/// Does `write` now. When it fails it is kept under `key`, in place of what was kept there, and
/// the answer is false. A success drops what was kept under the key.
bool WriteOrKeep(const std::string& key, Write write);
/// Files::Replace, kept under the path as above.
bool ReplaceOrKeep(const std::string& path, std::string bytes);
/// For a write that only adds to what is there, as an append does, and may leave part of itself
/// when it fails: does `change` now, and when it fails keeps `whole`, which writes all of it anew.
bool ChangeOrKeep(const std::string& key, Write change, Write whole);

/// What the file at `path` holds once what is kept for it has been written: the kept replacement's
/// bytes, or else the file's. None when there is neither. Throws FileError as Files::Read does.
std::optional<std::string> Read(const std::string& path);
/// The paths directly inside `folder` for which a replacement is kept, sorted.
std::vector<std::string> KeptIn(const std::string& folder);

/// Drops a kept write unwritten, as when what it would write has gone.
void Forget(const std::string& key);
bool IsKept(const std::string& key);
bool IsEmpty();

/// Tries every kept write again, oldest first; failures are quiet. True when none is left.
bool TryAgain();

/// Real seconds without a failed write after which the next failure begins a new outage.
constexpr double kQuietSeconds = 600;

/// Raised when an outage begins, with the error of its first failure.
Event<FileError>& Failing();
/// Raised when the last kept write has been done.
Event<>& AllWritten();

/// Forgets every kept write and the outage, for storage opened anew.
void Reset();

}  // namespace tesslo::UnsavedWrites
