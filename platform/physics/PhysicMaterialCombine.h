#pragma once

// How the bounciness or friction of two touching materials combine. When the
// two materials ask for different rules, the one later in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };
