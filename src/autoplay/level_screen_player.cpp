/*
 * Plays the level scene by turning what its nodes show into one tap decision at a time. Look deals
 * first with a panel that is up, then holds back until nextTapAt_, then hands over to Play, which
 * picks the hint button, the tap already planned or a new target. Done drops the plan after a tap
 * and sets the next wait, while Heard records finds and draws the slips from play events. The plan
 * has to survive from one Look to the next, so it is cleared only by a new level, a change of
 * situation or Done.
 */
#include "autoplay/level_screen_player.h"

#include <algorithm>
#include <vector>

#include "hidden/hidden_object_interface.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace autoplay {

using namespace platform;
using Hidden::LevelControler;
using Hidden::ObjectProperties;

namespace {

constexpr const char* kObjects = "SceneHolder/ObjectsHolder";
constexpr const char* kParts = "ScenePrefab/Canvas/GameplayPanel/ScenePartsHolder";
constexpr int kGrid = 7;
// Mode numbers as the level's start event gives them; these two need a target search of their own.
constexpr int kFindTheDifference = 7, kSceneParts = 6;

// Searched anew on each call and not cached, so no pointer is carried over a scene change. Null
// when no root holds the controller.
LevelControler* Level() {
  for (Node* root : SceneManager::Roots())
    if (auto* level = root->GetComponentInChildren<LevelControler>(true)) return level;
  return nullptr;
}

bool Shown(const Ref<Node>& node) { return node && node->activeInHierarchy(); }

// A node counts as within itself, so a button sitting directly on the panel or hint node matches
// too.
bool IsWithin(const Node* node, const Node* ancestor) {
  for (const Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

// A button a tap reaches, below `under`, whose listeners call `method`
// (any button below it when the method is empty).
const TapTarget* ButtonCalling(const ScreenView& view, const Node* under, const std::string& method) {
  for (const TapTarget& target : view.buttons()) {
    Node* n = target.node.get();
    if (n == nullptr || (under && !IsWithin(n, under))) continue;
    auto* button = n->GetComponent<platform::Button>();
    if (button == nullptr) continue;
    if (method.empty()) return &target;
    for (const auto& binding : button->onClick.bindings())
      if (binding.method == method) return &target;
  }
  return nullptr;
}

// Nothing of the interface is over the point (reference pixels, y down).
bool OpenToTheScene(Vec2 topLeft) { return EventSystem::RaycastAll(topLeft).empty(); }

bool InView(const Camera& cam, Vec2 topLeft) {
  const Rect view = cam.pixelRect();  // y up
  // The tap point counts y downwards and the view rectangle upwards. Without the flip, a camera
  // covering part of the screen's height would be tested at the mirrored height.
  const Vec2 up = Camera::ScreenFromTopLeft(topLeft);
  return view.Contains(up);
}

// The camera that shows a picture node: the one whose culling mask holds
// its layer and whose view it falls in (the main camera first).
const Camera* CameraShowing(const Node& picture) {
  // Only the layer decides here: a picture on layer 9 needs bit 512 in the mask. Whether a point
  // falls in the view is tested point by point in VisiblePoints.
  const Camera* main = Camera::main();
  if (main && (main->cullingMask & (1 << picture.layer))) return main;
  // A camera that draws into a texture is passed over, since its picture does not go straight to
  // the screen.
  for (const Camera* cam : Camera::allCameras())
    if (!cam->targetTexture && (cam->cullingMask & (1 << picture.layer))) return cam;
  return nullptr;
}

// The points of a picture a player sees: opaque there, with nothing opaque
// drawn in front of it, inside its camera's view and not under the interface.
std::vector<Vec2> VisiblePoints(const SpriteRenderer& picture, const Camera& cam) {
  std::vector<Vec2> out;
  // Half alpha is the limit both for a picture to be seen and, below, for another one to cover it.
  if (picture.color.a < 0.5f || !picture.node()->activeInHierarchy()) return out;
  const std::vector<const WorldDrawable*> drawn = VisibleDrawables(cam.cullingMask);
  // The list runs from back to front, so whatever follows the picture is drawn over it. A picture
  // that is not in the list is not drawn by this camera and has no points.
  const auto self = std::find(drawn.begin(), drawn.end(), static_cast<const WorldDrawable*>(&picture));
  if (self == drawn.end()) return out;
  std::vector<const SpriteRenderer*> inFront;
  for (auto it = self + 1; it != drawn.end(); ++it)
    if (auto* sr = dynamic_cast<const SpriteRenderer*>(*it); sr && sr->color.a >= 0.5f) inFront.push_back(sr);
  const Bounds2D box = picture.bounds();
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      // Samples the centres of a 7 by 7 grid: i = 0 lies at 0.5/7, about 7% of the width, i = 3 in
      // the middle and i = 6 at about 93%, so no sample falls on the box's edge.
      const Vec2 p{box.min().x + (static_cast<float>(i) + 0.5f) / kGrid * box.size.x,
                   box.min().y + (static_cast<float>(j) + 0.5f) / kGrid * box.size.y};
      if (!picture.OpaqueAt(p)) continue;
      // Cover is tested for each point, so a partly hidden object still offers the points that
      // show.
      if (std::any_of(inFront.begin(), inFront.end(), [&](const SpriteRenderer* f) { return f->OpaqueAt(p); }))
        continue;
      const Vec3 screen = cam.WorldToScreenPoint({p.x, p.y, 0});
      const Vec2 topLeft = Camera::TopLeftFromScreen({screen.x, screen.y});
      if (InView(cam, topLeft) && OpenToTheScene(topLeft)) out.push_back(topLeft);
    }
  return out;
}

SpriteRenderer* PictureOf(const ObjectProperties& object) {
  Node* sprite = object.node()->Find("AnimationHolder/ObjectSprite");
  return sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr;
}

// The cut-out is found by position, as the first child of the first child. A part without one
// gives null and then matches no slot.
const RawImage* WindowOf(const ObjectProperties& part) {
  Node* n = part.node();
  Node* picture = n->childCount() > 0 && n->child(0)->childCount() > 0 ? n->child(0)->child(0) : nullptr;
  return picture ? picture->GetComponent<RawImage>() : nullptr;
}

// Looks at direct children only, and leaves out those switched off themselves. A missing holder
// gives an empty list.
std::vector<ObjectProperties*> ObjectsUnder(const char* path) {
  std::vector<ObjectProperties*> out;
  Node* holder = SceneManager::Find(path);
  for (int i = 0; holder && i < holder->childCount(); ++i)
    if (auto* object = holder->child(i)->GetComponent<ObjectProperties>(); object && holder->child(i)->activeSelf())
      out.push_back(object);
  return out;
}

// Whether the slot shows this object: its name (or scramble), its picture, or its cut-out.
bool SlotShows(const Hidden::HiddenObjectInterface& slot, const ObjectProperties& object, int mode) {
  if (mode == kSceneParts) {
    const RawImage* shown = slot.hiddenObjectRawImage.get();
    const RawImage* window = WindowOf(object);
    // The region of the texture identifies the part; the texture itself is not compared.
    return shown && window && shown->node()->activeInHierarchy() && shown->uvRect == window->uvRect;
  }
  const Image* image = slot.hiddenObjectImage.get();
  // While the slot's image is active it decides alone; the text is read in these modes only when
  // there is no active image.
  if ((mode == 2 || mode == 3) && image && image->node()->activeInHierarchy())
    return image->sprite && image->sprite == object.objectSprite;
  const Text* text = slot.hiddenObjectText.get();
  // The check for empty text keeps a blank slot from matching an object whose translation or
  // anagram is empty.
  return text && !text->text.empty() && (text->text == object.translation || text->text == object.anagram);
}

}  // namespace

// Runs on the start event, or from Look when the scene is up without one having been heard;
// inLevel_ keeps Look from doing it again. mode_ is left alone, as only the event carries it.
void LevelScreenPlayer::NewLevel(double now) {
  inLevel_ = true;
  found_.clear();
  finds_ = 0;
  hintAsked_ = false;
  missesToMake_ = 0;
  planned_.reset();
  situation_.clear();
  // Some levels are played with a hint, after a few finds.
  hintAfter_ = choices_.Chance(0.5) ? static_cast<int>(choices_.Seconds(0, 4)) : -1;
  // The level counts in before the first tap counts.
  Pause(1.3, 2.0, now);
}

// Replaces any earlier wait and does not add to it: at now = 10 with 0.5 to 1.2, the next tap
// comes due between 10.5 and 11.2.
void LevelScreenPlayer::Pause(double min, double max, double now) { nextTapAt_ = now + choices_.Seconds(min, max); }

// The two slip draws exclude each other: 4% of finds bring five misses, and 12% of the other 96%,
// about 11.5%, bring one. The count is set, not added to, so slips still owed do not pile up.
void LevelScreenPlayer::Heard(const PlayEvent& event, double now) {
  if (event.kind == "level" && event.Field("phase") == "start") {
    NewLevel(now);
    // Set after NewLevel, which does not touch it. Text that does not start with a number gives
    // mode 0.
    mode_ = std::atoi(event.Field("mode").c_str());
  } else if (event.kind == "find") {
    found_.insert(event.Field("object"));
    ++finds_;
    // Now and then a slip of the finger; rarely a flurry of them.
    if (choices_.Chance(0.04))
      missesToMake_ = 5;
    else if (choices_.Chance(0.12))
      missesToMake_ = 1;
  } else if (event.kind == "reward") {
    // The video paid for the hint: ask again.
    hintAsked_ = false;
  }
}

Decision LevelScreenPlayer::Look(const ScreenView& view, double now) {
  if (SceneManager::ActiveSceneName() != "Level") {
    // Leaving the scene ends the level, so the next visit gets a fresh plan even if no start event
    // is heard.
    inLevel_ = false;
    return Decision::Wait();
  }
  if (!inLevel_) NewLevel(now);
  LevelControler* level = Level();
  if (level == nullptr) return Decision::Wait();
  // What is up on the screen; each new sight gets a moment's look.
  const TapTarget* button = nullptr;
  std::string situation = "play";
  // The first panel found decides, so the end panel outranks any other that is still up beneath
  // it.
  if (Shown(level->gameOverPanel)) {
    situation = "end";
    button = ButtonCalling(view, level->gameOverPanel.get(), "ContinueToNextLevel");
  } else if (Shown(level->watchVideoPanel)) {
    situation = "video";
    button = ButtonCalling(view, level->watchVideoPanel.get(), "WatchVideoForFreeHint");
  } else if (Shown(level->videoNotAvailablePanel)) {
    situation = "no video";
    button = ButtonCalling(view, level->videoNotAvailablePanel.get(), "");
  } else if (Shown(level->pausePanel)) {
    situation = "pause";
    button = ButtonCalling(view, level->pausePanel.get(), "UnpauseGame");
  }
  // Only a change starts a wait; setting it on every call would push the deadline ahead for ever.
  // The plan goes too, since it was made for the earlier sight. Returning to play adds no wait of
  // its own.
  if (situation != situation_) {
    situation_ = situation;
    planned_.reset();
    if (situation != "play") Pause(situation == "end" ? 1.0 : 0.5, situation == "end" ? 2.5 : 1.2, now);
  }
  if (now < nextTapAt_) return Decision::Wait();
  // A panel without a reachable button means waiting, never a tap on the scene behind it.
  if (situation != "play") return button ? Decision::Tap(*button) : Decision::Wait();
  return Play(view);
}

Decision LevelScreenPlayer::Play(const ScreenView& view) {
  LevelControler* level = Level();
  // hintAfter_ is -1 in a level without a hint, and 0 asks before the first find.
  if (!hintAsked_ && hintAfter_ >= 0 && finds_ >= hintAfter_)
    for (const TapTarget& b : view.buttons())
      if (b.node && level->hintButton && IsWithin(b.node.get(), level->hintButton.get())) {
        // hintAsked_ is set in Done and not here, so a tap that was decided but not made is
        // offered again.
        return Decision::Tap(b);
      }
  // A plan whose node has gone is dropped and a new one is made below.
  if (planned_ && planned_->node) return Decision::Tap(*planned_);
  // Misses owed come before finds. If no point turns up, planned_ stays empty and the next call
  // tries again.
  planned_ = missesToMake_ > 0 ? MissPoint() : ObjectToTap();
  if (!planned_) return Decision::Wait();
  return Decision::Tap(*planned_);
}

std::vector<ObjectProperties*> OfferedObjects(int mode) {
  std::vector<ObjectProperties*> out;
  LevelControler* level = Level();
  Node* bar = level ? level->hiddenObjectsHolderInterface.get() : nullptr;
  const std::vector<ObjectProperties*> objects = ObjectsUnder(mode == kSceneParts ? kParts : kObjects);
  for (int i = 0; bar && i < bar->childCount(); ++i) {
    const auto* slot = bar->child(i)->GetComponent<Hidden::HiddenObjectInterface>();
    if (slot == nullptr || !bar->child(i)->activeInHierarchy()) continue;
    for (ObjectProperties* object : objects)
      if (SlotShows(*slot, *object, mode)) {
        // The first match claims the slot, so a slot adds at most one object.
        out.push_back(object);
        break;
      }
  }
  return out;
}

std::vector<Vec2> VisiblePointsOf(const ObjectProperties& object) {
  const SpriteRenderer* picture = PictureOf(object);
  const Camera* cam = picture ? CameraShowing(*picture->node()) : nullptr;
  return cam ? VisiblePoints(*picture, *cam) : std::vector<Vec2>{};
}

std::optional<TapTarget> LevelScreenPlayer::ObjectToTap() {
  std::vector<ObjectProperties*> wanted;
  if (mode_ == kFindTheDifference) {
    // The differences: objects that show in one view only.
    for (ObjectProperties* object : ObjectsUnder(kObjects))
      if (SpriteRenderer* picture = PictureOf(*object);
          picture && (picture->node()->layer == 9 || picture->node()->layer == 10) && !found_.count(object->objectName))
        wanted.push_back(object);
  } else {
    // found_ holds names from find events, so an object drops out only if its objectName equals
    // the event's object field.
    for (ObjectProperties* object : OfferedObjects(mode_))
      if (!found_.count(object->objectName)) wanted.push_back(object);
  }
  // One of them, and where it shows.
  while (!wanted.empty()) {
    // Seconds serves as a plain random number, cut down to an index: with three wanted, 2.7 gives
    // 2. The min catches a draw equal to the size, which would be one past the end.
    const size_t pick = std::min(wanted.size() - 1, static_cast<size_t>(choices_.Seconds(0, static_cast<double>(wanted.size()))));
    ObjectProperties* object = wanted[pick];
    std::vector<Vec2> points;
    if (mode_ == kSceneParts) {
      if (Node* area = object->node()->Find("AnimationHolder/ScenePartImage")) {
        // Tries the middle, then 30% and 70% of the width at half height: for x = 100 and width
        // 200 that is 200, 160 and 240.
        const Rect r = RectTransformUtil::ScreenRect(*area);
        for (float fx : {0.5f, 0.3f, 0.7f})
          if (const Vec2 p{r.x + fx * r.width, r.y + 0.5f * r.height}; OpenToTheScene(p)) points.push_back(p);
      }
    } else {
      points = VisiblePointsOf(*object);
    }
    if (!points.empty()) {
      const size_t at = std::min(points.size() - 1, static_cast<size_t>(choices_.Seconds(0, static_cast<double>(points.size()))));
      const Vec2 p = points[at];
      // The path's prefix is what Done goes by, and the two-pixel square holds the tap to the
      // chosen point.
      return TapTarget{Ref<Node>(object->node()), "scene:" + object->objectName, p, Rect{p.x - 1, p.y - 1, 2, 2}};
    }
    // An object with no reachable point is dropped for this call only. The list shrinks on each
    // such pass, so the loop ends.
    wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return std::nullopt;
}

std::optional<TapTarget> LevelScreenPlayer::MissPoint() {
  const Camera* cam = Camera::main();
  Node* scene = SceneManager::Find("SceneHolder");
  if (cam == nullptr || scene == nullptr) return std::nullopt;
  std::vector<const SpriteRenderer*> objects;
  // Every active object with a picture counts, offered or not, so that a miss does not land on one
  // of them.
  for (ObjectProperties* object : ObjectsUnder(kObjects))
    if (const SpriteRenderer* picture = PictureOf(*object)) objects.push_back(picture);
  // The limit bounds the work in a crowded scene; after thirty failures Play waits and a later
  // call draws again.
  for (int attempt = 0; attempt < 30; ++attempt) {
    const Vec2 p{static_cast<float>(choices_.Seconds(150, 1770)), static_cast<float>(choices_.Seconds(120, 860))};
    if (!InView(*cam, p) || !OpenToTheScene(p)) continue;
    const Vec2 up = Camera::ScreenFromTopLeft(p);
    // OpaqueAt takes world coordinates, so the point is flipped to y up and then converted.
    const Vec3 world = cam->ScreenToWorldPoint({up.x, up.y, 0});
    if (std::any_of(objects.begin(), objects.end(), [&](const SpriteRenderer* o) { return o->OpaqueAt(world.xy()); }))
      continue;
    return TapTarget{Ref<Node>(scene), "scene:miss", p, Rect{p.x - 1, p.y - 1, 2, 2}};
  }
  return std::nullopt;
}

void LevelScreenPlayer::Done(const Decision& done, double now) {
  const TapTarget& target = done.target;
  planned_.reset();
  LevelControler* level = Level();
  if (level && level->hintButton && target.node && IsWithin(target.node.get(), level->hintButton.get())) {
    hintAsked_ = true;
    Pause(0.6, 1.2, now);
    return;
  }
  if (target.path == "scene:miss") {
    // With five owed, the first four misses are each followed by at most 0.05 seconds and the
    // fifth by the longer pause.
    --missesToMake_;
    // A flurry of misses comes fast; a single one is followed by a look around.
    if (missesToMake_ > 0)
      Pause(0.0, 0.05, now);
    else
      Pause(0.5, 1.2, now);
    return;
  }
  // Must come after the test for a miss, whose path begins with the same prefix.
  if (target.path.starts_with("scene:")) {
    Pause(0.3, 1.6, now);
    return;
  }
  Pause(0.3, 0.8, now);
}

}  // namespace autoplay
