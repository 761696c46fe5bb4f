/*
 * Builds node trees from screen and prefab XML. BuildFile parses the text, creates nodes and
 * components while only noting their fields, and sets those fields once the file's whole tree
 * exists, so a reference can point forward. Prefabs come through PrefabAt, which keeps each
 * finished template in prefabs_ and re-enters BuildFile for nested ones, with building_ listing
 * those under way to stop cycles. Faults are collected with file and line, and a single one fails
 * the file, in which case it hands out no nodes.
 */
#include "platform/io/screen_loader.h"

#include <algorithm>
#include <utility>

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/io/nesting.h"
#include "platform/io/resources.h"
#include "platform/io/xml.h"

namespace platform {

// The state of building one file: its document, the nodes made so far and
// the fields to set once every node exists.
struct ScreenLoader::Building {
  // Lives for one BuildFile call. The pointers in roots and fields own nothing; BuildFile's local
  // list owns the nodes. doc must outlast the pending elements, since a pugi node is only a handle
  // into its document.
  ScreenLoader& loader;
  std::shared_ptr<XmlDocument> doc;
  std::vector<std::string> errors;
  std::vector<Node*> roots;
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    pugi::xml_node element;
  };
  std::vector<PendingField> fields;
  RefResolver resolver;
  std::vector<std::string>* notices = nullptr;  // what the field being set made do without

  // Records the fault and lets building go on, so one run can report several. A line reads like
  // "Screens/Menu.xml:12: a node needs a name".
  void Fault(pugi::xml_node at, const std::string& message) {
    errors.push_back(doc->fileName() + ":" + std::to_string(doc->LineOf(at)) + ": " + message);
  }

  Node* ResolvePath(std::string_view path, Node* holder) const {
    if (path == ".") return holder;
    if (path.starts_with("./")) return holder ? holder->Find(path.substr(2)) : nullptr;
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // For "Menu/Title" the first root named "Menu" decides: if it has no "Title", the result is
    // null and the loaded scenes are not asked. "Menu" alone gives the root itself.
    for (Node* r : roots)
      if (r->name() == first) return slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
    // Objects that outlive screens (and the screen already loaded) are found too.
    return Runtime::Current() ? SceneManager::Find(path) : nullptr;
  }

  FieldInput Input(pugi::xml_node el, Node* holder) const {
    FieldInput in;
    in.holder = holder;
    in.resolver = &resolver;
    in.notices = notices;
    // The first form present wins: ref, prefab, value, item children, then the element's own text.
    // An attribute that is present but empty still counts. Items pass through the same choice, so
    // a list can hold references or further lists.
    if (auto a = el.attribute("ref")) {
      in.text = a.value();
      in.isRef = true;
    } else if (auto p = el.attribute("prefab")) {
      in.text = p.value();
      in.isPrefab = true;
    } else if (auto v = el.attribute("value")) {
      in.text = v.value();
    } else if (el.child("item")) {
      in.isList = true;
      for (pugi::xml_node item : el.children("item")) in.items.push_back(Input(item, holder));
    } else {
      in.text = el.text().get();
    }
    return in;
  }
};

namespace {
// Reads an attribute through the field codec of its type; true when present
// and well formed, a fault ("pos is not an x,y[,z] triple: '1'") when not.
template <class T>
bool ParseAttribute(pugi::xml_node el, const char* name, T& out,
                    const std::function<void(const std::string&)>& fault) {
  pugi::xml_attribute a = el.attribute(name);
  // False covers both an absent and a malformed attribute, so callers act on a value only on true;
  // the malformed one is also reported through fault.
  if (!a) return false;
  FieldInput in;
  in.text = a.value();
  std::string error;
  if (FieldCodec<T>::Parse(in, out, error)) return true;
  fault(std::string(name) + " is " + error);
  return false;
}

// Node levels from a node down to its deepest descendant (1 for a leaf).
int Height(const Node& top) {
  int height = 0;
  // An explicit stack, so a deep tree costs no call depth. Each entry carries its level: a node
  // with a child that has a child gives 1, 2 and 3, so the height is 3.
  std::vector<std::pair<const Node*, int>> open{{&top, 1}};
  while (!open.empty()) {
    const auto [node, level] = open.back();
    open.pop_back();
    height = std::max(height, level);
    for (int i = 0; i < node->childCount(); ++i) open.emplace_back(node->child(i), level + 1);
  }
  return height;
}

const std::string kTooDeep = "nodes nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";

// Includes persistent and prefab, which are read outside ApplyNodeAttributes. An attribute not
// listed here is a fault, so support for a new one needs an entry.
const char* const kNodeAttributes[] = {"name", "tag", "layer", "active", "persistent", "pos", "rot", "scale",
                                       "anchorMin", "anchorMax", "pivot", "anchoredPos", "size", "stretch",
                                       "prefab"};
}  // namespace

