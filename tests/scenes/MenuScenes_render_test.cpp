/*
 * Loads a menu scene, lets it run for a number of frames, reads the picture back and counts the
 * pixels near a palette colour inside a rectangle. A control is proved present by a lower bound
 * and absent by a count of zero. Further screens are opened through the scene's own MainMenu,
 * AudioManager and buttons, and each needs a new picture, since a vector holds only the pixels of
 * its own shot. Saved preferences are written before the load that is to show them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "music/GetLink.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SongListContent.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/PixelCount.h"
#include "support/SceneShotTest.h"
#include "ui/MainMenu.h"

// The menu scenes drawn whole by the game's renderer offscreen (the turning
// tower behind, the screens over it), each saved as PNG when its variable
// names a file: TORVEL_LOADING_SHOT, TORVEL_HOME_SHOT, TORVEL_HOME_SETTINGS_SHOT,
// TORVEL_QUIT_SHOT, TORVEL_SONGLIST_SHOT, TORVEL_LEVELS_SHOT, TORVEL_LEVEL_SKINS_SHOT.
namespace {
using GameSceneHarness::Frames;

// Each count brings its own tolerance around these colours, from 6 for the flat backdrop up to 40
// for some of the text.
const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
const Color kPink = Colors::FromBytes(0xff, 0x4f, 0x7b);
const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
const Color kInset = Colors::FromBytes(0x2a, 0x1e, 0x58);
const Color kSky = Colors::FromBytes(0x24, 0x17, 0x52);

class MenuScenesRender : public SceneShotTest {
 protected:
  // The frame count also sets how far the scene's time has run: 60 frames make one second, so 200
  // frames are the 3.3 seconds of the loading test.
  void Load(const char* scene, int frames) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    Frames(frames);
  }
};

TEST_F(MenuScenesRender, TheLoadingScreenShowsTheNameTheTowerTheBarAndAfter3SecondsItsAdPanel) {
  // At 120 frames, 2 seconds in, the ad panel must still be missing; the 80 more below pass its 3
  // seconds.
  Load("Loading", 120);
  const std::vector<std::uint8_t> early = Shot("TORVEL_LOADING_EARLY_SHOT");
  EXPECT_EQ(CountNear(early, 50, 300, 670, 480, kCard, 10), 0) << "no ad panel yet";
  Frames(80);
  const std::vector<std::uint8_t> px = Shot("TORVEL_LOADING_SHOT");
  EXPECT_GT(CountNear(px, 60, 990, 660, 1110, kGold, 30), 15000) << "the name";
  EXPECT_GT(CountNear(px, 200, 560, 520, 900, kSky, 6), 0) << "the backdrop around the tower";
  // The rectangle holds 240 x 300 = 72000 pixels. Fewer of them in the sky's colour means that
  // something stands in front of it, while the wider count above shows that the backdrop is drawn
  // at all.
  EXPECT_LT(CountNear(px, 240, 560, 480, 860, kSky, 6), 240 * 300) << "the tower stands in the middle";
  EXPECT_GT(CountNear(px, 60, 300, 660, 460, kCard, 10), 40000) << "the ad panel";
  // The bar is a little over a third full after 3.3 of 7.8 seconds: gold on the left, not on the right.
  EXPECT_GT(CountNear(px, 110, 140, 250, 160, kGold, 30), 1500);
  // 3.3 / 7.8 is about 0.42, so the fill has passed the left rectangle, which ends at x 250, but
  // has not reached x 420.
  EXPECT_EQ(CountNear(px, 420, 140, 600, 160, kGold, 30), 0);
}

TEST_F(MenuScenesRender, TheHomeMenuShowsPlayTheStoreTheLinksAndItsPanels) {
  Load("Menu", 30);
  const std::vector<std::uint8_t> home = Shot("TORVEL_HOME_SHOT");
  EXPECT_GT(CountNear(home, 150, 370, 570, 470, kGreen, 20), 20000) << "Play";
  EXPECT_GT(CountNear(home, 180, 230, 540, 310, kBlue, 20), 15000) << "the store";
  EXPECT_GT(CountNear(home, 40, 1164, 116, 1240, kPink, 20), 2500) << "quit";
  // One count covers the three controls together, so the 8000 is their sum and not a bound for
  // each.
  EXPECT_GT(CountNear(home, 120, 80, 600, 160, kCard, 12), 8000) << "rate, share, other games";

  MainMenu* menu = FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  menu->GotoSetting();
  const std::vector<std::uint8_t> settings = Shot("TORVEL_HOME_SETTINGS_SHOT");
  EXPECT_EQ(CountNear(settings, 150, 370, 570, 470, kGreen, 20), 0) << "the home panel went";
  // Each rectangle has 290 x 60 = 17400 pixels; asking for 12000 leaves room for the row's
  // caption.
  for (int y0 : {815, 680, 545}) EXPECT_GT(CountNear(settings, 130, y0, 420, y0 + 60, kInset, 12), 12000) << y0;
  // Sound and music are on (blue switches), vibration off (its dark face).
  EXPECT_GT(CountNear(settings, 520, 815, 600, 880, kBlue, 20), 2000);
  // The middle row is the vibration switch. Its zero also shows that the blue found in the rows
  // above and below comes from the switches' state and not from the card.
  EXPECT_EQ(CountNear(settings, 520, 680, 600, 745, kBlue, 20), 0);
  EXPECT_GT(CountNear(settings, 520, 545, 600, 610, kBlue, 20), 2000);
  EXPECT_GT(CountNear(settings, 600, 1040, 670, 1110, kPink, 20), 1500) << "close";

  menu->OnMain();
  menu->onQuit();
  const std::vector<std::uint8_t> quit = Shot("TORVEL_QUIT_SHOT");
  EXPECT_GT(CountNear(quit, 130, 520, 330, 600, kPink, 20), 9000) << "yes";
  EXPECT_GT(CountNear(quit, 390, 520, 590, 600, kGreen, 20), 9000) << "no";
  EXPECT_GT(CountNear(quit, 200, 700, 520, 800, Colors::white, 40), 2000) << "the question";
}

TEST_F(MenuScenesRender, TheSongListShowsItsSongsTheOwnSongsViewAndASearch) {
  // This saved name is what gives the own songs view its one row, so it is written before the
  // scene loads.
  PlayerPrefs::SetString("32", "My Recording");
  Load("Menu", 5);
  AudioManager* player = AudioManager::Instance();
  player->OpenList();
  const std::vector<std::uint8_t> all = Shot("TORVEL_SONGLIST_SHOT");
  EXPECT_GT(CountNear(all, 40, 200, 680, 900, kCard, 10), 60000) << "the card";
  EXPECT_GT(CountNear(all, 200, 90, 520, 170, kGreen, 20), 15000) << "skip";
  EXPECT_GT(CountNear(all, 70, 1000, 650, 1050, Colors::white, 10), 25000) << "the search box";
  // The rows lie 120 pixels apart: y 800 to 860 is the first row's button, 680 to 740 the
  // second's. The own songs view and the search below are judged at the same two places.
  EXPECT_GT(CountNear(all, 520, 800, 640, 860, kGreen, 20), 4000) << "the free first song's play button";
  EXPECT_GT(CountNear(all, 500, 680, 640, 740, kPink, 20), 4000) << "the second song's video unlock";

  player->OwnSongsList();
  const std::vector<std::uint8_t> own = Shot("TORVEL_SONGLIST_OWN_SHOT");
  EXPECT_GT(CountNear(own, 520, 800, 640, 860, kGreen, 20), 4000) << "the imported song first, free to play";
  EXPECT_EQ(CountNear(own, 500, 800, 640, 860, kPink, 20), 0) << "with no video to unlock it";
  // Neither count can be negative, so a sum of zero means that neither kind of button is there.
  EXPECT_EQ(CountNear(own, 500, 680, 640, 740, kPink, 20) + CountNear(own, 500, 680, 640, 740, kGreen, 20), 0)
      << "nothing after it";

  // Back to the full list, where a second row was seen before; its absence after the search then
  // shows that the list was filtered.
  player->AllSongsList();
  player->searchField->SetText("AMBER");
  const std::vector<std::uint8_t> found = Shot("TORVEL_SONGLIST_SEARCH_SHOT");
  EXPECT_GT(CountNear(found, 520, 800, 640, 860, kGreen, 20), 4000) << "the song found";
  EXPECT_EQ(CountNear(found, 500, 680, 640, 740, kPink, 20), 0) << "no other song";

  Transform* dialog = player->transform()->Find(SongListContent::kImportDialog);
  ASSERT_NE(dialog, nullptr);
  // Opens the dialog as the player does, by the button named Import; the assertion below makes
  // sure that it came up.
  for (Button* button : FindObjectsOfType<Button>())
    if (button->gameObject()->name() == std::string("Import")) button->Press();
  auto* import = dialog->gameObject()->GetComponent<GetLink>();
  ASSERT_TRUE(import->gameObject()->activeInHierarchy());
  import->loadFileText->SetText("/no/such/song.mp3");
  Frames(2);
  import->OkButtonClicked();
  // The path names no file, so OK leaves the dialog open with the reason in pink.
  const std::vector<std::uint8_t> refused = Shot("TORVEL_IMPORT_SHOT");
  EXPECT_GT(CountNear(refused, 120, 705, 600, 755, Colors::white, 10), 18000) << "the path box";
  EXPECT_GT(CountNear(refused, 140, 615, 580, 650, kPink, 40), 1500) << "why it was refused";
  EXPECT_GT(CountNear(refused, 230, 430, 490, 490, kGreen, 20), 8000) << "OK";
}

TEST_F(MenuScenesRender, TheLevelChooserShowsThePageLocksAndThePlayersSkinsWithTheWornOneFramed) {
  // The saved level counts from 0, so 2 opens levels 1 to 3.
  PlayerPrefs::SetInt(PrefKeys::currentLevel, 2);
  Load("Levels", 40);
  const std::vector<std::uint8_t> px = Shot("TORVEL_LEVELS_SHOT");
  // Levels 1 to 3 open (bright blue), the rest of the first row locked.
  EXPECT_GT(CountNear(px, 110, 1040, 190, 1110, kBlue, 20), 4000);
  // The cells are 104 pixels apart: 110 + 2 x 104 = 318 is level 3, the last one open, and 422 is
  // level 4, the first one locked.
  EXPECT_GT(CountNear(px, 318, 1040, 398, 1110, kBlue, 20), 4000);
  EXPECT_EQ(CountNear(px, 422, 1040, 502, 1110, kBlue, 20), 0);
  EXPECT_GT(CountNear(px, 40, 150, 680, 360, kCard, 16), 10000) << "the skin cells";

  // A player who owns skins 0 and 3 and wears 3: its cell is framed in gold, the first is not.
  SceneManager::LoadSceneNow("Menu");
  // One character for each skin, counted from 0 at the left: the ones at places 0 and 3 are the
  // skins owned.
  PlayerPrefs::SetString(PrefKeys::strSkin, "10010000000000000000");
  PlayerPrefs::SetInt(PrefKeys::currentSkin, 3);
  // The chooser was left for the menu above, so this load builds it again from the new
  // preferences.
  Load("Levels", 40);
  const std::vector<std::uint8_t> skins = Shot("TORVEL_LEVEL_SKINS_SHOT");
  EXPECT_GT(CountNear(skins, 500, 170, 650, 320, kGold, 30), 800) << "the worn skin's frame";
  // A strip of 20 x 150 = 3000 pixels at the first cell; fewer than 40 near gold are let through
  // as stray ones.
  EXPECT_LT(CountNear(skins, 75, 170, 95, 320, kGold, 30), 40) << "the first skin is owned but not worn";
}

TEST_F(MenuScenesRender, AShareToastShowsAtTheFootOfTheScreen) {
  Load("Menu", 5);
  FindObjectOfType<MainMenu>()->OnShare();
  const std::vector<std::uint8_t> px = Shot("TORVEL_TOAST_SHOT");
  EXPECT_GT(CountNear(px, 100, 160, 620, 240, Colors::white, 40), 1500) << "the toast's text";
  // White text alone could belong to the menu; a current toast ties the pixels to the share.
  ASSERT_NE(Toast::Current(), nullptr);
}
}  // namespace
