/// The loaded scenes. Loads and unloads land between frames, in the order they were asked for.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Scene : public Referable {
 public:
  explicit Scene(std::string name);

  const std::string& Name() const { return holder_.name; }
  const std::vector<Object*>& Roots() const { return holder_.Children(); }
  /// The hidden parent of the roots. Give it as a parent to put an object into this scene.
  Object& Holder() { return holder_; }
  /// Puts the roots of a built scene file into the scene, all before any handler runs.
  void Populate(std::unique_ptr<Object> built);

 private:
  Object holder_;
};

enum class LoadMode {
  /// Destroys every loaded scene before the new one is created.
  Single,
  /// On top of the loaded scenes.
  Additive,
};
TESSLO_DESCRIBE_ENUM(LoadMode, Single, Additive)

namespace Scenes {

/// A built-in scene, or else the one that the newest open bundle holds under that name.
/// Completes after the scene's creation handlers have run. A scene that is missing or damaged is
/// logged, changes nothing and completes with false. `then` names the scene that is to follow a
/// single load, when it is known: when that is the scene shown now, such as behind a loading
/// screen, the assets that it kept wait a little while for its return.
Completion<bool> Load(const std::string& name, LoadMode mode = LoadMode::Single,
                      std::string then = {});
/// Starts reading the scene's file and what it needs, so that a load of it soon after lands
/// sooner. What the next single load of another scene finds read ahead is let go.
void ReadAhead(const std::string& name);
/// Unloads the oldest copy that is there once earlier requests have landed; false if none is.
Completion<bool> Unload(const std::string& name);

/// Marks the scenes loaded now as being left for as long as it lives. A change of scene that is
/// decided on a frame or more before its load is asked for holds one, so that a finger does not
/// play a scene that is already closing. A change that is stopped or fails gives them back.
class Leaving {
 public:
  Leaving();
  ~Leaving();
  Leaving(const Leaving&) = delete;
  Leaving& operator=(const Leaving&) = delete;

  bool Holds(const Scene& scene) const;

 private:
  std::vector<Ref<Scene>> scenes_;
};

/// Whether the scene is on its way out: a single load or its own unload has yet to land, or a
/// `Leaving` holds it. Pointers no longer reach it.
bool IsLeaving(const Scene& scene);

bool Exists(std::string_view name);
bool IsLoaded(std::string_view name);
/// Whether a load of that name, or with no name any request, has yet to land.
bool IsPending(std::string_view name = {});
/// Oldest first.
std::vector<Scene*> Loaded();
/// The scene of the last single load; it takes the objects that are made without a parent.
Scene& Active();
/// Holds the objects that are kept across scene changes. It is not among the loaded scenes.
Scene& Kept();
Event<std::string>& OnLoaded();

/// The roots of the loaded scenes in order, then the kept ones.
std::vector<Object*> Roots(Search search = Search::Active);
Object* FindObject(std::string_view name, Search search = Search::Active);

template <class T>
T* Find(Search search = Search::Active) {
  for (const Object* root : Roots(search)) {
    if (T* match = root->FindBelow<T>(search)) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindAll(Search search = Search::Active) {
  std::vector<T*> matches;
  for (Object* root : Roots(search)) {
    for (T* match : root->AllBelow<T>(search)) matches.push_back(match);
  }
  return matches;
}

/// The runtime calls these: between frames, and at the end.
void LandRequests();
/// At the end of a frame in which a scene replaced the others: the allocator's heaps give back
/// what the old scenes freed, on a worker, while the app waits for the next frame. Begun as the
/// new scene is built, the walk through each heap holds that heap's lock while the app's thread
/// allocates the new scene's objects, which then waits for it.
void GiveBackFreedIfReplaced();
void DestroyAll();

}  // namespace Scenes
}  // namespace tesslo
