#pragma once
// Base of nodes and components, and Ref<T>: a handle that reads empty once
// its target is destroyed. Every object owns a slot in one table; a slot's
// generation changes when its object dies, so a stale Ref simply misses.
#include <cstdint>
#include <type_traits>

namespace platform {

class Object {
 public:
  Object();
  // A copy is a new object with a slot of its own.
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // True from Destroy() until the object is really gone at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Runtime;
  friend class Node;
  friend struct Lifecycle;
  uint32_t slot_;
  uint32_t generation_;
  bool destroyPending_ = false;
};

namespace detail {
// The live object in a slot with this generation, or null.
Object* LookupObject(uint32_t slot, uint32_t generation);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, like a pointer
    if (target) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  // The target, or null once it was destroyed (or when never set).
  T* get() const { return static_cast<T*>(detail::LookupObject(slot_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
