#pragma once

// Whether a Rigidbody's drawn pose is blended between its last two fixed steps.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };
