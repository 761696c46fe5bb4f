#include "platform/world/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The spring's exponential decay by a third-order approximation, as game
// engines do; stable for any step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  Vec3 v{velocity, 0, 0};
  const float out = SmoothDamp(Vec3{current, 0, 0}, Vec3{target, 0, 0}, v, smoothTime, dt, maxSpeed).x;
  velocity = v.x;
  return out;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  // The step is limited by the highest speed.
  const float maxChange = maxSpeed * smoothTime;
  const float length = std::sqrt(change.x * change.x + change.y * change.y + change.z * change.z);
  if (length > maxChange && length > 0) change = change * (maxChange / length);
  const Vec3 goal = current - change;
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = goal + (change + temp) * decay;
  // Never past the target.
  const Vec3 toTarget = target - current, toOut = out - target;
  if (toTarget.x * toOut.x + toTarget.y * toOut.y + toTarget.z * toOut.z > 0) {
    out = target;
    velocity = (out - target) * (1.0f / dt);
  }
  return out;
}

}  // namespace platform
