/*
 * Builds an AnimatorController from XML text and samples its curves. Load goes through a resource
 * cache to Parse, which opens the document and runs a ControllerParser over it; the parser reports
 * faults to a shared XmlReader and mostly carries on, so one run gathers many messages, and a
 * single fault makes Parse discard the controller. Parameters and clips are read first, then
 * layers with their states, and last the clip references and transitions, which need those names
 * to exist. Conditions, states, transitions and curves refer to parameters, clips, states and
 * targets by vector index, so entries are appended and never reordered once something points at
 * them.
 */
#include "platform/anim/controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/io/resources.h"
#include "platform/io/xml.h"

namespace platform {

// Gives the first state with exactly this name, or -1. Transitions store the result as their
// destination, so the order of states must not change afterwards.
int AnimLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Conditions keep this index rather than the name. The parser also calls it before adding a
// parameter, to detect a duplicate.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == n) return static_cast<int>(i);
  return -1;
}

// Needs at least one key and keys in ascending time, both of which the parser ensures. Before the
// first key and after the last the end values are held. i counts the values within a key, not the
// channels of the property: the y of a "position.y" curve is value 0, though its firstChannel is
// 1.
float AnimCurve::Sample(int i, float t) const {
  if (keys.size() == 1 || t <= keys.front().time) return keys.front().value[i];
  if (t >= keys.back().time) return keys.back().value[i];
  // Few keys per curve: a linear scan is as quick as a search.
  size_t k = 1;
  while (k < keys.size() && keys[k].time < t) ++k;
  // The scan stops with a.time < t <= b.time, and k stays in range because t is already known to
  // lie before the last key. Where several keys share a time the curve jumps: just after that
  // time, a is the last of them.
  const AnimKey& a = keys[k - 1];
  const AnimKey& b = keys[k];
  const float span = b.time - a.time;
  if (span <= 0) return b.value[i];
  float u = (t - a.time) / span;
  // The earlier key's interp shapes the whole span up to the next key. With values 0 and 10 at
  // times 1 and 3, t = 1.5 gives u = 0.25: Linear yields 2.5, Ease turns u into 0.0625 * 2.5 =
  // 0.15625 and yields 1.5625, and Constant stays at 0.
  switch (a.interp) {
    case AnimInterp::Constant: return a.value[i];
    case AnimInterp::Ease: u = u * u * (3 - 2 * u); break;
    case AnimInterp::Linear: break;
  }
  return Lerp(a.value[i], b.value[i], u);
}

namespace {

// Ties a property name as written in the XML to an AnimProperty and the channels it covers. Value
// v of a key belongs to channel firstChannel + v, so the single number of "alpha" lands in channel
// 3 of Color.
struct PropertyName {
  const char* name;
  AnimProperty property;
  int firstChannel;
  int minValues, maxValues;  // values per key
};

// Names are matched exactly, case included. Where minValues and maxValues differ, the trailing
// channels may be left out: a "position" of two numbers animates channels 0 and 1 and leaves 2
// unclaimed. "rotation" takes one number and means the same channel as "rotation.z".
const PropertyName kProperties[] = {
    {"position", AnimProperty::Position, 0, 2, 3},
    {"position.x", AnimProperty::Position, 0, 1, 1},
    {"position.y", AnimProperty::Position, 1, 1, 1},
    {"position.z", AnimProperty::Position, 2, 1, 1},
    {"rotation", AnimProperty::Rotation, 2, 1, 1},
    {"rotation.x", AnimProperty::Rotation, 0, 1, 1},
    {"rotation.y", AnimProperty::Rotation, 1, 1, 1},
    {"rotation.z", AnimProperty::Rotation, 2, 1, 1},
    {"scale", AnimProperty::Scale, 0, 2, 3},
    {"scale.x", AnimProperty::Scale, 0, 1, 1},
    {"scale.y", AnimProperty::Scale, 1, 1, 1},
    {"scale.z", AnimProperty::Scale, 2, 1, 1},
    {"anchoredPosition", AnimProperty::AnchoredPosition, 0, 2, 2},
    {"anchoredPosition.x", AnimProperty::AnchoredPosition, 0, 1, 1},
    {"anchoredPosition.y", AnimProperty::AnchoredPosition, 1, 1, 1},
    {"sizeDelta", AnimProperty::SizeDelta, 0, 2, 2},
    {"sizeDelta.x", AnimProperty::SizeDelta, 0, 1, 1},
    {"sizeDelta.y", AnimProperty::SizeDelta, 1, 1, 1},
    {"color", AnimProperty::Color, 0, 3, 4},
    {"alpha", AnimProperty::Color, 3, 1, 1},
    {"fill", AnimProperty::Fill, 0, 1, 1},
    {"active", AnimProperty::Active, 0, 1, 1},
    {"enabled", AnimProperty::Enabled, 0, 1, 1},
};

// Flags hold 0 or 1 and have nothing in between, so their curves are forced to Constant.
bool IsFlag(AnimProperty p) { return p == AnimProperty::Active || p == AnimProperty::Enabled; }

}  // namespace

