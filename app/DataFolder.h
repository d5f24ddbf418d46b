#pragma once
#include <filesystem>

// Where the game's packaged files are: the tables, the generated sounds, songs and sprites and (in an
// installed game) the fonts, laid out as an installed share/torvel folder. Found at run time, so a
// binary carries no path of the machine it was built on.
class DataFolder final {
 public:
  // File every data folder holds; a folder without it is not one.
  static constexpr const char* kMarker = "variable.csv";

  // The first data folder of: $TORVEL_DATA, <folder of the binary>/../share/torvel (an installed
  // game), <folder of the binary>/share/torvel (the copy a build stages beside its binary). A
  // TORVEL_DATA that is no data folder is logged and passed over; empty (logged) when none is found.
  static std::filesystem::path Find();
  // The same for a given binary and TORVEL_DATA value (null: unset).
  static std::filesystem::path Find(const std::filesystem::path& binary, const char* environment);
};
