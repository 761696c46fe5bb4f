#pragma once
// Critically damped smoothing towards a moving target: each call moves
// `current` one time step of dt seconds towards `target`, reaching it in
// about smoothTime seconds without overshoot, and keeps its speed in
// `velocity` between calls (start it at zero).
#include <limits>

#include "platform/core/math.h"

namespace platform {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace platform