// Fills c while reporting problems to r. After a fault c may hold incomplete entries, such as a
// state whose clip is -1, so it is usable only when the reader ends without errors.
struct ControllerParser {
  XmlReader& r;
  AnimatorController& c;

  // True only when the attribute exists and parses. False covers both a missing attribute, which
  // is silent, and a malformed one, which is reported; out keeps the caller's default in both
  // cases. A caller that requires the attribute has to test for its presence itself.
  bool Float(pugi::xml_node n, const char* attr, float& out) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return false;
    if (auto v = ParseFloat(a.value())) {
      out = *v;
      return true;
    }
    r.Fault(n, attr, std::string("expected a number, found \"") + a.value() + "\"");
    return false;
  }

  // Follows the same contract as Float: a missing attribute is silent and leaves out alone, a
  // malformed one is reported, and both return false.
  bool Bool(pugi::xml_node n, const char* attr, bool& out) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) return false;
    if (codec::ParseBool(a.value(), out)) return true;
    r.Fault(n, attr, std::string("expected true or false, found \"") + a.value() + "\"");
    return false;
  }

  // An unlisted attribute is a fault, so a misspelt optional one makes the load fail instead of
  // quietly leaving its default in force. A new attribute must therefore be added to the list at
  // the call as well as read.
  void CheckAttributes(pugi::xml_node n, std::initializer_list<const char*> known) {
    for (pugi::xml_attribute a : n.attributes()) {
      bool ok = false;
      for (const char* k : known) ok = ok || std::strcmp(k, a.name()) == 0;
      if (!ok) r.Fault(n, a.name(), "unknown attribute");
    }
  }

  // Stores the default as a number whatever the type: true becomes 1 and false 0 for bools and
  // triggers. The type name is matched without regard to case.
  void Parameter(pugi::xml_node n) {
    CheckAttributes(n, {"name", "type", "default"});
    AnimParam p;
    p.name = r.Required(n, "name");
    const std::string type = r.Required(n, "type");
    const int typeIndex = enum_names::FindIgnoringCase(EnumNames<AnimParamType>(), type);
    if (typeIndex < 0) {
      // An empty type gets no second message here; Required has already dealt with it.
      if (!type.empty())
        r.Fault(n, "type",
                "unknown parameter type \"" + type + "\" (" + enum_names::List(EnumNames<AnimParamType>()) + ")");
      return;
    }
    p.type = static_cast<AnimParamType>(typeIndex);
    if (pugi::xml_attribute d = n.attribute("default")) {
      if (p.type == AnimParamType::Bool || p.type == AnimParamType::Trigger) {
        bool b = false;
        if (Bool(n, "default", b)) p.defaultValue = b ? 1 : 0;
      } else if (p.type == AnimParamType::Int) {
        if (auto v = ParseInt(d.value()))
          p.defaultValue = *v;
        else
          r.Fault(n, "default", std::string("expected an integer, found \"") + d.value() + "\"");
      } else {
        float f = 0;
        if (Float(n, "default", f)) p.defaultValue = f;
      }
    }
    if (p.name.empty()) return;
    // Keeps names unique, so that the first match found by FindParameter is the only one.
    if (c.FindParameter(p.name) >= 0) {
      r.Fault(n, "name", "parameter \"" + p.name + "\" is declared twice");
      return;
    }
    c.params_.push_back(std::move(p));
  }

  // Returns the index of the target for this path, property and component, adding it on first use.
  // The list belongs to the controller, not to a clip: two clips that move the same node's
  // position get the same index. A new target starts with an empty channel mask, which Curve fills
  // in.
  int Target(const std::string& path, AnimProperty property, const std::string& component) {
    for (size_t i = 0; i < c.targets_.size(); ++i) {
      const AnimTarget& t = c.targets_[i];
      if (t.path == path && t.property == property && t.component == component) return static_cast<int>(i);
    }
    c.targets_.push_back({path, property, component, 0});
    return static_cast<int>(c.targets_.size()) - 1;
  }

  // Reads one curve into clip and raises maxTime to its latest key. The interpolation is settled
  // in steps: the property's default, then the curve's interp, then the key's own. A key that
  // cannot be read is reported and skipped; a curve left with no keys is not added.
  void Curve(pugi::xml_node n, AnimClip& clip, float& maxTime) {
    CheckAttributes(n, {"property", "path", "component", "interp"});
    const std::string prop = r.Required(n, "property");
    const PropertyName* found = nullptr;
    for (const auto& p : kProperties)
      if (prop == p.name) found = &p;
    if (!found) {
      if (!prop.empty()) r.Fault(n, "property", "unknown property \"" + prop + "\"");
      return;
    }
    AnimInterp interp = IsFlag(found->property) ? AnimInterp::Constant : AnimInterp::Linear;
    auto parseInterp = [&](pugi::xml_node at, AnimInterp& out) {
      pugi::xml_attribute a = at.attribute("interp");
      if (!a) return;
      const int i = enum_names::FindIgnoringCase(EnumNames<AnimInterp>(), a.value());
      if (i >= 0)
        out = static_cast<AnimInterp>(i);
      else
        r.Fault(at, "interp",
                std::string("unknown interpolation \"") + a.value() + "\" (" + enum_names::List(EnumNames<AnimInterp>()) + ")");
      // An interp written on a flag is still checked for spelling, then overridden.
      if (IsFlag(found->property)) out = AnimInterp::Constant;
    };
    parseInterp(n, interp);

    AnimCurve curve;
    curve.firstChannel = found->firstChannel;
    // -1 means that no key has been accepted yet. The first accepted key sets the count and later
    // ones must match it.
    curve.channelCount = -1;
    for (pugi::xml_node k : n.children()) {
      if (k.type() != pugi::node_element) continue;
      if (std::string_view(k.name()) != "key") {
        r.Fault(k, "", std::string("unknown element <") + k.name() + "> in a curve");
        continue;
      }
      CheckAttributes(k, {"time", "value", "interp"});
      AnimKey key;
      key.interp = interp;
      parseInterp(k, key.interp);
      if (!Float(k, "time", key.time)) {
        // Float has already reported a malformed time, so only an absent one is reported here.
        if (!k.attribute("time")) r.Fault(k, "time", "missing required attribute");
        continue;
      }
      if (key.time < 0) r.Fault(k, "time", "a key time cannot be negative");
      const std::string text = r.Required(k, "value");
      int count = 0;
      if (IsFlag(found->property)) {
        bool b = false;
        if (codec::ParseBool(text, b)) {
          key.value[0] = b ? 1.0f : 0.0f;
          count = 1;
        }
      } else if (found->property == AnimProperty::Color && found->firstChannel == 0 && !text.empty() &&
                 text.front() == '#') {
        // The # form always fills four channels, alpha included, so it cannot share a curve with
        // keys written as three numbers. "alpha" curves do not come this way because their first
        // channel is 3.
        Color col;
        if (codec::ParseColor(text, col)) {
          key.value[0] = col.r, key.value[1] = col.g, key.value[2] = col.b, key.value[3] = col.a;
          count = 4;
        }
      } else if (!codec::ParseFloats(text, key.value, found->minValues, found->maxValues, count) ||
                 !std::all_of(key.value, key.value + count, [](float v) { return std::isfinite(v); })) {
        count = 0;  // "nan", "inf" and numbers past a float's range are no values
      }
      // A count of 0 is the common mark of failure for all the value forms above. A missing
      // attribute is left to Required, so just one that is present gets this message.
      if (count == 0) {
        if (k.attribute("value"))
          r.Fault(k, "value",
                  "\"" + text + "\" is not a value for " + prop + " (" + std::to_string(found->minValues) +
                      (found->maxValues != found->minValues ? " to " + std::to_string(found->maxValues) : "") +
                      (IsFlag(found->property) ? " flag)" : " numbers)"));
        continue;
      }
      // For example, after a first position key "0 0", a key "1 1 0" is refused: the curve has one
      // channelCount for all its keys, and Sample reads the same value index from both neighbours.
      if (curve.channelCount >= 0 && count != curve.channelCount) {
        r.Fault(k, "value", "every key of a curve needs the same number of values");
        continue;
      }
      curve.channelCount = count;
      maxTime = std::max(maxTime, key.time);
      curve.keys.push_back(key);
    }
    if (curve.keys.empty()) {
      r.Fault(n, "", "a curve needs at least one <key>");
      return;
    }
    // Sample relies on ascending times. The stable sort keeps document order among keys of equal
    // time, which decides the value a jump lands on.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    if (found->property == AnimProperty::Enabled && !n.attribute("component"))
      r.Fault(n, "component", "an enabled curve names the component it switches");
    curve.target = Target(n.attribute("path").value(), found->property, n.attribute("component").value());
    // Gathers the channels that any curve of any clip animates. A two-number position curve sets
    // bits 0 and 1 (mask 3), and a "position.z" curve on the same target adds bit 2, making 7.
    for (int i = 0; i < curve.channelCount; ++i) c.targets_[curve.target].channelMask |= 1u << (curve.firstChannel + i);
    clip.curves.push_back(std::move(curve));
  }

  // Reads one event into clip, with at most one argument. An int and a float both end up as a
  // double, so the argument no longer tells which attribute it came from.
  void Event(pugi::xml_node n, AnimClip& clip, float& maxTime) {
    CheckAttributes(n, {"time", "method", "string", "int", "float", "bool", "optional"});
    AnimEventDef e;
    if (!Float(n, "time", e.time) && !n.attribute("time")) r.Fault(n, "time", "missing required attribute");
    if (e.time < 0) r.Fault(n, "time", "an event time cannot be negative");
    e.method = r.Required(n, "method");
    int args = 0;
    if (pugi::xml_attribute a = n.attribute("string")) {
      e.argument = std::string(a.value());
      ++args;
    }
    if (pugi::xml_attribute a = n.attribute("int")) {
      ++args;
      if (auto v = ParseInt(a.value()))
        e.argument = static_cast<double>(*v);
      else
        r.Fault(n, "int", std::string("expected an integer, found \"") + a.value() + "\"");
    }
    if (n.attribute("float")) {
      ++args;
      float f = 0;
      if (Float(n, "float", f)) e.argument = static_cast<double>(f);
    }
    if (n.attribute("bool")) {
      ++args;
      bool b = false;
      if (Bool(n, "bool", b)) e.argument = b;
    }
    // Counts the attributes present, even those that failed to parse, since each one would
    // overwrite the argument before it.
    if (args > 1) r.Fault(n, "", "an event takes at most one argument");
    bool optional = false;
    // Without the attribute, optional stays false and the event is required.
    Bool(n, "optional", optional);
    e.required = !optional;
    // An event stretches the clip just as a key does.
    maxTime = std::max(maxTime, e.time);
    clip.events.push_back(std::move(e));
  }

  // The length is the latest key or event time unless the length attribute overrides it: keys up
  // to 0.5 and an event at 0.8 give 0.8, while length="1" gives 1. An explicit length may cut off
  // keys, but not events.
  void Clip(pugi::xml_node n) {
    CheckAttributes(n, {"name", "length", "loop"});
    AnimClip clip;
    clip.name = r.Required(n, "name");
    Bool(n, "loop", clip.loop);
    float maxTime = 0;
    for (pugi::xml_node ch : n.children()) {
      if (ch.type() != pugi::node_element) continue;
      const std::string_view kind = ch.name();
      if (kind == "curve")
        Curve(ch, clip, maxTime);
      else if (kind == "event")
        Event(ch, clip, maxTime);
      else
        r.Fault(ch, "", std::string("unknown element <") + ch.name() + "> in a clip");
    }
    clip.length = maxTime;
    if (n.attribute("length")) {
      float len = 0;
      if (Float(n, "length", len)) {
        if (len < 0)
          r.Fault(n, "length", "a clip length cannot be negative");
        else
          clip.length = len;
      }
    }
    // Can only fail with an explicit length, as maxTime already covers every event. The small
    // margin absorbs rounding between two times that were written as equal.
    for (const AnimEventDef& e : clip.events)
      if (e.time > clip.length + 1e-6f)
        r.Fault(n, "length", "event \"" + e.method + "\" lies after the end of the clip");
    // Puts events in time order; those at the same time stay in document order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });
    if (clip.name.empty()) return;
    // Clip names are unique across the controller, because states of any layer refer to them by
    // name.
    for (const AnimClip& other : c.clips_)
      if (other.name == clip.name) {
        r.Fault(n, "name", "clip \"" + clip.name + "\" is declared twice");
        return;
      }
    c.clips_.push_back(std::move(clip));
  }

  // Transitions are read after every state of the layer is known.
  struct PendingTransition {
    // A pugixml node is a handle that does not own its data, so the document must outlive the
    // parser; Parse holds it until the parser is done.
    pugi::xml_node node;
    int layer;
    int fromState;  // -1: any state
  };
  std::vector<PendingTransition> transitions;
  // Refers to the state by indices, not by pointer: when this is recorded the state has not been
  // stored yet, and its layer is a local that is later moved into the controller.
  struct PendingClip {
    pugi::xml_node node;
    int layer, state;
  };
  std::vector<PendingClip> stateClips;

  // Reads a layer and its states, but only queues their clip references and transitions. The layer
  // is added even when it has faults, so that indices already queued for it stay valid.
  void Layer(pugi::xml_node n) {
    CheckAttributes(n, {"name", "weight"});
    AnimLayer layer;
    layer.name = r.Required(n, "name");
    // The first layer counts fully by default; later ones start at weight 0 and have no effect
    // until given a weight.
    layer.defaultWeight = c.layers_.empty() ? 1.0f : 0.0f;
    if (Float(n, "weight", layer.defaultWeight)) layer.defaultWeight = Clamp01(layer.defaultWeight);
    // The index this layer will get when it is pushed at the end; nothing else adds to layers_ in
    // the meantime.
    const int layerIndex = static_cast<int>(c.layers_.size());
    int defaultState = -1;
    for (pugi::xml_node ch : n.children()) {
      if (ch.type() != pugi::node_element) continue;
      const std::string_view kind = ch.name();
      if (kind == "state") {
        CheckAttributes(ch, {"name", "clip", "speed", "default"});
        AnimState s;
        s.name = r.Required(ch, "name");
        Float(ch, "speed", s.speed);
        if (s.speed < 0) {
          r.Fault(ch, "speed", "a state's speed cannot be negative");
          s.speed = 0;
        }
        // The state is not in the list yet, so a match is a different, earlier one.
        if (!s.name.empty() && layer.FindState(s.name) >= 0) r.Fault(ch, "name", "state \"" + s.name + "\" is declared twice");
        bool isDefault = false;
        if (Bool(ch, "default", isDefault) && isDefault) {
          if (defaultState >= 0) r.Fault(ch, "default", "a layer has one default state");
          defaultState = static_cast<int>(layer.states.size());
        }
        // The position the state takes once its children have been read.
        const int stateIndex = static_cast<int>(layer.states.size());
        if (ch.attribute("clip")) stateClips.push_back({ch, layerIndex, stateIndex});
        for (pugi::xml_node t : ch.children()) {
          if (t.type() != pugi::node_element) continue;
          if (std::string_view(t.name()) == "transition")
            transitions.push_back({t, layerIndex, stateIndex});
          else
            r.Fault(t, "", std::string("unknown element <") + t.name() + "> in a state");
        }
        layer.states.push_back(std::move(s));
      } else if (kind == "any") {
        for (pugi::xml_node t : ch.children()) {
          if (t.type() != pugi::node_element) continue;
          if (std::string_view(t.name()) == "transition")
            transitions.push_back({t, layerIndex, -1});
          else
            r.Fault(t, "", std::string("unknown element <") + t.name() + "> in <any>");
        }
      } else {
        r.Fault(ch, "", std::string("unknown element <") + ch.name() + "> in a layer");
      }
    }
    if (layer.states.empty()) r.Fault(n, "", "a layer needs at least one <state>");
    // With no default marked, -1 becomes 0 and the first state is used.
    layer.defaultState = std::max(defaultState, 0);
    if (!layer.name.empty() && c.FindLayer(layer.name) >= 0) r.Fault(n, "name", "layer \"" + layer.name + "\" is declared twice");
    c.layers_.push_back(std::move(layer));
  }

  // Adds one comparison to t. The parameter's type decides which forms are allowed: none for a
  // trigger, is for a bool, greater and less for a float, and those plus equals and notEqual for
  // an int. On a fault nothing is added. The parameters must have been read already.
  void Condition(pugi::xml_node n, AnimTransition& t) {
    CheckAttributes(n, {"param", "is", "equals", "notEqual", "greater", "less"});
    const std::string name = r.Required(n, "param");
    if (name.empty()) return;
    const int p = c.FindParameter(name);
    if (p < 0) {
      r.Fault(n, "param", "unknown parameter \"" + name + "\"");
      return;
    }
    AnimCondition cond;
    cond.param = p;
    const AnimParamType type = c.params_[p].type;
    const char* forms[] = {"is", "equals", "notEqual", "greater", "less"};
    const char* form = nullptr;
    int count = 0;
    for (const char* f : forms)
      if (n.attribute(f)) form = f, ++count;
    if (count > 1) {
      r.Fault(n, "", "a condition has one comparison");
      return;
    }
    // Blames the comparison attribute that was used, or param when there is none. It returns
    // nothing, so "return wrong(...)" both reports and leaves Condition.
    auto wrong = [&](const char* expected) {
      r.Fault(n, form ? form : "param", "parameter \"" + name + "\" " + expected);
    };
    if (type == AnimParamType::Trigger) {
      if (form) return wrong("is a trigger: write <if param=\"...\"/> alone");
      cond.op = AnimCondOp::Trigger;
    } else if (type == AnimParamType::Bool) {
      if (!form || std::strcmp(form, "is") != 0) return wrong("is a bool: compare it with is=\"true\" or is=\"false\"");
      bool b = false;
      if (!Bool(n, "is", b)) return;
      cond.op = b ? AnimCondOp::True : AnimCondOp::False;
    } else {
      if (!form || std::strcmp(form, "is") == 0)
        return wrong(type == AnimParamType::Int ? "is an int: use equals, notEqual, greater or less"
                                                : "is a float: use greater or less");
      if (type == AnimParamType::Float && (std::strcmp(form, "equals") == 0 || std::strcmp(form, "notEqual") == 0))
        return wrong("is a float: use greater or less");
      // From here form is non-null and names one of the four numeric comparisons, which is why the
      // chain below can end in Less without testing for it.
      const char* text = n.attribute(form).value();
      if (type == AnimParamType::Int) {
        auto v = ParseInt(text);
        if (!v) return r.Fault(n, form, std::string("expected an integer, found \"") + text + "\"");
        cond.threshold = *v;
      } else {
        auto v = ParseFloat(text);
        if (!v) return r.Fault(n, form, std::string("expected a number, found \"") + text + "\"");
        cond.threshold = *v;
      }
      cond.op = std::strcmp(form, "equals") == 0     ? AnimCondOp::Equals
                : std::strcmp(form, "notEqual") == 0 ? AnimCondOp::NotEqual
                : std::strcmp(form, "greater") == 0  ? AnimCondOp::Greater
                                                     : AnimCondOp::Less;
    }
    t.conditions.push_back(cond);
  }

  // Resolves a queued transition and stores it with its source state, or with the layer's
  // any-state list when fromState is -1. Document order is kept within each list.
  void Transition(const PendingTransition& pt) {
    pugi::xml_node n = pt.node;
    CheckAttributes(n, {"to", "exitTime", "duration", "offset", "self"});
    AnimLayer& layer = c.layers_[pt.layer];
    AnimTransition t;
    const std::string to = r.Required(n, "to");
    // The search covers this layer alone, so a transition cannot lead into another layer. It may
    // name a state declared further down, as all states have been read by now.
    t.to = layer.FindState(to);
    if (t.to < 0 && !to.empty()) r.Fault(n, "to", "no state \"" + to + "\" in layer \"" + layer.name + "\"");
    if (n.attribute("exitTime")) t.hasExitTime = Float(n, "exitTime", t.exitTime);
    if (t.exitTime < 0) r.Fault(n, "exitTime", "an exit time cannot be negative");
    Float(n, "duration", t.duration);
    if (t.duration < 0) r.Fault(n, "duration", "a duration cannot be negative");
    Float(n, "offset", t.offset);
    if (n.attribute("self")) {
      if (pt.fromState >= 0) r.Fault(n, "self", "only transitions from any state take self");
      Bool(n, "self", t.canTransitionToSelf);
    }
    for (pugi::xml_node ch : n.children()) {
      if (ch.type() != pugi::node_element) continue;
      if (std::string_view(ch.name()) == "if")
        Condition(ch, t);
      else
        r.Fault(ch, "", std::string("unknown element <") + ch.name() + "> in a transition");
    }
    // An exit time is not enough for a transition from any state, while one from a given state
    // needs either a condition or an exit time. The second test also looks for <if> elements in
    // the XML: a condition that was written but rejected has its own message and should not cause
    // another.
    if (pt.fromState < 0 && t.conditions.empty())
      r.Fault(n, "", "a transition from any state needs a condition");
    else if (t.conditions.empty() && !t.hasExitTime && n.children("if").begin() == n.children("if").end())
      r.Fault(n, "", "a transition needs a condition or an exit time");
    if (t.to < 0) return;
    if (pt.fromState < 0)
      layer.anyState.push_back(std::move(t));
    else
      layer.states[pt.fromState].transitions.push_back(std::move(t));
  }

  // Parameters and clips may stand anywhere among the root's children, even after the layers that
  // use them, because the first pass skips layers and the second reads nothing else.
  void Parse(pugi::xml_node root) {
    if (std::string_view(root.name()) != "controller") {
      r.Fault(root, "", std::string("the root element is <") + root.name() + ">, not <controller>");
      return;
    }
    CheckAttributes(root, {"name"});
    for (pugi::xml_node n : root.children()) {
      if (n.type() != pugi::node_element) continue;
      const std::string_view kind = n.name();
      if (kind == "parameter")
        Parameter(n);
      else if (kind == "clip")
        Clip(n);
      else if (kind != "layer")
        r.Fault(n, "", std::string("unknown element <") + n.name() + ">");
    }
    for (pugi::xml_node n : root.children("layer")) Layer(n);
    if (c.layers_.empty()) r.Fault(root, "", "a controller needs at least one <layer>");
    for (const PendingClip& pc : stateClips) {
      const std::string name = pc.node.attribute("clip").value();
      // -1 remains when the name is empty, leaving the state without a clip; an unknown name is
      // also a fault. Names are unique, so the loop finds at most one match.
      int index = -1;
      for (size_t i = 0; i < c.clips_.size(); ++i)
        if (c.clips_[i].name == name) index = static_cast<int>(i);
      if (index < 0 && !name.empty()) r.Fault(pc.node, "clip", "no clip \"" + name + "\"");
      c.layers_[pc.layer].states[pc.state].clip = index;
    }
    for (const PendingTransition& pt : transitions) Transition(pt);
  }
};

