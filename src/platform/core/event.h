#pragma once
// A list of listeners, as on a button's click. Bound listeners come from
// screen files ("Canvas/App:Aplikacija.OpenPanel(Options)") and call a
// registered method by name; code adds plain callbacks. Invoke calls the
// bound ones first, in order, then the callbacks.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/value.h"

namespace platform {

struct ListenerBinding {
  Ref<Node> target;
  std::string type;    // registered type name (full or short), or "Node"
  std::string method;
  bool hasArgument = false;
  Value argument;      // fixed argument from the screen file
};

class Event {
 public:
  Event() = default;
  // A copy (as Instantiate makes) keeps the bound listeners but not the code
  // callbacks: those were added by the original's owners and act on them.
  Event(const Event& other) : bindings_(other.bindings_) {}
  Event& operator=(const Event& other) {
    bindings_ = other.bindings_;
    callbacks_.clear();
    return *this;
  }
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;

  // Calls every listener; a bound listener without a fixed argument gets `arg`.
  // Listeners added or removed meanwhile take effect from the next call.
  void Invoke(const Value& arg = {}) const;
  void AddListener(std::function<void(const Value&)> listener);
  void AddListener(std::function<void()> listener);
  // Removes the code callbacks; the bound listeners of the screen file stay.
  void RemoveAllListeners() { callbacks_.clear(); }
  void AddBinding(ListenerBinding binding) { bindings_.push_back(std::move(binding)); }
  const std::vector<ListenerBinding>& bindings() const { return bindings_; }
  std::vector<ListenerBinding>& bindings() { return bindings_; }
  size_t listenerCount() const { return bindings_.size() + callbacks_.size(); }

  // Parses "target-path:Type.Method(arg)"; false with an error on bad text.
  static bool ParseBinding(std::string_view text, const FieldInput& context, ListenerBinding& out, std::string& error);

 private:
  std::vector<ListenerBinding> bindings_;
  std::vector<std::function<void(const Value&)>> callbacks_;
};

template <>
struct FieldCodec<Event> {
  static bool Parse(const FieldInput& in, Event& out, std::string& error);
  static void Remap(Event& event, const RefRemap& map);
};

}  // namespace platform
