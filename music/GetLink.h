#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class InputField;
class Text;

// The import dialog: the player types or pastes the path of an audio file and
// OK copies it into the song folder as the next song; a file dropped on the
// window over the song list goes the same way without the OK. The copy is
// always named by its number ("Songs/<n>.mp3" in the data folder), whatever
// the picked file is called, so no picked name can place it anywhere else.
class GetLink : public ComponentOf<GetLink> {
 public:
  // Files above this size are refused.
  static constexpr std::uintmax_t kMaxBytes = 50ull * 1024 * 1024;

  Ref<InputField> loadFileText;
  Ref<GameObject> ok_Button;
  // Where a refused file says why.
  Ref<Text> message;
  // Number the next import gets.
  int count = 0;

  GetLink();
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  void OkButtonClicked();
  // Validates and copies; on success stores the name, adds the song's button and closes the dialog.
  // Returns the song number, or 0 with the reason in `message`.
  int CopySoundFileAndSaveData(std::string_view path);
  // A dropped file needs no OK: the dialog opens with its path and imports it at once, closing again
  // on success. Returns what CopySoundFileAndSaveData returns.
  int ImportDropped(std::string_view path);

  // A typed or dropped path as a file path: blanks and quotes trimmed, a "file://" address decoded.
  static std::filesystem::path CleanPath(std::string_view typed);
  // One past the highest stored song number.
  static int NextSongNumber();
  // The song folder in the data folder.
  static std::filesystem::path SongFolder();

 private:
  void Refuse(std::string_view key, std::string_view english);
};
