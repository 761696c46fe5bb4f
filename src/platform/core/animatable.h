#pragma once
// What animators and tweens may change on a component besides the node's
// transform: its colour (alpha is colour.a) and, where it has one, a fill
// amount. Images, texts, sprite renderers and canvas groups implement it.
#include "platform/core/math.h"

namespace platform {

class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual Color animColor() const = 0;
  virtual void SetAnimColor(Color color) = 0;
  virtual bool hasFill() const { return false; }
  virtual float animFill() const { return 0; }
  virtual void SetAnimFill(float) {}
};

}  // namespace platform
