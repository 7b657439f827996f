#pragma once
// Vector and rotation types shared by every layer: glm values in world units.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;  // constructed as Quat(w, x, y, z)
