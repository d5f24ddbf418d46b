/*
 * Runs the song list over real WAV files in a scratch folder and checks which buttons it shows,
 * what it plays and what it leaves in PlayerPrefs. SongListTest makes the songs and points
 * Resources at them; its tests build the player with Start, act on buttons by song number and in
 * places call Restart to see what the save alone brings back. SongImportTest adds a separate data
 * folder and feeds files in through GetLink or a window drop, with imported songs numbered from
 * 32. NoSongPlayerTest covers a game scene entered before a player exists.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "music/GetLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SongListContent.h"
#include "services/AdsManager.h"
#include "support/AdVideo.h"
#include "support/ClassState.h"
#include "support/EmptyScenesTest.h"
#include "support/GameSceneHarness.h"
#include "support/ScratchDir.h"
#include "ui/GameManager.h"
#include "ui/UI.h"

namespace fs = std::filesystem;

// The song list built by the game's own content over a folder of 31 short
// songs, with the real mixer on the null device.
namespace {
// Twenty ticks of this length make a third of a second, well inside the one-second songs.
constexpr float kFrame = 1.0f / 60;

// One second of a quiet tone as 16-bit mono WAV.
void WriteTone(const fs::path& path) {
  // 0.12 radians a sample at 22050 samples a second is a tone of about 421 Hz, and the peak of
  // 4000 is about an eighth of the 16-bit maximum.
  constexpr int kRate = 22050;
  std::vector<std::int16_t> pcm(kRate);
  for (int i = 0; i < kRate; ++i) pcm[i] = static_cast<std::int16_t>(4000 * std::sin(i * 0.12));
  const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the file's first 8 bytes: 44100 bytes of samples give 44136 here and
  // a file of 44144.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// Names in the loader's order; song 12 holds "love" in lower case.
std::string SongName(int n) {
  // The leading zero makes alphabetical order equal to number order; without it s10 would come
  // before s2. The special name keeps its s12 prefix and so its place.
  if (n == 12) return "s12 Lovely Day";
  return (n < 10 ? "s0" : "s") + std::to_string(n) + " Tune";
}

class SongListTest : public EmptyScenesTest {
 protected:
  // Files are written from 31 down to 1, so creation order is the reverse of name order and cannot
  // produce the expected numbering by luck. The old search paths are saved before they are
  // replaced, and the songs exist before the scene loads.
  void SetUp() override {
    EmptyScenesTest::SetUp();
    AudioSystem::Install();
    UiSystem::Install();
    saved_ = Resources::searchPaths();
    fs::create_directories(dir_.path() / "Songs");
    for (int n = 31; n >= 1; --n) WriteTone(dir_.path() / "Songs" / (SongName(n) + ".wav"));
    Resources::SetSearchPaths({dir_.path()});
    SceneManager::LoadSceneNow("Scene1");
  }
  void TearDown() override {
    Resources::SetSearchPaths(saved_);
    EmptyScenesTest::TearDown();
  }

  // Prefs that the player reads when it starts must be set before this call. The tick gives it a
  // first frame before the test looks at it.
  static AudioManager* Start() {
    AudioManager* player = SongListContent::Ensure();
    Engine::Tick(kFrame);
    return player;
  }
  // The game restarting: the player and its list go, and a new one is built from the save.
  static AudioManager* Restart(AudioManager* player) {
    // The flush completes the destruction at once, so that Ensure builds a new player and does not
    // find the old one. The pointer passed in is dead afterwards, which is why the tests assign
    // the result back to it. PlayerPrefs stay as they were.
    Destroy(player->gameObject());
    World::FlushDestroyed();
    return Start();
  }
  // The child argument is one of AudioManager's child indices, such as kPlay. A missing button
  // counts as not shown, and activeSelf makes the answer independent of whether the list itself is
  // open.
  static bool Shown(AudioManager* player, int song, int child) {
    GameObject* b = player->Button(song);
    return b && b->transform()->GetChild(child)->gameObject()->activeSelf();
  }
  // A button's object name is its song number, so stoi turns it back into one. Filtered songs keep
  // their buttons and are only switched inactive.
  static std::vector<int> Visible(AudioManager* player) {
    std::vector<int> out;
    for (GameObject* b : player->Buttons())
      if (b->activeSelf()) out.push_back(std::stoi(b->name()));
    return out;
  }

  ScratchDir dir_{"songs"};
  std::vector<fs::path> saved_;
};

TEST_F(SongListTest, TheFirstStartStoresTheThirtyOneNamesInTheLoadersOrder) {
  AudioManager* player = Start();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ResourceSongCount), 31);
  EXPECT_EQ(PlayerPrefs::GetString("1"), "s01 Tune");
  EXPECT_EQ(PlayerPrefs::GetString("12"), "s12 Lovely Day");
  EXPECT_EQ(PlayerPrefs::GetString("31"), "s31 Tune");
  EXPECT_FALSE(PlayerPrefs::HasKey("32"));
  ASSERT_EQ(player->Buttons().size(), 31u);
  // Buttons() counts from 0 and Button(n) from 1: index 30 is song 31.
  EXPECT_EQ(player->Buttons()[30]->name(), "31");
  Text* label = player->Button(12)->transform()->GetChild(AudioManager::kName)->gameObject()->GetComponent<Text>();
  EXPECT_EQ(label->text(), "s12 Lovely Day");
}

TEST_F(SongListTest, SongOneIsFreeCoinSongsShowTheirPriceAndTheRestAskForAVideo) {
  AudioManager* player = Start();
  EXPECT_TRUE(Shown(player, 1, AudioManager::kPlay));
  EXPECT_TRUE(Shown(player, 1, AudioManager::kChoose));
  EXPECT_FALSE(Shown(player, 1, AudioManager::kVideo));
  // Seven of songs 2 to 31 have a coin price; the other 23 must show the video mark, so a song has
  // exactly one of the three.
  const std::vector<int> at500 = {3, 10, 22, 31}, at750 = {6, 23, 27};
  for (int n = 2; n <= 31; ++n) {
    const bool cheap = std::find(at500.begin(), at500.end(), n) != at500.end();
    const bool dear = std::find(at750.begin(), at750.end(), n) != at750.end();
    EXPECT_EQ(Shown(player, n, AudioManager::kPrice500), cheap) << n;
    EXPECT_EQ(Shown(player, n, AudioManager::kPrice750), dear) << n;
    EXPECT_EQ(Shown(player, n, AudioManager::kVideo), !cheap && !dear) << n;
    EXPECT_FALSE(Shown(player, n, AudioManager::kPlay)) << "locked songs cannot be played: " << n;
  }
}

TEST_F(SongListTest, CoinsUnlockOnlyWhatTheyPayForAndTheUnlockLastsARestart) {
  // 600 lies between the two prices: song 6 at 750 is refused, song 3 at 500 goes through and
  // leaves 100.
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 600);
  AudioManager* player = Start();
  player->CoinToUnlockSong(player->Button(6));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 600) << "750 is more than there is";
  EXPECT_FALSE(Shown(player, 6, AudioManager::kPlay));
  player->CoinToUnlockSong(player->Button(3));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("CoinUnlock3"), 1);
  EXPECT_TRUE(Shown(player, 3, AudioManager::kPlay));
  EXPECT_FALSE(Shown(player, 3, AudioManager::kPrice500));
  player->CoinToUnlockSong(player->Button(2));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 100) << "a video song has no coin price";

  player = Restart(player);
  EXPECT_TRUE(Shown(player, 3, AudioManager::kPlay));
  EXPECT_FALSE(Shown(player, 3, AudioManager::kPrice500));
  EXPECT_TRUE(Shown(player, 6, AudioManager::kPrice750));
}

TEST_F(SongListTest, AWatchedVideoUnlocksTheSongItWasWatchedFor) {
  AudioManager* player = Start();
  AdsManager* ads = AdVideo::Ready();
  player->WatchVideoToUnlockSong(player->Button(2));
  EXPECT_EQ(ads->rewardNumber, AdsManager::kSongReward);
  EXPECT_EQ(PlayerPrefs::GetInt("Unlock2"), 0) << "nothing unlocks before the video ends";
  // The unlock is tied to the end of the video, and the reward must reach song 2 alone; song 4,
  // another video song, stays locked.
  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_EQ(PlayerPrefs::GetInt("Unlock2"), 1);
  EXPECT_TRUE(Shown(player, 2, AudioManager::kPlay));
  EXPECT_FALSE(Shown(player, 2, AudioManager::kVideo));
  EXPECT_FALSE(Shown(player, 4, AudioManager::kPlay));
  player = Restart(player);
  EXPECT_TRUE(Shown(player, 2, AudioManager::kChoose));
}

TEST_F(SongListTest, TappingThePlayingSongPausesItAndTappingAgainResumesWhereItWas) {
  AudioManager* player = Start();
  player->PlaySound(player->Button(1));
  for (int i = 0; i < 20; ++i) Engine::Tick(kFrame);
  ASSERT_TRUE(player->adSource->isPlaying());
  EXPECT_TRUE(Shown(player, 1, AudioManager::kPlaying));
  player->PlaySound(player->Button(1));
  EXPECT_FALSE(player->adSource->isPlaying());
  EXPECT_TRUE(Shown(player, 1, AudioManager::kStopped));
  EXPECT_FALSE(Shown(player, 1, AudioManager::kPlaying));
  const float at = player->adSource->time();
  // The lower bound matters for the resume check below: a song restarted from 0 would be more than
  // 0.05 away from this position.
  EXPECT_GT(at, 0.1f);
  for (int i = 0; i < 20; ++i) Engine::Tick(kFrame);
  player->PlaySound(player->Button(1));
  EXPECT_TRUE(player->adSource->isPlaying());
  EXPECT_NEAR(player->adSource->time(), at, 0.05f) << "resumed, not restarted";
  EXPECT_EQ(player->sound_no, 1);
}

TEST_F(SongListTest, TheMusicStartsMutedWhenTheMusicSettingIsOff) {
  PlayerPrefs::SetInt(PrefKeys::MusicOn, 0);
  AudioManager* player = Start();
  EXPECT_TRUE(player->adSource->mute());
}

TEST_F(SongListTest, SearchIgnoresLetterCaseAndAnEmptyWordShowsAll) {
  AudioManager* player = Start();
  // The word is in capitals and the name has Lovely in mixed case, so a match needs both sides
  // brought to one case.
  player->SearchSongList("LOVE");
  EXPECT_EQ(Visible(player), std::vector<int>{12});
  player->SearchSongList("zzz");
  EXPECT_TRUE(Visible(player).empty());
  player->SearchSongList("");
  EXPECT_EQ(Visible(player).size(), 31u);
}

TEST_F(SongListTest, OwnSongsShowsOnlyImportedOnesAndTheyKeepTheirButtonsOverARestart) {
  AudioManager* player = Start();
  // Names stored above the shipped count of 31 are what an import leaves in the save, and they are
  // enough to get buttons on a restart without sound files: 31 + 2 = 33.
  PlayerPrefs::SetString("32", "My Tune");
  PlayerPrefs::SetString("33", "Other Tune");
  player = Restart(player);
  ASSERT_EQ(player->Buttons().size(), 33u);
  player->OwnSongsList();
  EXPECT_EQ(Visible(player), (std::vector<int>{32, 33}));
  player->AllSongsList();
  EXPECT_EQ(Visible(player).size(), 33u);
}

TEST_F(SongListTest, ChoosingASongInTheGameSceneOnlyClosesTheList) {
  AudioManager* player = Start();
  SceneManager::LoadSceneNow("Scene4");
  player->OpenList();
  ASSERT_TRUE(AudioManager::IsListOpen());
  player->PlaySongAndLoadLevel(player->Button(1));
  // Gives a queued scene load time to happen; without these frames the unchanged index would prove
  // nothing.
  for (int i = 0; i < 5; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 4);
  EXPECT_FALSE(AudioManager::IsListOpen());
  EXPECT_TRUE(player->adSource->isPlaying());
}

TEST_F(SongListTest, ChoosingASongInTheMenusGoesOnToTheStore) {
  AudioManager* player = Start();
  player->OpenList();
  player->PlaySongAndLoadLevel(player->Button(1));
  for (int i = 0; i < 5; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_FALSE(AudioManager::IsListOpen());
  EXPECT_TRUE(player->adSource->isPlaying()) << "the song plays on in the next scene";
}

TEST_F(SongListTest, ASongWhoseFileVanishedPlaysNothingAndSaysSo) {
  AudioManager* player = Start();
  // Removed after Start, so the name and button already exist and the loss comes to light only
  // when the song is played.
  fs::remove(dir_.path() / "Songs" / "s01 Tune.wav");
  player->PlaySound(player->Button(1));
  EXPECT_FALSE(player->adSource->isPlaying());
  Text* label = player->Button(1)->transform()->GetChild(AudioManager::kName)->gameObject()->GetComponent<Text>();
  EXPECT_EQ(label->text(), "s01 Tune (missing)");
}

TEST_F(SongListTest, AStoredNameListWithAGapIsWrittenAgainFromTheShippedSongs) {
  // The count promises 31 names but only the first is stored. The count alone is not enough for
  // the player: it writes the list anew, and even the existing name Old is replaced.
  PlayerPrefs::SetInt(PrefKeys::ResourceSongCount, 31);
  PlayerPrefs::SetString("1", "Old");
  AudioManager* player = Start();
  EXPECT_EQ(PlayerPrefs::GetString("1"), "s01 Tune");
  EXPECT_EQ(PlayerPrefs::GetString("7"), "s07 Tune");
  EXPECT_EQ(player->Buttons().size(), 31u);
}
}  // namespace

namespace {
// A run that starts in the game scene has no song player until it reaches the menus.
class NoSongPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { GameSceneHarness::Prepare(0, 1); }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }
};

TEST_F(NoSongPlayerTest, TheGameSceneRunsWithoutOneAndTheHomeMenuBuildsItOnTheWayOut) {
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(3);
  ASSERT_EQ(AudioManager::Instance(), nullptr);
  UI* ui = FindObjectOfType<UI>();
  ASSERT_NE(ui, nullptr);
  // With no player there is no list to open, and the call must simply return.
  ui->ShowAudioManager();
  EXPECT_FALSE(AudioManager::IsListOpen());
  GameManager* manager = FindObjectOfType<GameManager>(true);
  ASSERT_NE(manager, nullptr);
  manager->OnExit();
  // OnExit leads to scene 1, where the player is built; the frames let that change finish before
  // the checks.
  GameSceneHarness::Frames(10);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_FALSE(AudioManager::IsListOpen());
}
}  // namespace

namespace {
// Imports into a data folder of their own, next to the 31 shipped songs.
class SongImportTest : public SongListTest {
 protected:
  // The data folder is global state like the search paths, so the old value is saved here and
  // TearDown puts it back. Source files lie in picked, apart from the Songs folder that receives
  // the copies.
  void SetUp() override {
    SongListTest::SetUp();
    savedData_ = Resources::persistentDataPath();
    Resources::SetPersistentDataPath(data_.path());
    fs::create_directories(data_.path() / "picked");
    WriteTone(data_.path() / "picked" / "Road Trip.wav");
  }
  void TearDown() override {
    Resources::SetPersistentDataPath(savedData_);
    SongListTest::TearDown();
  }
  static GetLink* Dialog() { return GameObject::Create("Import")->AddComponent<GetLink>(); }
  // With the error code a missing Songs folder gives an empty result and no exception, which suits
  // the tests where nothing was copied. Sorting is needed because directory order is unspecified.
  std::vector<std::string> SongFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data_.path() / "Songs", ec))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  ScratchDir data_{"songs-data"};
  fs::path savedData_;
};

TEST_F(SongImportTest, TheFirstImportIsSong32AndKeepsItsButtonOverARestartAndTheNextIs33) {
  AudioManager* player = Start();
  const std::string picked = (data_.path() / "picked" / "Road Trip.wav").string();
  // The result is the new song's number, or 0 for a refusal. The copy is named by number with .mp3
  // whatever the source format, while the stored title is the source's file name without its
  // extension.
  EXPECT_EQ(Dialog()->CopySoundFileAndSaveData("  \"file://" + picked + "\" "), 32);
  EXPECT_EQ(SongFiles(), std::vector<std::string>{"32.mp3"});
  EXPECT_EQ(PlayerPrefs::GetString("32"), "Road Trip");
  ASSERT_NE(player->Button(32), nullptr);
  player->PlaySound(player->Button(32));
  EXPECT_TRUE(player->adSource->isPlaying()) << "the copy keeps its real format and plays";

  player = Restart(player);
  ASSERT_NE(player->Button(32), nullptr) << "imported songs keep their buttons";
  EXPECT_TRUE(Shown(player, 32, AudioManager::kPlay)) << "the player's own songs are never locked";
  EXPECT_TRUE(Shown(player, 32, AudioManager::kChoose));
  EXPECT_FALSE(Shown(player, 32, AudioManager::kVideo));
  EXPECT_FALSE(Shown(player, 32, AudioManager::kLockCaption));
  EXPECT_FALSE(Shown(player, 32, AudioManager::kLockedDisc));
  EXPECT_EQ(Dialog()->CopySoundFileAndSaveData(picked), 33);
  EXPECT_EQ(SongFiles(), (std::vector<std::string>{"32.mp3", "33.mp3"}));
  EXPECT_NE(player->Button(33), nullptr);
}

TEST_F(SongImportTest, BadPicksAreRefusedAndNothingIsCopiedOrStored) {
  Start();
  fs::create_directories(data_.path() / "picked" / "a folder");
  std::ofstream(data_.path() / "picked" / "notes.mp3") << "these are not sounds";
  {
    // Seeking to kMaxBytes and writing one byte gives a file of kMaxBytes + 1, just over the
    // limit, without filling it. The block closes the file before the import reads it.
    std::ofstream big(data_.path() / "picked" / "huge.wav", std::ios::binary);
    big.seekp(static_cast<std::streamoff>(GetLink::kMaxBytes));
    big.put('\0');
  }
  for (const char* bad : {"picked/nothing.wav", "picked/a folder", "picked/notes.mp3", "picked/huge.wav"}) {
    GetLink* dialog = Dialog();
    EXPECT_EQ(dialog->CopySoundFileAndSaveData((data_.path() / bad).string()), 0) << bad;
  }
  EXPECT_TRUE(SongFiles().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("32"));
}

TEST_F(SongImportTest, ANameThatTriesToLeaveTheFolderStillLandsInsideIt) {
  Start();
  fs::create_directories(data_.path() / "picked" / "deep");
  const fs::path sneaky = data_.path() / "picked" / "deep" / ".." / "Road Trip.wav";
  EXPECT_EQ(Dialog()->CopySoundFileAndSaveData(sneaky.string()), 32);
  EXPECT_EQ(SongFiles(), std::vector<std::string>{"32.mp3"});
  EXPECT_FALSE(fs::exists(data_.path() / "Road Trip.wav"));
  // A file already where the next song would go is left alone.
  std::ofstream(data_.path() / "Songs" / "33.mp3") << "kept";
  // Song 33 has no stored name, so the file on disk alone makes that number taken and the import
  // moves on to 34.
  EXPECT_EQ(Dialog()->CopySoundFileAndSaveData(sneaky.string()), 34);
  std::ifstream kept(data_.path() / "Songs" / "33.mp3");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
}

// What the window hands over when a file is dropped on it.
void DropOnWindow(const fs::path& file) {
  // SDL's drop event carries a plain char pointer, so this string must stay alive through the
  // dispatch, and it keeps ownership of the text. The tick afterwards lets the list act on the
  // drop before a test looks.
  std::string path = file.string();
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  drop.drop.file = path.data();
  Input::DispatchEvent(drop);
  Engine::Tick(kFrame);
}

TEST_F(SongImportTest, AFileDroppedOnTheOpenListIsImportedAndPlaysWithoutAnOk) {
  AudioManager* player = Start();
  player->OpenList();
  DropOnWindow(data_.path() / "picked" / "Road Trip.wav");
  EXPECT_EQ(SongFiles(), std::vector<std::string>{"32.mp3"});
  EXPECT_EQ(PlayerPrefs::GetString("32"), "Road Trip");
  ASSERT_NE(player->Button(32), nullptr);
  EXPECT_EQ(player->lastselectedsound.get(), player->Button(32));
  EXPECT_EQ(player->sound_no, 32);
  EXPECT_TRUE(Shown(player, 32, AudioManager::kPlaying));
  EXPECT_TRUE(Shown(player, 32, AudioManager::kPlay));
  EXPECT_FALSE(Shown(player, 32, AudioManager::kVideo));
  EXPECT_TRUE(player->adSource->isPlaying());
  EXPECT_FALSE(player->importDialog->gameObject()->activeSelf());
  EXPECT_EQ(Visible(player).size(), 32u) << "the drop is not taken as a search word";
}

TEST_F(SongImportTest, ARefusedDropOpensTheDialogWithThePathAndTheReason) {
  AudioManager* player = Start();
  player->OpenList();
  const fs::path notes = data_.path() / "picked" / "notes.mp3";
  std::ofstream(notes) << "these are not sounds";
  DropOnWindow(notes);
  GetLink* dialog = player->importDialog.get();
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(dialog->loadFileText->text(), notes.string());
  EXPECT_EQ(dialog->message->text(), "That file is not a song the game can play.");
  EXPECT_TRUE(dialog->ok_Button->activeSelf()) << "the player may fix the path and press OK";
  EXPECT_TRUE(SongFiles().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("32"));
  EXPECT_FALSE(player->adSource->isPlaying());
  EXPECT_EQ(Visible(player).size(), 31u);
}

TEST_F(SongImportTest, AFileDroppedWhileTheListIsClosedIsLeftAlone) {
  AudioManager* player = Start();
  // OpenList is not called here, and that is what sets this case apart from the drop that imports.
  DropOnWindow(data_.path() / "picked" / "Road Trip.wav");
  EXPECT_TRUE(SongFiles().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("32"));
  EXPECT_FALSE(player->importDialog->gameObject()->activeSelf());
  EXPECT_FALSE(player->adSource->isPlaying());
}

TEST_F(SongImportTest, TypedPathsLoseBlanksQuotesAndTheirFileAddress) {
  EXPECT_EQ(GetLink::CleanPath("  '/a/b c.mp3'\n"), fs::path("/a/b c.mp3"));
  // Percent codes are decoded in a file address: %20 becomes a blank.
  EXPECT_EQ(GetLink::CleanPath("file:///a/b%20c.mp3"), fs::path("/a/b c.mp3"));
  // The quotes, the scheme and the localhost host all go, which leaves the absolute path.
  EXPECT_EQ(GetLink::CleanPath("\"file://localhost/x.ogg\""), fs::path("/x.ogg"));
  EXPECT_EQ(GetLink::CleanPath("   "), fs::path());
}
}  // namespace
