#pragma once

class AudioManager;

// The song player's object "AudioManager", kept across scene loads: its own
// canvas above the menus, whose first child "SongList" (a dimmed screen,
// drawn only while the list is open) holds "Panels". Until the song list is
// built, Panels is one card with a single line and a Skip button.
class SongListContent final {
 public:
  static constexpr const char* kObjectName = "AudioManager";
  // Above the menus, below the toast.
  static constexpr int kSortingOrder = 50;
  static constexpr const char* kSkipButton = "SkipBtn";

  // The song player: the surviving one, else a new one built closed.
  static AudioManager* Ensure();
};
