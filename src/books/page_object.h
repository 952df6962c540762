/// What loads and unloads together with a book page: its pictures, its text blocks and its sounds.
/// The page asks each in turn when the reader brings it near, and lets go when it leaves.
#pragma once

#include "engine/core/task.h"

namespace tesslo {

class IPageObject {
 public:
  virtual ~IPageObject() = default;

  virtual void Load() = 0;
  /// With `loadConcurrently` the object may run its own parts side by side.
  virtual Task LoadAsync(bool loadConcurrently) = 0;
  virtual void Unload() = 0;

  /// While a page is looked at outside the reader, such as while it is made.
  virtual void EnableEditorPreview() {}
  virtual void DisableEditorPreview() {}
  /// Strips what was shown for a preview before the page is stored.
  virtual void PrepareForBuild() {}
};

}  // namespace tesslo