// Hands prefab requests to the loader's own methods. It holds a plain reference, so the loader
// must outlive any use of this object, even through a shared pointer kept elsewhere.
class ScreenLoader::Deferred : public DeferredPrefabs {
 public:
  explicit Deferred(ScreenLoader& loader) : loader_(loader) {}
  bool Exists(std::string_view path) override { return loader_.exists_(path); }
  Node* Build(std::string_view path, std::string& error) override { return loader_.Prefab(path, error); }
  std::optional<std::string> TopName(std::string_view path) override { return loader_.TopName(path); }

 private:
  ScreenLoader& loader_;
};

ScreenLoader::ScreenLoader()
    : ScreenLoader([](std::string_view path) -> std::optional<std::string> {
        // Find is asked first because LoadText logs a missing file and also accepts .json and
        // .txt; a screen without an .xml file ends here with no such log line.
        auto file = Resources::Find(path, {".xml"});
        if (!file) return std::nullopt;
        return Resources::LoadText(path);
      }) {
  // Replaces the test set by the delegated constructor, which would read the whole text just to
  // learn that it exists.
  exists_ = [](std::string_view path) { return Resources::Find(path, {".xml"}).has_value(); };
}

ScreenLoader::ScreenLoader(TextSource source)
    : source_(std::move(source)),
      exists_([this](std::string_view path) { return source_(path).has_value(); }),
      deferred_(std::make_shared<Deferred>(*this)) {}
ScreenLoader::~ScreenLoader() = default;

// The builder captures this loader, which must therefore stay alive as long as the scene manager
// may call it.
void ScreenLoader::Install() {
  SceneManager::SetScreenBuilder(
      [this](const std::string& name, std::vector<std::unique_ptr<Node>>& roots, std::string& error) {
        return Build(name, roots, error);
      });
}

namespace {
// One rule shared by all loaders, empty until SetStandIn is called; Build tests for that before
// using it.
ScreenLoader::StandIn& StandInRule() {
  static ScreenLoader::StandIn rule;
  return rule;
}
}  // namespace

bool ScreenLoader::SetStandIn(StandIn standIn) {
  StandInRule() = std::move(standIn);
  return true;
}

bool ScreenLoader::Build(const std::string& screenName, std::vector<std::unique_ptr<Node>>& roots,
                         std::string& error) {
  const std::string path = "Screens/" + screenName;
  std::string file = path;
  auto text = source_(path);
  // Asked only when the screen's own file gives no text. If the rule answers "Default" for "Shop",
  // "Screens/Default" is read and faults name "Screens/Default.xml"; if that fails too, the error
  // still names "Screens/Shop".
  if (!text && StandInRule()) {
    if (std::optional<std::string> standIn = StandInRule()(screenName)) {
      file = "Screens/" + *standIn;
      text = source_(file);
    }
  }
  if (!text) {
    error = "no screen file " + path;
    return false;
  }
  return BuildFromString(*text, file + ".xml", roots, error);
}

