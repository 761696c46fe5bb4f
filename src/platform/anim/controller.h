#pragma once
// Animator controllers: the immutable data an Animator plays, read from a
// controller file (format in docs/animations.md). Parameters, layers of
// states joined by transitions, and clips whose curves change properties of
// the animated node and its children, with events at clip times.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/value.h"

namespace platform {

enum class AnimParamType { Bool, Int, Float, Trigger };
STORYHUNT_ENUM_NAMES(AnimParamType, "bool", "int", "float", "trigger");

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

// What a curve changes. Channels: position/rotation/scale x,y,z;
// anchoredPosition/sizeDelta x,y; color r,g,b,a; fill, active and enabled one.
enum class AnimProperty { Position, Rotation, Scale, AnchoredPosition, SizeDelta, Color, Fill, Active, Enabled };

// One animated property of one node (and, for colour, fill and enabled, one component).
struct AnimTarget {
  std::string path;       // from the animator's node; empty for the node itself
  AnimProperty property = AnimProperty::Position;
  std::string component;  // registered type name; empty: the first that fits
  unsigned channelMask = 0;  // channels some curve animates
};

enum class AnimInterp { Linear, Constant, Ease };
STORYHUNT_ENUM_NAMES(AnimInterp, "linear", "constant", "ease");

struct AnimKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
  AnimInterp interp = AnimInterp::Linear;  // of the segment that starts here
};

struct AnimCurve {
  int target = 0;
  int firstChannel = 0;
  int channelCount = 1;
  std::vector<AnimKey> keys;  // sorted by time, at least one
  // Value of channel i (0..channelCount-1) at time t (already wrapped or clamped).
  float Sample(int i, float t) const;
};

struct AnimEventDef {
  float time = 0;
  std::string method;
  Value argument;
  bool required = true;  // a missing receiver is logged as an error
};

struct AnimClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEventDef> events;  // sorted by time
};

enum class AnimCondOp { True, False, Equals, NotEqual, Greater, Less, Trigger };

struct AnimCondition {
  int param = 0;
  AnimCondOp op = AnimCondOp::True;
  double threshold = 0;
};

struct AnimTransition {
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalized time of the source state
  float duration = 0;   // seconds of cross-fade
  float offset = 0;     // normalized start time of the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimState {
  std::string name;
  int clip = -1;  // -1: an empty state
  float speed = 1;
  std::vector<AnimTransition> transitions;
};

struct AnimLayer {
  std::string name;
  float defaultWeight = 1;
  int defaultState = 0;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;
  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  // Parses a controller file's text; null with every fault found, one
  // "file:line: message" per line.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& fileName,
                                                         std::string& error);
  // Loads "Animations/PanelOpen" through Resources (.xml), once per content
  // path until the process state is reset. Null (and an error logged once)
  // when missing or malformed.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);

  const std::string& path() const { return path_; }
  const std::vector<AnimParam>& parameters() const { return params_; }
  const std::vector<AnimLayer>& layers() const { return layers_; }
  const std::vector<AnimClip>& clips() const { return clips_; }
  const std::vector<AnimTarget>& targets() const { return targets_; }
  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;

 private:
  friend struct ControllerParser;
  std::string path_;
  std::vector<AnimParam> params_;
  std::vector<AnimLayer> layers_;
  std::vector<AnimClip> clips_;
  std::vector<AnimTarget> targets_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Screen files name a controller by content path ("Animations/PanelOpen").
// A missing or malformed one is logged and leaves the field empty.
template <>
struct FieldCodec<AnimatorControllerPtr> {
  static bool Parse(const FieldInput& in, AnimatorControllerPtr& out, std::string& error);
  static void Remap(AnimatorControllerPtr&, const RefRemap&) {}
};

}  // namespace platform
