/*
 * Imports a song file into the data folder under the next free number. A typed path and a dropped
 * file both reach CopySoundFileAndSaveData, which cleans the path, checks the file, copies it,
 * stores its name and has the player add a button. A refusal puts its reason in the message text
 * and returns 0, leaving the dialog open; success hides the dialog and returns the song number.
 */
#include "music/GetLink.h"

#include <system_error>

#include "music/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/References.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"

namespace fs = std::filesystem;

namespace {
// Returns -1 for a character that is not a hex digit, which CleanPath uses to leave a stray
// percent sign alone.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

GetLink::GetLink() { RegisterOperation("OkButtonClicked", &GetLink::OkButtonClicked); }

void GetLink::DeclareReferences(References& refs) {
  refs.Field("loadFileText", loadFileText, References::kRequired);
  refs.Field("ok_Button", ok_Button, References::kOptional);
  refs.Field("message", message, References::kOptional);
}

void GetLink::Start() {
  if (GameObject* ok = ok_Button.get()) ok->SetActive(false);
  count = NextSongNumber();
}

// The OK button appears once the field has text; emptying the field does not hide it again here.
void GetLink::Update() {
  if (GameObject* ok = ok_Button.get())
    if (InputField* field = loadFileText.get(); field && !field->text().empty() && !ok->activeSelf())
      ok->SetActive(true);
}

fs::path GetLink::CleanPath(std::string_view typed) {
  std::string s(typed);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // Repeats because removing quotes may uncover more blanks or another pair of quotes. Only a
  // matching pair is removed, so a single quote mark at one end stays.
  for (bool again = true; again;) {
    again = false;
    while (!s.empty() && blank(s.front())) s.erase(s.begin());
    while (!s.empty() && blank(s.back())) s.pop_back();
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
      s = s.substr(1, s.size() - 2);
      again = true;
    }
  }
  // Percent codes are decoded only in file URLs; a plain path containing "%20" keeps it, as that
  // may be the real file name.
  if (s.rfind("file://", 0) == 0) {
    std::string decoded;
    for (std::size_t i = 7; i < s.size(); ++i) {
      // For "%20" the digits give 2 * 16 + 0 = 32, a space. An incomplete code such as a final
      // "%2" is copied as it stands.
      if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
        decoded += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
        i += 2;
      } else {
        decoded += s[i];
      }
    }
    // "file://localhost/x" and "file:///x" both name /x.
    if (decoded.rfind("localhost/", 0) == 0) decoded.erase(0, 9);
    s = decoded;
  }
  return fs::path(s);
}

// Numbers already stored stay taken, imported or not, so a restart never reuses one.
int GetLink::NextSongNumber() {
  // With 31 shipped songs and names stored under 32 and 33, the result is 34. A negative count is
  // treated as 0.
  int n = std::max(AudioManager::ResourceSongCount(), 0) + 1;
  while (PlayerPrefs::HasKey(std::to_string(n))) ++n;
  return n;
}

fs::path GetLink::SongFolder() { return Resources::persistentDataPath() / "Songs"; }

// The player sees the text in the chosen language, while the log keeps the English.
void GetLink::Refuse(std::string_view key, std::string_view english) {
  const std::string text = LanguageLocalizationManager::TextOr(key, english);
  Debug::Log("GetLink: " + std::string(english));
  if (Text* t = message.get()) t->SetText(text);
}

void GetLink::OkButtonClicked() {
  if (InputField* field = loadFileText.get()) CopySoundFileAndSaveData(field->text());
}

int GetLink::ImportDropped(std::string_view path) {
  // The dialog opens before the import, so a refusal is visible beside the path that caused it.
  gameObject()->SetActive(true);
  if (InputField* field = loadFileText.get()) field->SetTextWithoutNotify(std::string(path));
  return CopySoundFileAndSaveData(path);
}

int GetLink::CopySoundFileAndSaveData(std::string_view path) {
  const fs::path picked = CleanPath(path);
  std::error_code ec;
  // A lookup error also counts as a missing file, since the error_code form does not throw.
  if (picked.empty() || !fs::exists(picked, ec)) {
    Refuse("IMPORT_MISSING", "There is no file at that path.");
    return 0;
  }
  if (!fs::is_regular_file(picked, ec)) {
    Refuse("IMPORT_FOLDER", "That is a folder, not a song file.");
    return 0;
  }
  const std::uintmax_t bytes = fs::file_size(picked, ec);
  if (ec || bytes > kMaxBytes) {
    Refuse("IMPORT_TOO_BIG", "That file is over 50 MB.");
    return 0;
  }
  // Loading the file decides whether it is a song; its extension is not looked at.
  if (AudioClip::LoadFromFile(picked.string())->loadState() != AudioClip::LoadState::Loaded) {
    Refuse("IMPORT_NOT_AUDIO", "That file is not a song the game can play.");
    return 0;
  }
  const fs::path folder = SongFolder();
  // An existing folder is not an error here, so the error code is tested and not the return value.
  fs::create_directories(folder, ec);
  // The folder must be a real folder inside the data folder: a link there would carry the copy elsewhere.
  if (ec || fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) {
    Refuse("IMPORT_FAILED", "The song could not be copied.");
    return 0;
  }
  int number = std::max(count, NextSongNumber());
  // Files already on disk are passed over even when no name is stored for them. The link test
  // catches a link whose target is gone, which exists() reports as absent.
  while (fs::exists(folder / (std::to_string(number) + ".mp3"), ec) ||
         fs::is_symlink(folder / (std::to_string(number) + ".mp3"), ec))
    ++number;
  const fs::path target = folder / (std::to_string(number) + ".mp3");
  const fs::path part = folder / (std::to_string(number) + ".part");
  // A part file left by an interrupted copy would make copy_file fail, because it is told not to
  // overwrite.
  fs::remove(part, ec);
  // Copied under a temporary name and renamed within the same folder, so a half-written copy never
  // carries the .mp3 name. The comma expression runs the rename and then tests its error code.
  if (!fs::copy_file(picked, part, fs::copy_options::none, ec) || (fs::rename(part, target, ec), ec)) {
    fs::remove(part, ec);
    Refuse("IMPORT_FAILED", "The song could not be copied.");
    return 0;
  }
  // "My Song.mp3" becomes "My Song".
  std::string name = picked.stem().string();
  if (name.empty()) name = "Song " + std::to_string(number);
  // Stored before the player is asked for a button, because CreateButtonForSounds adds nothing for
  // a number without a name.
  PlayerPrefs::SetString(std::to_string(number), name);
  count = number + 1;
  if (AudioManager* player = AudioManager::Instance()) player->CreateButtonForSounds();
  if (Text* t = message.get()) t->SetText("");
  gameObject()->SetActive(false);
  return number;
}
