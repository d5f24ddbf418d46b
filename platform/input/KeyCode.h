#pragma once

// Keys the game reads. The Android back key arrives as Escape.
enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow };
