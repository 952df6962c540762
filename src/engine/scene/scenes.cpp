/*
 * Loads and unloads scenes through a queue. Load and Unload only add a request; LandRequests later
 * carries the requests out in order, building a tree into a new scene or clearing an old one. The
 * roots of a scene hang under its hidden holder object. Two more scenes, made on demand, take the
 * objects created while nothing is loaded and those kept across changes. A single load builds its
 * tree before it destroys the old scenes, so a failed build leaves them in place.
 */
#include "engine/scene/scenes.h"

#include <deque>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/heap.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/tree_builder.h"

namespace tesslo {

Scene::Scene(std::string name) : holder_(std::move(name)) {
  holder_.scene_ = this;
  // The holder has no parent to inherit activity from, so it is set by hand; without it nothing in
  // the scene would be active in the tree.
  holder_.isActiveInTree_ = true;
}

void Scene::Populate(std::unique_ptr<Object> built) {
  // Relink takes each root out of the built object's children, hence the copy. Activity is spread
  // only when all roots are linked, so that the first handler already finds the complete scene.
  for (Object* root : std::vector(built->Children())) root->Relink(&holder_);
  holder_.SpreadActivity();
}

namespace Scenes {
namespace {

struct Request {
  std::string name;
  /// None for an unload.
  std::optional<LoadMode> mode;
  AssetRequest file;
  /// The scene to follow it, when known.
  std::string then;
  Completion<bool> landed;
};

// Served from the front only: a load whose file is still being read holds up everything asked for
// after it.
std::deque<Request> requests;
// Not owned; each entry adds itself when made and takes itself out when it ends.
std::vector<const Leaving*> leavings;
/// Scene files being read before their load is asked for, by name.
std::vector<std::pair<std::string, AssetRequest>> readAhead;
// In load order; the first one is the active scene.
std::vector<std::unique_ptr<Scene>> loaded;
/// Takes the objects made while no scene is loaded.
std::unique_ptr<Scene> stray;
std::unique_ptr<Scene> kept;
/// Whether a single load has landed since the heaps last gave back what was freed.
bool hasReplaced = false;

Scene& OrNew(std::unique_ptr<Scene>& scene, const char* name) {
  if (!scene) scene = std::make_unique<Scene>(name);
  return *scene;
}

/// Destroy handlers may make new roots; those go too.
void Clear(Scene& scene) {
  while (!scene.Roots().empty()) scene.Holder().DestroyChildren();
}

void DestroyLoaded() {
  for (size_t i = 0; i < loaded.size(); ++i) Clear(*loaded[i]);
  // Handlers in the later scenes may have made new roots, which land in the active scene, the one
  // cleared first.
  Clear(Active());
  loaded.clear();
  if (stray) Clear(*stray);
}

auto FindLoaded(std::string_view name) {
  return std::ranges::find_if(loaded, [name](const auto& scene) { return scene->Name() == name; });
}

bool LandUnload(const Request& request) {
  // When several scenes share the name, the one loaded first goes.
  const auto scene = FindLoaded(request.name);
  if (scene == loaded.end()) return false;
  Clear(**scene);
  loaded.erase(scene);
  return true;
}

bool LandLoad(const Request& request) {
  const auto file = std::static_pointer_cast<Template>(request.file.Result());
  const bool replaces = request.mode == LoadMode::Single;
  if (replaces) {
    const std::string& shown = Active().Name();
    Assets::BeginScene(request.name, request.then == shown ? shown : "");
  }
  std::unique_ptr<Object> built;
  if (file) Guarded("a scene load", [&] { built = TreeBuilder::Build(*file); });
  if (!built) {
    // Closes the BeginScene above on the failing path too.
    if (replaces) Assets::EndScene();
    Log::Error("The scene {} cannot be loaded", request.name);
    return false;
  }
  if (replaces) {
    readAhead.clear();
    DestroyLoaded();
    // Frees the old objects now rather than at the end of the frame, so that they are gone before
    // EndScene.
    Lifecycle::FreeDestroyed();
    Assets::EndScene();
    hasReplaced = true;
    Assets::KeepForScene(file);
  }
  // The scene joins the list before it is populated, so that after a single load the roots its
  // creation handlers make go into it.
  loaded.emplace_back(std::make_unique<Scene>(request.name))->Populate(std::move(built));
  OnLoaded().Invoke(request.name);
  return true;
}

/// A built-in scene, or else one that an open bundle brings, such as an exercise's.
AssetRequest LoadFile(std::string_view name) {
  Bundle& builtIn = Assets::BuiltIn();
  if (const BundleEntry* entry = builtIn.FindPath(name, Template::kSceneType)) {
    return builtIn.LoadAsync(entry);
  }
  const std::shared_ptr<Bundle> bundle = Bundle::FindOpen(name, Template::kSceneType);
  // A name found nowhere goes on as a null entry, so the caller gets a request either way.
  return bundle ? bundle->LoadAsync(bundle->Find(name, Template::kSceneType))
                : builtIn.LoadAsync(nullptr);
}

auto FindReadAhead(std::string_view name) {
  return std::ranges::find_if(readAhead, [name](const auto& early) { return early.first == name; });
}

}  // namespace

Completion<bool> Load(const std::string& name, LoadMode mode, std::string then) {
  const auto early = FindReadAhead(name);
  AssetRequest file;
  if (early == readAhead.end()) {
    file = LoadFile(name);
  } else {
    file = std::move(early->second);
    // An early read serves one load; the next load of that name asks for the file again.
    readAhead.erase(early);
  }
  Request& request = requests.emplace_back(name, mode, std::move(file));
  request.then = std::move(then);
  return request.landed;
}

void ReadAhead(const std::string& name) {
  if (FindReadAhead(name) == readAhead.end()) readAhead.emplace_back(name, LoadFile(name));
}

Completion<bool> Unload(const std::string& name) { return requests.emplace_back(name).landed; }

void LandRequests() {
  // What creation handlers ask for waits a frame, so that every scene gets to start.
  for (size_t left = requests.size(); left > 0; --left) {
    // An unload has no mode and so never waits for a file.
    if (requests.front().mode && !requests.front().file.IsDone()) return;
    // Taken off the queue before it lands, because handlers may add requests meanwhile, and this
    // one should no longer count as pending. With two requests queued, a third asked for during
    // the first is left for the next call.
    const Request request = std::move(requests.front());
    requests.pop_front();
    request.landed(request.mode ? LandLoad(request) : LandUnload(request));
  }
}

void GiveBackFreedIfReplaced() {
  // Resets the flag as it reads it, so several replacements since the last call cost one walk.
  if (!std::exchange(hasReplaced, false)) return;
  // Off the frame, since the walk through every heap can take a few milliseconds.
  Workers::Run([] {
    Heap::GiveBackFreed();
    return Action();
  });
}

void DestroyAll() {
  DestroyLoaded();
  Clear(Kept());
  // Destroy handlers of the kept objects may have made new roots, which go to the stray scene now
  // that none is loaded.
  Clear(Active());
  requests.clear();
  readAhead.clear();
  hasReplaced = false;
  Lifecycle::FreeDestroyed();
}

// Notes the scenes loaded at this moment; those loaded later are not held.
Leaving::Leaving() {
  scenes_.reserve(loaded.size());
  for (const auto& scene : loaded) scenes_.emplace_back(scene.get());
  leavings.push_back(this);
}

Leaving::~Leaving() { std::erase(leavings, this); }

bool Leaving::Holds(const Scene& scene) const {
  return std::ranges::any_of(scenes_, [&](const Ref<Scene>& one) { return one.Get() == &scene; });
}

// A scene is leaving while a queued request will remove it or a living Leaving holds it. A queued
// single load counts for every loaded scene and the stray one; an unload counts only for scenes of
// its name, so with A and B loaded, unloading A leaves B unaffected.
bool IsLeaving(const Scene& scene) {
  // The scene that keeps objects across changes is never left.
  const bool isLoaded =
      std::ranges::any_of(loaded, [&](const auto& one) { return one.get() == &scene; }) ||
      &scene == stray.get();
  const bool isAsked =
      isLoaded && std::ranges::any_of(requests, [&](const Request& request) {
        return request.mode == LoadMode::Single || (!request.mode && request.name == scene.Name());
      });
  return isAsked ||
         std::ranges::any_of(leavings, [&](const Leaving* one) { return one->Holds(scene); });
}

bool Exists(std::string_view name) {
  return Assets::BuiltIn().FindPath(name, Template::kSceneType) ||
         Bundle::FindOpen(name, Template::kSceneType);
}

bool IsLoaded(std::string_view name) { return FindLoaded(name) != loaded.end(); }

bool IsPending(std::string_view name) {
  return std::ranges::any_of(requests, [name](const Request& request) {
    // An empty name asks about any request, unloads included; a given name matches loads only.
    return name.empty() || (request.mode && request.name == name);
  });
}

std::vector<Scene*> Loaded() {
  std::vector<Scene*> scenes;
  scenes.reserve(loaded.size());
  for (const auto& scene : loaded) scenes.push_back(scene.get());
  return scenes;
}

// Once the first scene is unloaded, the next in the list becomes the active one.
Scene& Active() { return loaded.empty() ? OrNew(stray, "") : *loaded.front(); }
Scene& Kept() { return OrNew(kept, "Kept"); }

Event<std::string>& OnLoaded() {
  static Event<std::string> event;
  return event;
}

// Loaded scenes come first, then the stray and the kept one. FindObject takes the first match, so
// this order decides between objects of the same name.
std::vector<Object*> Roots(Search search) {
  std::vector<Scene*> scenes = Loaded();
  scenes.push_back(&OrNew(stray, ""));
  scenes.push_back(&Kept());
  std::vector<Object*> roots;
  for (const Scene* scene : scenes) {
    for (Object* root : scene->Roots()) {
      if (root->IsActive() || search == Search::All) roots.push_back(root);
    }
  }
  return roots;
}

Object* FindObject(std::string_view name, Search search) {
  for (Object* root : Roots(search)) {
    for (Object* object : root->Subtree(search)) {
      if (object->name == name) return object;
    }
  }
  return nullptr;
}

}  // namespace Scenes
}  // namespace tesslo
