#pragma once
// The map holder "Canvas/Maps/MapBg/MapsTwoPartHolder": moves the map view
// from one framing to another (0 the overview, n the framing of chapter n),
// then shows the map of GlobalVariables::mapToShow among the chapter maps
// under "Canvas/Maps/Maps" (each named after its chapter).
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "shell/map_animation.h"

namespace platform {
class Node;
}

class MapManager : public platform::Behaviour {
 public:
  // How long the map waits before showing when the framing does not change.
  static constexpr double kSameFramingWait = 0.8;

  MapAnimation startState;                  // framing 0, the overview
  std::vector<MapAnimation> listOfEndState;  // framing of chapter n at n - 1
  float durationOfTransition = 2;           // seconds
  platform::Ref<platform::Node> currentRect;  // what moves; the holder itself when unset

  void Awake() override;

  // Puts the holder at framing startId at once, glides to framing endId
  // (linearly over durationOfTransition, the last frame before the end
  // staying), then shows the map. The same framing shows the map after
  // 0.8 s. A framing that does not exist is logged: a start as the overview,
  // an end by showing the map at once.
  void SetUpMapAnimations(int startId, int endId);
  // Shows the chapter map named mapToShow and hides the others; its location
  // buttons set themselves up, then their pins are told "Locaked".
  void ShowMap();

 private:
  const MapAnimation* Framing(int id) const;
  void Apply(const MapAnimation& framing);
  platform::Routine Glide(MapAnimation from, MapAnimation to);
  platform::Routine ShowAfter(double seconds);
};