// Returns null with error filled in when the XML cannot be parsed or when the reader holds any
// fault; in the second case error has one line per fault.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& fileName,
                                                                    std::string& error) {
  std::string parseError;
  auto doc = XmlDocument::Parse(std::string(text), fileName, parseError);
  if (!doc) {
    error = parseError;
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  XmlReader reader(doc);
  // Aggregate initialisation follows the order of the members: reader, controller, then the two
  // empty queues. Reordering the fields breaks this line.
  ControllerParser parser{reader, *controller, {}, {}};
  parser.Parse(doc->root());
  if (!reader.ok()) {
    error.clear();
    for (const ContentError& e : reader.errors()) error += (error.empty() ? "" : "\n") + e.ToString();
    return nullptr;
  }
  std::string path = fileName;
  // path_ is kept without the extension: "anim/door.xml" becomes "anim/door".
  if (path.ends_with(".xml")) path.resize(path.size() - 4);
  controller->path_ = path;
  return controller;
}

AnimatorControllerPtr AnimatorController::Load(std::string_view path) {
  // One cache for the whole program, created on the first call.
  static ResourceCache<const AnimatorController> cache;
  return Resources::Load(cache, path, {".xml"}, "animator controller",
                         [&](const std::filesystem::path& file, std::string& error) -> AnimatorControllerPtr {
                           std::optional<std::string> text = Resources::ReadFile(file, error);
                           // The extension is added so that messages name a file; Parse takes it
                           // off again for path_. A file that cannot be read gives null, with
                           // error set by ReadFile.
                           return text ? Parse(*text, std::string(path) + ".xml", error) : nullptr;
                         });
}

// An empty field is valid and means no controller. The only failure is a refused path, which is
// checked before Load so that it is never looked up.
bool FieldCodec<AnimatorControllerPtr>::Parse(const FieldInput& in, AnimatorControllerPtr& out, std::string& error) {
  if (in.text.empty()) {
    out = nullptr;
    return true;
  }
  if (!Resources::IsSafePath(in.text)) {
    error = "controller path \"" + in.text + "\" is refused (it must stay inside the content)";
    return false;
  }
  // Like a missing picture, a missing or broken controller is logged and
  // leaves the animator without one; the screen still opens.
  out = AnimatorController::Load(in.text);
  return true;
}

}  // namespace platform