namespace {
// Applies a node's own attributes; used for nodes and prefab instances.
void ApplyNodeAttributes(Node& node, pugi::xml_node el, const std::function<void(const std::string&)>& fault) {
  // Only attributes that are present are applied, so an instance keeps its prefab's values for the
  // rest.
  if (auto a = el.attribute("name")) node.SetName(a.value());
  if (auto a = el.attribute("tag")) node.tag = a.value();
  ParseAttribute(el, "layer", node.layer, fault);
  if (bool active = true; ParseAttribute(el, "active", active, fault)) node.SetActive(active);
  // Comes before the rect attributes so that they can override it: with stretch and a size, the
  // anchors stay at 0 and 1 while sizeDelta takes the given size.
  if (bool stretch = false; ParseAttribute(el, "stretch", stretch, fault) && stretch) {
    node.rect.anchorMin = {0, 0};
    node.rect.anchorMax = {1, 1};
    node.rect.sizeDelta = {0, 0};
  }
  ParseAttribute(el, "pos", node.localPosition, fault);
  ParseAttribute(el, "rot", node.localEulerAngles, fault);
  ParseAttribute(el, "scale", node.localScale, fault);
  ParseAttribute(el, "anchorMin", node.rect.anchorMin, fault);
  ParseAttribute(el, "anchorMax", node.rect.anchorMax, fault);
  ParseAttribute(el, "pivot", node.rect.pivot, fault);
  ParseAttribute(el, "anchoredPos", node.rect.anchoredPosition, fault);
  ParseAttribute(el, "size", node.rect.sizeDelta, fault);
  for (pugi::xml_attribute a : el.attributes()) {
    const bool known = std::any_of(std::begin(kNodeAttributes), std::end(kNodeAttributes),
                                   [&](const char* k) { return std::string_view(k) == a.name(); });
    if (!known) fault(std::string("unknown node attribute '") + a.name() + "'");
  }
}
}  // namespace

bool ScreenLoader::BuildFromString(std::string_view xml, const std::string& fileName,
                                   std::vector<std::unique_ptr<Node>>& roots, std::string& error) {
  return BuildFile(xml, fileName, false, 1, roots, error);
}

