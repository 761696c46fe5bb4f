#include "platform/core/object.h"

#include <vector>

namespace platform {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never used, so a default Ref is always empty. The tables are
// never freed: an object that outlives main (a static) still finds its slot.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

void Acquire(Object* object, uint32_t& slot, uint32_t& generation) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot].object = object;
  generation = slots[slot].generation;
}
}  // namespace

Object::Object() { Acquire(this, slot_, generation_); }
Object::Object(const Object&) { Acquire(this, slot_, generation_); }

Object::~Object() {
  auto& s = Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot_);
}

namespace detail {
Object* LookupObject(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace platform
