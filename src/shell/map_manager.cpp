/*
 * Moves the map holder between framings and then switches on the one chapter map that is wanted.
 * SetUpMapAnimations places the holder at the start and hands over to one routine, either a plain
 * wait or a glide, and every path through it ends in ShowMap. Both routines run under the same
 * name, so a new request replaces the one still running.
 */
#include "shell/map_manager.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "player/screen_nodes.h"
#include "story/global_variables.h"

using platform::Log;

namespace {
constexpr const char* kMaps = "Canvas/Maps/Maps";
}  // namespace

void MapManager::Awake() {
  if (!currentRect) currentRect = node();
}

// Id 0 gives startState; with three entries in the list, ids 1 to 3 give indexes 0 to 2, while 4
// or -1 gives null. The pointer leads into the members, so it must not be kept across a change of
// listOfEndState.
const MapAnimation* MapManager::Framing(int id) const {
  if (id == 0) return &startState;
  if (id < 1 || id > static_cast<int>(listOfEndState.size())) return nullptr;
  return &listOfEndState[id - 1];
}

void MapManager::Apply(const MapAnimation& framing) {
  platform::Node* holder = currentRect.get();
  if (holder == nullptr) return;
  holder->rect.anchoredPosition = {framing.pos.x, framing.pos.y};
  holder->localEulerAngles = framing.rot;
  holder->localScale = framing.scale;
}

void MapManager::SetUpMapAnimations(int startId, int endId) {
  // A glide still running would go on writing its own framing over the one applied below.
  StopRoutine("MapAnimation");
  const MapAnimation* from = Framing(startId);
  if (from == nullptr) {
    Log::Error("SetUpMapAnimations: no framing " + std::to_string(startId) + "; starting from the overview");
    from = &startState;
  }
  Apply(*from);
  const MapAnimation* to = Framing(endId);
  // End 0 is refused although Framing finds it, as the overview serves only as a start. The holder
  // then stays at the start framing.
  if (to == nullptr || endId == 0) {
    Log::Error("SetUpMapAnimations: no chapter framing " + std::to_string(endId));
    ShowMap();
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Error("SetUpMapAnimations: the map holder is hidden; showing the map at once");
    Apply(*to);
    ShowMap();
    return;
  }
  // Entries are compared by address, so two chapters whose framings hold equal values still take
  // the full glide time.
  if (from == to)
    StartRoutine("MapAnimation", ShowAfter(kSameFramingWait));
  else
    StartRoutine("MapAnimation", Glide(*from, *to));
}

platform::Routine MapManager::ShowAfter(double seconds) {
  co_await platform::Seconds(seconds);
  ShowMap();
}

// Takes copies because the routine outlives the call that started it, and references into the list
// could dangle by a later frame.
platform::Routine MapManager::Glide(MapAnimation from, MapAnimation to) {
  const float duration = durationOfTransition;
  // t is 0 on the first frame; once it reaches the duration the map shows
  // over the last framing drawn (no final snap).
  for (float t = 0; t < duration; t += platform::Time::deltaTime()) {
    // With a duration of 2 and frames of 0.5 s, the shares drawn are 0, 0.25, 0.5 and 0.75. A
    // duration of 0 never enters the loop, so there is no division by zero and the map shows at
    // the start framing.
    Apply(MapAnimation::Lerp(from, to, t / duration));
    co_await platform::NextFrame();
  }
  ShowMap();
}

void MapManager::ShowMap() {
  platform::Node* maps = TemplateStory::ScreenNode(*this, kMaps);
  if (maps == nullptr) {
    Log::Error("ShowMap: no " + std::string(kMaps));
    return;
  }
  const std::string& wanted = TemplateStory::GlobalVariables::mapToShow;
  // The nodes are gathered first so that none is switched on or off in the middle of the walk over
  // the children.
  std::vector<platform::Node*> children;
  maps->ForEachChild([&](platform::Node& map) { children.push_back(&map); });
  platform::Node* shown = nullptr;
  for (platform::Node* map : children) {
    Log::Info("childMap.name  " + map->name());
    const bool show = map->name() == wanted;
    // Shown anew so that its buttons set themselves up again.
    if (show && map->activeSelf()) map->SetActive(false);
    map->SetActive(show);
    if (show) shown = map;
  }
  // No map bears the wanted name, and the loop has by now hidden them all.
  if (shown == nullptr) return;
  shown->ForEachChild([](platform::Node& button) {
    if (button.childCount() == 0) return;
    if (auto* pin = button.child(0)->GetComponent<platform::Animator>()) pin->SetBool("Locaked", true);
  });
}

namespace {
const bool registered = platform::RegisterType<MapManager>("MapManager", [](platform::TypeBuilder<MapManager>& t) {
  t.Field("startState", &MapManager::startState);
  t.Field("listOfEndState", &MapManager::listOfEndState);
  t.Field("durationOfTransition", &MapManager::durationOfTransition);
  t.Field("currentRect", &MapManager::currentRect);
  t.Method("ShowMap", &MapManager::ShowMap);
});
}  // namespace
