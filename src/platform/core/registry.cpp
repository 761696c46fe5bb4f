/*
 * Keeps the process-wide table of component types, and uses it to call methods by name on one
 * component, on a node or on a whole subtree. Types must be added before lookups can find them; a
 * call goes from the component's dynamic type to its TypeInfo, then to the MethodInfo that carries
 * it out.
 */
#include "platform/core/registry.h"

#include "platform/core/log.h"
#include "platform/core/node.h"

namespace platform {
namespace {
// byName owns the TypeInfo objects and byType only points at them, so an entry must leave byType
// before its owner is replaced.
struct Tables {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
Tables& TheTables() {
  static Tables t;
  return t;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  auto it = fields.find(field);
  return it == fields.end() ? nullptr : &it->second;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  auto it = methods.find(method);
  return it == methods.end() ? nullptr : &it->second;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
  Tables& t = TheTables();
  auto& slot = t.byName[name];
  if (slot) {
    Log::Error("Type '" + name + "' is registered twice; the later one wins");
    // The earlier type no longer has a name; its entry must not outlive it.
    std::erase_if(t.byType, [&](const auto& entry) { return entry.second == slot.get(); });
  }
  // On a repeated name this destroys the earlier TypeInfo, so pointers to it from Find must not be
  // kept across registration.
  slot = std::make_unique<TypeInfo>();
  slot->name = std::move(name);
  slot->type = type;
  t.byType[type] = slot.get();
  return *slot;
}

const TypeInfo* Registry::Find(std::string_view name) {
  Tables& t = TheTables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) {
  Tables& t = TheTables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

// An exact name wins. Otherwise the part after the last dot must match: "Button" finds
// "UI.Button", but gives null if "Game.Button" exists too.
const TypeInfo* Registry::FindByShortOrFull(std::string_view name) {
  if (const TypeInfo* exact = Find(name)) return exact;
  const TypeInfo* found = nullptr;
  for (const auto& [full, info] : TheTables().byName) {
    const size_t dot = full.rfind('.');
    if (dot != std::string::npos && std::string_view(full).substr(dot + 1) == name) {
      if (found) return nullptr;  // ambiguous
      found = info.get();
    }
  }
  return found;
}

// typeid on the object yields its most derived class, so a subclass needs its own registration and
// does not fall back to its base.
const TypeInfo* Component::type() const { return Registry::Find(std::type_index(typeid(*this))); }

bool CallMethod(Component& component, std::string_view method, const Value& arg, std::string& error) {
  const TypeInfo* t = component.type();
  if (!t) {
    error = "the component's type is not registered";
    return false;
  }
  const MethodInfo* m = t->FindMethod(method);
  if (!m) {
    error = t->name + " has no method '" + std::string(method) + "'";
    return false;
  }
  return m->call(component, arg, error);
}

int SendMessage(Node& node, std::string_view method, const Value& arg, bool requireReceiver) {
  // A called method may add or destroy components, so the loop runs over a snapshot of handles;
  // destroyed ones read null and are skipped, and newly added ones are not called.
  std::vector<Ref<Component>> list;
  for (const auto& c : node.components()) list.emplace_back(c.get());
  int received = 0;
  for (auto& ref : list) {
    Component* c = ref.get();
    if (!c || !c->type() || !c->type()->FindMethod(method)) continue;
    // Counted before the call, so a receiver whose method fails still counts and the failure is
    // logged separately.
    ++received;
    std::string error;
    if (!CallMethod(*c, method, arg, error))
      Log::Error("SendMessage '" + std::string(method) + "' to '" + node.name() + "': " + error);
  }
  if (received == 0 && requireReceiver)
    Log::Error("SendMessage '" + std::string(method) + "' to '" + node.name() + "' has no receiver");
  return received;
}

int BroadcastMessage(Node& node, std::string_view method, const Value& arg) {
  int received = SendMessage(node, method, arg);
  std::vector<Ref<Node>> children;
  // The children are listed after this node's own components have run, so children those added are
  // included. From there on the handles guard against siblings destroyed by a message.
  for (int i = 0; i < node.childCount(); ++i) children.emplace_back(node.child(i));
  for (auto& ref : children)
    if (Node* ch = ref.get()) received += BroadcastMessage(*ch, method, arg);
  return received;
}

}  // namespace platform