// topDepth is the level where the file's top nodes stand: 1 for a screen or a prefab asked for
// directly, otherwise the level of the instance that first needs the prefab. roots is appended to
// only on success; after a fault the nodes made so far are destroyed with the local list.
bool ScreenLoader::BuildFile(std::string_view xml, const std::string& fileName, bool prefab, int topDepth,
                             std::vector<std::unique_ptr<Node>>& roots, std::string& error) {
  std::string parseError;
  auto doc = XmlDocument::Parse(std::string(xml), fileName, parseError);
  if (!doc) {
    error = parseError;
    return false;
  }
  Building b{*this, doc, {}, {}, {}, {}};
  // Refers to the local b, so this resolver function is valid only during this call.
  b.resolver.node = [&b](std::string_view path, Node* holder) { return b.ResolvePath(path, holder); };
  b.resolver.prefab = [this](std::string_view path, std::string& err) { return Prefab(path, err); };
  b.resolver.deferred = deferred_;

  const pugi::xml_node top = doc->root();
  if (std::string_view(top.name()) != "screen" && std::string_view(top.name()) != "prefab") {
    b.Fault(top, std::string("the root element is <") + top.name() + ">, not <screen> or <prefab>");
  }

  // depth: the node level of el in the screen being built, counted across
  // the prefabs that bring this file in; node walks recurse, so it is bounded.
  std::function<std::unique_ptr<Node>(pugi::xml_node, int)> makeNode = [&](pugi::xml_node el,
                                                                           int depth) -> std::unique_ptr<Node> {
    std::unique_ptr<Node> node;
    auto fault = [&](const std::string& m) { b.Fault(el, m); };
    // Returning before the children are visited is what ends the recursion.
    if (depth > kMaxNestingDepth) {
      fault(kTooDeep);
      return nullptr;
    }
    // Compared with topDepth, not 1, since a prefab first used at level 3 has its top node there.
    if (depth != topDepth && el.attribute("persistent")) fault("persistent applies to top-level nodes only");
    if (std::string_view(el.name()) == "instance") {
      const char* path = el.attribute("prefab").value();
      std::string err;
      Node* prefab = PrefabAt(path, depth, err);
      if (!prefab) {
        b.Fault(el, err);
        return nullptr;
      }
      // A template built for a shallower place may not fit here.
      if (const int height = Height(*prefab); depth - 1 + height > kMaxNestingDepth) {
        // A cached template was checked only for the depth of its first use, so it is measured
        // again for this place. At level 3 with a height of 4 it fills levels 3 to 6, which is
        // depth - 1 + height.
        fault(kTooDeep + " (prefab " + path + " is " + std::to_string(height) + " levels deep)");
        return nullptr;
      }
      // A clone, so the attributes and children applied below change this copy and leave the
      // template as built for the next instance.
      node = CloneTree(*prefab);
    } else {
      node = std::make_unique<Node>(el.attribute("name").value());
      if (!el.attribute("name")) b.Fault(el, "a node needs a name");
    }
    ApplyNodeAttributes(*node, el, fault);
    for (pugi::xml_node child : el.children()) {
      const std::string_view kind = child.name();
      if (kind == "node" || kind == "instance") {
        if (auto made = makeNode(child, depth + 1)) node->AddChild(std::move(made));
      } else if (kind == "component") {
        const char* typeName = child.attribute("type").value();
        const TypeInfo* type = Registry::Find(typeName);
        if (!type || !type->create) {
          b.Fault(child, std::string("unknown component type '") + typeName + "'");
          continue;
        }
        // makeNode returns null only before its node exists, so a node that receives components is
        // kept by its parent or by made. The raw pointers stored in fields therefore stay valid
        // until the fields are set.
        Component* c = node->AddComponent(type->create());
        if (bool enabled = true; ParseAttribute(child, "enabled", enabled, [&](const std::string& m) {
              b.Fault(child, m);
            }))
          c->SetEnabled(enabled);
        for (pugi::xml_node f : child.children("field")) {
          const FieldInfo* info = type->FindField(f.attribute("name").value());
          if (!info)
            b.Fault(f, type->name + " has no field '" + f.attribute("name").value() + "'");
          else
            b.fields.push_back({c, info, f});
        }
      } else if (child.type() == pugi::node_element) {
        b.Fault(child, std::string("unknown element <") + child.name() + ">");
      }
    }
    return node;
  };

  std::vector<std::unique_ptr<Node>> made;
  // Runs in step with made: both grow only when makeNode gives a node, so persistent[i] belongs to
  // made[i].
  std::vector<bool> persistent;
  for (pugi::xml_node el : top.children()) {
    if (el.type() != pugi::node_element) continue;
    if (std::string_view(el.name()) != "node" && std::string_view(el.name()) != "instance") {
      b.Fault(el, std::string("unknown element <") + el.name() + ">");
      continue;
    }
    bool keep = false;
    ParseAttribute(el, "persistent", keep, [&](const std::string& m) { b.Fault(el, m); });
    if (auto n = makeNode(el, topDepth)) {
      b.roots.push_back(n.get());
      persistent.push_back(keep);
      made.push_back(std::move(n));
    }
  }
  std::vector<std::string> notices;
  if (keepNotices_) b.notices = &notices;
  // Fields are set in document order, after the last node exists. Those inside a prefab instance
  // were set when its template was built, before it was cloned.
  for (const auto& p : b.fields) {
    std::string err;
    if (!p.field->set(*p.component, b.Input(p.element, p.component->node()), err))
      b.Fault(p.element, "field '" + p.field->name + "': " + err);
    for (const std::string& notice : notices)
      notices_.push_back(doc->fileName() + ":" + std::to_string(doc->LineOf(p.element)) + ": " + notice);
    notices.clear();
  }
  if (!b.errors.empty()) {
    error.clear();
    for (const auto& e : b.errors) error += (error.empty() ? "" : "\n") + e;
    return false;
  }
  // Persistent top-level nodes join the objects that survive screen changes;
  // a prefab's own flag means nothing, as its template stays detached.
  for (size_t i = 0; i < made.size(); ++i) {
    // Without a current runtime the node goes to roots like the others. With one it leaves the
    // list, so roots can receive fewer nodes than the file has at its top level.
    if (persistent[i] && !prefab && Runtime::Current()) {
      SceneManager::PersistentScene().AddRoot(std::move(made[i]));
      continue;
    }
    roots.push_back(std::move(made[i]));
  }
  return true;
}

