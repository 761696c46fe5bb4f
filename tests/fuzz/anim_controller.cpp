// Animator controller files on arbitrary text. A controller that parses must
// hold what the animator relies on (indices in range, keys and events in time
// order); it is then played for a few frames on a node that has every node its
// curves name, with its parameters flipped on the way.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "platform/anim/animator.h"
#include "platform/core/animatable.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

using namespace platform;

namespace {

// Something with a colour and a fill for colour, alpha and fill curves.
class Tint : public Component, public Animatable {
 public:
  Color color{1, 1, 1, 1};
  float fill = 0;
  Color animColor() const override { return color; }
  void SetAnimColor(Color c) override { color = c; }
  bool hasFill() const override { return true; }
  float animFill() const override { return fill; }
  void SetAnimFill(float f) override { fill = f; }
};

const bool registered = [] {
  RegisterType<Tint>("Tint");
  return true;
}();

// Runs before the controller is played, since playback uses these indices. Ranges are checked
// first, so the curve sampling near the end works on curves already known to be well formed.
void CheckShape(const AnimatorController& c) {
  const int params = static_cast<int>(c.parameters().size());
  const int clips = static_cast<int>(c.clips().size());
  const int targets = static_cast<int>(c.targets().size());
  // The state count comes in as an argument because a transition's target is an index within its
  // own layer, while parameter indices are shared by the whole controller.
  auto checkTransition = [&](const AnimTransition& t, int states) {
    FUZZ_CHECK(t.to >= 0 && t.to < states, "a transition goes to a state of its layer");
    for (const AnimCondition& cond : t.conditions)
      FUZZ_CHECK(cond.param >= 0 && cond.param < params, "a condition tests a declared parameter");
  };
  for (const AnimLayer& layer : c.layers()) {
    const int states = static_cast<int>(layer.states.size());
    // A layer without states passes with whatever default it holds, as no index could be in range.
    FUZZ_CHECK(states == 0 || (layer.defaultState >= 0 && layer.defaultState < states),
               "a layer's default state is one of its states");
    for (const AnimState& s : layer.states) {
      FUZZ_CHECK(s.clip >= -1 && s.clip < clips, "a state plays a clip of the controller or none");
      for (const AnimTransition& t : s.transitions) checkTransition(t, states);
    }
    for (const AnimTransition& t : layer.anyState) checkTransition(t, states);
  }
  for (const AnimClip& clip : c.clips()) {
    for (const AnimCurve& curve : clip.curves) {
      FUZZ_CHECK(curve.target >= 0 && curve.target < targets, "a curve animates a listed target");
      // Channels are a contiguous run among four values: first 2 with count 2 uses 2 and 3 and
      // passes, while first 3 with count 2 sums to 5 and fails.
      FUZZ_CHECK(curve.firstChannel >= 0 && curve.channelCount >= 1 && curve.firstChannel + curve.channelCount <= 4,
                 "a curve's channels fit a key's values");
      FUZZ_CHECK(!curve.keys.empty(), "a curve has a key");
      for (size_t k = 1; k < curve.keys.size(); ++k)
        FUZZ_CHECK(curve.keys[k - 1].time <= curve.keys[k].time, "keys are in time order");
      // The sampled values are dropped; the calls are there to run the lookup at the start, in the
      // middle and one past the clip's length.
      for (int i = 0; i < curve.channelCount; ++i) {
        curve.Sample(i, 0);
        curve.Sample(i, clip.length * 0.5f);
        curve.Sample(i, clip.length + 1);
      }
    }
    for (size_t e = 1; e < clip.events.size(); ++e)
      FUZZ_CHECK(clip.events[e - 1].time <= clip.events[e].time, "events are in time order");
  }
}

// The nodes of a slash path below root, made where missing.
void MakePath(Node* root, const std::string& path) {
  Node* at = root;
  size_t start = 0;
  // For "a/b" the first pass takes "a" and moves start to 2, the second finds no slash, takes "b"
  // and stops. An empty path skips the loop and leaves root itself. Since start may equal the
  // size, "a/" ends with an empty name.
  while (at && start <= path.size() && !path.empty()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Node* next = at->Find(name);
    // Only a direct child will do: a node found elsewhere is passed over and a new child made, so
    // the tree matches the path segment by segment.
    if (!next || next->parent() != at) next = at->CreateChild(name);
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Several targets may share a path, so the component is added only where there is none yet.
  if (at && !at->GetComponent<Tint>()) at->AddComponent<Tint>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  std::string error;
  auto controller = AnimatorController::Parse(text, "Animations/Fuzz.xml", error);
  if (!controller) {
    FuzzNote(error);
    FUZZ_CHECK(error.starts_with("Animations/Fuzz.xml"), "a refused controller says where");
    return 0;
  }
  FUZZ_CHECK(error.empty(), "an accepted controller has no error");
  CheckShape(*controller);

  Runtime runtime;
  Node* root = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Root"));
  root->AddComponent<Tint>();
  // The nodes are made before the animator gets the controller, so its target paths already exist
  // by then.
  for (const AnimTarget& t : controller->targets()) MakePath(root, t.path);
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(controller);
  // The component is looked up again before every frame, because the body uses the raw pointer.
  for (int frame = 0; frame < 24 && root->GetComponent<Animator>(); ++frame) {
    for (const AnimParam& p : controller->parameters()) {
      // The values change at different rates: a bool flips every frame, an int cycles through 0 to
      // 3, a float climbs to 5.75 at frame 23, and a trigger is set on every third frame.
      switch (p.type) {
        case AnimParamType::Bool: animator->SetBool(p.name, frame % 2 == 0); break;
        case AnimParamType::Int: animator->SetInteger(p.name, frame % 4); break;
        case AnimParamType::Float: animator->SetFloat(p.name, frame * 0.25f); break;
        case AnimParamType::Trigger: if (frame % 3 == 0) animator->SetTrigger(p.name); break;
      }
    }
    if (frame == 12) {
      for (int l = 0; l < animator->layerCount(); ++l) {
        animator->SetLayerWeight(l, 0.5f);
        const AnimLayer& layer = controller->layers()[static_cast<size_t>(l)];
        // Calling back() on an empty vector is undefined, so a layer without states gets the
        // weight but no cross-fade.
        if (!layer.states.empty()) animator->CrossFade(layer.states.back().name, 0.1f, l);
      }
    }
    runtime.Step();
  }
  return 0;
}
