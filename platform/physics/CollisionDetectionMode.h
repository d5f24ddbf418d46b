#pragma once

// Discrete tests contacts at the end of each step only; Continuous also sweeps
// the body along its motion so a fast body cannot pass through a thin one.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };
