/*
 * Turns listener text from screen files into bindings and calls them by name when the event fires.
 * ParseBinding resolves the target node and checks the type and method against the registry, but
 * stores only a node reference and two names. Invoke therefore looks the component up again on
 * each call and logs whatever no longer fits. After a tree is copied, Remap redirects the node
 * references held in the bindings.
 */
#include "platform/core/event.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace platform {
namespace {
// Must agree with the branches of CallNodeMethod. A name found only here would load and then fail
// in Invoke, and a branch missing here would be refused by ParseBinding.
const char* const kNodeMethods[] = {"SetActive", "SetAsLastSibling", "SetAsFirstSibling"};

bool IsNodeMethod(const std::string& method) {
  for (const char* m : kNodeMethods)
    if (method == m) return true;
  return false;
}

// The node methods a listener may call on a node itself ("Node.SetActive(false)").
bool CallNodeMethod(Node& node, const std::string& method, const Value& arg, std::string& error) {
  if (method == "SetActive") {
    bool active = false;
    // Text arrives unconverted from the screen file: "False" and "0" give false, while "2" is no
    // bool word, parses as a number and counts as true because it is not zero.
    if (!ArgCodec<bool>::From(arg, active, error)) return false;
    node.SetActive(active);
    return true;
  }
  // The comma runs the call and then yields true. arg is ignored, so a fixed argument does no harm
  // here.
  if (method == "SetAsLastSibling") return node.SetAsLastSibling(), true;
  if (method == "SetAsFirstSibling") return node.SetAsFirstSibling(), true;
  error = "Node has no method '" + method + "'";
  return false;
}
}  // namespace

void Event::AddListener(std::function<void(const Value&)> listener) { callbacks_.push_back(std::move(listener)); }

void Event::AddListener(std::function<void()> listener) {
  // The wrapper drops the argument, so both kinds of callback share one list and keep the order in
  // which they were added.
  callbacks_.push_back([l = std::move(listener)](const Value&) { l(); });
}

void Event::Invoke(const Value& arg) const {
  // Copies: a listener may change this event's listeners.
  const auto bindings = bindings_;
  const auto callbacks = callbacks_;
  for (const ListenerBinding& b : bindings) {
    // Read only when the binding's turn comes, so a node destroyed by an earlier listener of this
    // same call is skipped without an error.
    Node* target = b.target.get();
    if (!target) continue;  // the target was destroyed
    const Value& value = b.hasArgument ? b.argument : arg;
    std::string error;
    bool ok = false;
    if (b.type == "Node") {
      ok = CallNodeMethod(*target, b.method, value, error);
    } else {
      const TypeInfo* type = Registry::FindByShortOrFull(b.type);
      Component* receiver = nullptr;
      if (type)
        for (const auto& c : target->components())
          if (c->type() == type) {
            // The first component of exactly this type receives the call; further ones of the same
            // type on the node do not.
            receiver = c.get();
            break;
          }
      if (!receiver)
        error = "node '" + target->name() + "' has no component " + b.type;
      else
        ok = CallMethod(*receiver, b.method, value, error);
    }
    // A failed listener is logged and the loop goes on, so it does not keep the later ones from
    // running.
    if (!ok) Log::Error("Listener " + b.type + "." + b.method + " failed: " + error);
  }
  for (const auto& c : callbacks) c(arg);
}

// "Canvas/App:Aplikacija.OpenPanel(Options)" gives the path "Canvas/App", the type "Aplikacija",
// the method "OpenPanel" and the argument "Options". On failure out may already be partly filled,
// so callers should drop it.
bool Event::ParseBinding(std::string_view text, const FieldInput& context, ListenerBinding& out, std::string& error) {
  // The first colon ends the path, which leaves later ones, as in "(ref:.)", to the argument.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    error = "listener '" + std::string(text) + "' is not target-path:Type.Method(arg)";
    return false;
  }
  std::string_view call = text.substr(colon + 1);
  std::string_view arg;
  bool hasArg = false;
  if (const size_t open = call.find('('); open != std::string_view::npos) {
    if (call.back() != ')') {
      error = "listener '" + std::string(text) + "' lacks its closing parenthesis";
      return false;
    }
    // Runs from the first "(" to the final ")", so "T.M(a(b))" yields "a(b)".
    arg = call.substr(open + 1, call.size() - open - 2);
    call = call.substr(0, open);
    hasArg = true;
  }
  // Searched from the end because a full type name may hold dots: "A.B.Run" is type "A.B", method
  // "Run". The argument is already cut off, so a dot in "(0.5)" cannot move the split.
  const size_t dot = call.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size()) {
    error = "listener '" + std::string(text) + "' does not name Type.Method";
    return false;
  }
  // Copying the context keeps its holder and resolver, which relative paths such as "." need.
  FieldInput target = context;
  target.text = std::string(text.substr(0, colon));
  target.isRef = true;
  Node* node = codec::ResolveNode(target, error);
  if (!node) return false;
  out.target = node;
  out.type = std::string(call.substr(0, dot));
  out.method = std::string(call.substr(dot + 1));
  // Both the type and its method are checked now, so a slip in a screen file
  // is reported when it loads rather than when the button is pressed.
  if (out.type == "Node") {
    if (!IsNodeMethod(out.method)) {
      error = "listener names the unknown method 'Node." + out.method + "'";
      return false;
    }
  } else if (const TypeInfo* type = Registry::FindByShortOrFull(out.type); !type) {
    error = "listener names the unknown type '" + out.type + "'";
    return false;
  } else if (!type->FindMethod(out.method)) {
    error = "listener names the unknown method '" + out.type + "." + out.method + "'";
    return false;
  }
  // An empty "()" passes the event's own argument, as no parentheses do.
  out.hasArgument = hasArg && !arg.empty();
  if (!out.hasArgument) return true;
  // "ref:path" hands the method a node of the screen (a button passing
  // itself with "ref:."), resolved now like a field's reference.
  if (constexpr std::string_view kRef = "ref:"; arg.substr(0, kRef.size()) == kRef) {
    FieldInput argTarget = context;
    argTarget.text = std::string(arg.substr(kRef.size()));
    argTarget.isRef = true;
    Node* argNode = codec::ResolveNode(argTarget, error);
    if (!argNode) return false;
    // Held as a Ref<Node> rather than as text, so Remap can recognise it and point it at the copy.
    out.argument = Ref<Node>(argNode);
  } else {
    // Not checked against the parameter here: "Node.SetActive(abc)" loads and fails only in
    // Invoke.
    out.argument = std::string(arg);
  }
  return true;
}

bool FieldCodec<Event>::Parse(const FieldInput& in, Event& out, std::string& error) {
  // Drops everything the event held before, code callbacks included.
  out = Event{};
  auto add = [&](const FieldInput& item) {
    ListenerBinding b;
    if (!Event::ParseBinding(item.text, item, b, error)) return false;
    out.AddBinding(std::move(b));
    return true;
  };
  // Empty text means an event without listeners, but an empty item inside a list fails for want of
  // a colon.
  if (!in.isList) return in.text.empty() || add(in);
  for (const auto& item : in.items)
    if (!add(item)) return false;
  return true;
}

void FieldCodec<Event>::Remap(Event& event, const RefRemap& map) {
  for (auto& b : event.bindings()) {
    RemapRef(b.target, map);
    if (auto* node = std::get_if<Ref<Node>>(&b.argument)) RemapRef(*node, map);
  }
}

}  // namespace platform
