#pragma once
// A method argument passed by name: nothing, a bool, a number, a text, a node
// or a component.
#include <string>
#include <variant>

#include "platform/core/object.h"

namespace platform {

class Node;
class Component;

using Value = std::variant<std::monostate, bool, double, std::string, Ref<Node>, Ref<Component>>;

}  // namespace platform