// Call it before building: a prefab already in prefabs_ is not built again and adds no notices of
// its own.
void ScreenLoader::KeepNotices() { keepNotices_ = true; }

std::vector<std::string> ScreenLoader::TakeNotices() { return std::exchange(notices_, {}); }

// screenName also serves as the file name in fault lines. The active scene is replaced only after
// a complete build, so a faulty text leaves it in place.
bool ScreenLoader::LoadFromString(std::string_view xml, std::string& error, const std::string& screenName) {
  std::vector<std::unique_ptr<Node>> roots;
  if (!BuildFromString(xml, screenName, roots, error)) return false;
  SceneManager::ReplaceActiveScene(screenName, std::move(roots));
  return true;
}

Node* ScreenLoader::Prefab(std::string_view path, std::string& error) { return PrefabAt(path, 1, error); }

// Learns the name from the cached template or from the XML alone, without building or caching
// anything. An instance that leaves its name to the prefab it refers to gives nothing.
std::optional<std::string> ScreenLoader::TopName(std::string_view path) {
  if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second->name();
  auto text = source_(path);
  if (!text) return std::nullopt;
  // Parsed as BuildFile parses it; the name is the one ApplyNodeAttributes
  // gives the top node.
  std::string error;
  const auto doc = XmlDocument::Parse(std::move(*text), std::string(path) + ".xml", error);
  if (!doc) return std::nullopt;
  const std::string_view kind = doc->root().name();
  if (kind != "prefab" && kind != "screen") return std::nullopt;
  pugi::xml_node top;
  for (pugi::xml_node el : doc->root().children()) {
    if (el.type() != pugi::node_element) continue;
    // A second top-level element gives nothing, in line with PrefabAt, which accepts exactly one
    // top node.
    if (top) return std::nullopt;
    top = el;
  }
  const std::string_view topKind = top.name();
  const pugi::xml_attribute name = top.attribute("name");
  if ((topKind != "node" && topKind != "instance") || !name) return std::nullopt;
  return std::string(name.value());
}

// The returned node belongs to prefabs_. depth matters only while the template is built; a cached
// one is returned whatever the depth, so the caller must check that it fits. Failures are not
// cached, and the next request tries again.
Node* ScreenLoader::PrefabAt(std::string_view path, int depth, std::string& error) {
  if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second.get();
  // If A holds an instance of B and B one of A, building_ is {A, B} when A is asked for again, and
  // the recursion stops here.
  if (std::find(building_.begin(), building_.end(), path) != building_.end()) {
    error = "prefab " + std::string(path) + " contains itself";
    return nullptr;
  }
  // Each prefab being built holds a part of the stack, even one that adds no level.
  if (building_.size() >= static_cast<size_t>(kMaxNestingDepth)) {
    error = "prefabs nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
    return nullptr;
  }
  auto text = source_(path);
  if (!text) {
    error = "no prefab file " + std::string(path);
    return nullptr;
  }
  building_.emplace_back(path);
  std::vector<std::unique_ptr<Node>> roots;
  std::string err;
  const bool ok = BuildFile(*text, std::string(path) + ".xml", true, depth, roots, err);
  // Removed before the result is looked at, so a prefab that failed can be requested again without
  // seeming to contain itself.
  building_.pop_back();
  if (!ok) {
    error = err;
    return nullptr;
  }
  if (roots.size() != 1) {
    error = "prefab " + std::string(path) + " must have exactly one top-level node";
    return nullptr;
  }
  // Taken before the move below, which leaves roots[0] null; the node keeps its address.
  Node* raw = roots[0].get();
  prefabs_.emplace(std::string(path), std::move(roots[0]));
  return raw;
}

}  // namespace platform
