#pragma once

class AudioManager;

// The song player's object "AudioManager", kept across scene loads: its own
// canvas above the menus, whose first child "SongList" (a dimmed screen,
// drawn only while the list is open) holds "Panels": the portrait card with
// the search box, the all / own songs tabs, the scrolling list of songs and
// Skip, and an empty landscape panel. The song-button template and the
// English build-progress labels sit hidden on the same object.
class SongListContent final {
 public:
  static constexpr const char* kObjectName = "AudioManager";
  // Above the menus, below the toast.
  static constexpr int kSortingOrder = 50;
  static constexpr const char* kSkipButton = "SkipBtn";
  static constexpr const char* kSearchField = "Search";
  static constexpr const char* kImportDialog = "ImportSong";

  // The song player: the surviving one, else a new one built closed.
  static AudioManager* Ensure();
};
