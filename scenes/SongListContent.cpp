/*
 * Builds the song list's interface in code and returns the AudioManager that drives it. Ensure
 * hands back the existing player if there is one. Otherwise it creates a canvas with an inactive
 * root, adds the panels, the import dialog and a template row, ties the buttons to the player and
 * fills the player's fields with the widgets it made. Only then is the root switched on. By that
 * time the panels, dialog, template, reopen button and status lines are each switched off on their
 * own, so the list stays out of sight until it is opened.
 */
#include "scenes/SongListContent.h"

#include "music/AudioManager.h"
#include "music/GetLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "ui/ButtonPulse.h"
#include "ui/CDRotate.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Shared by the template row and the cells of both grids, which must agree; the width of the
// portrait view is matched to it too.
constexpr glm::vec2 kRowSize{600, 112};
constexpr float kCardWidth = 660;
const Color kRow = Colors::FromBytes(0x3a, 0x2c, 0x78, 0xff);

// A row whose children follow the list's fixed roles: icon, disc, playing and stopped marks, name,
// play, video unlock, lock caption, choose, frame, 500 and 750 coin tags, locked disc.
GameObject* BuildSongButton(Transform* parent) {
  // The row's parts are addressed by child index, so the order of creation below has to match the
  // AudioManager constants. A widget inserted in the middle would shift the roles of those after
  // it.
  RectTransform* row = UiKit::Place("Song", parent, kCentre, kCentre, {0, 0}, kRowSize);
  UiKit::Fill(row, kRow, 26);
  B::Icon("Icon", row, {0, 0.5f}, {56, 0}, 84, "music");
  Image* disc = B::Icon("Disc", row, {0, 0.5f}, {56, 0}, 100, "circle");
  disc->SetColor(Colors::FromBytes(0xff, 0xd0, 0x40, 0x50));
  disc->gameObject()->AddComponent<CDRotate>();
  B::Icon("Playing", row, {0, 0.5f}, {100, -34}, 28, "pause");
  B::Icon("Stopped", row, {0, 0.5f}, {100, -34}, 28, "play");
  Text* name = W::Fitted(UiKit::Place("Name", row, {0, 0}, {1, 1}, {-20, 0}, {-300, -16}), 32, 18, Colors::white);
  name->SetAlignment(TextAnchor::MiddleLeft);
  W::RoundButton("Play", row, {1, 0.5f}, {-200, 0}, 76, B::kBlue, "play", nullptr, nullptr);
  W::Pill("Video", row, {1, 0.5f}, {-92, 0}, {156, 76}, B::kPink, "SONG_VIDEO", "video", nullptr, nullptr);
  Text* caption =
      W::Localized(UiKit::Place("Lock", row, {0, 0}, {1, 0}, {-20, 20}, {-300, 30}), "SONG_LOCKED", 20, 14, B::kGold);
  caption->SetAlignment(TextAnchor::MiddleLeft);
  W::Pill("Choose", row, {1, 0.5f}, {-80, 0}, {140, 76}, B::kGreen, "SONG_CHOOSE", nullptr, nullptr, nullptr);
  // An empty object, yet it has to stay: without it the price tags would move from children 10 and
  // 11 to 9 and 10.
  UiKit::Place("Frame", row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  for (const char* price : {"500", "750"}) {
    // Both tags and the video button share one spot, which is why the tags start hidden.
    RectTransform* tag = UiKit::Place(price, row, {1, 0.5f}, {1, 0.5f}, {-92, 0}, {156, 76});
    UiKit::Fill(tag, B::kGold, 38);
    tag->gameObject()->AddComponent<Button>();
    B::Icon("Coin", tag, {0, 0.5f}, {32, 0}, 44, "coin");
    Text* amount = W::Fitted(UiKit::Place("Amount", tag, {0, 0}, {1, 1}, {22, 0}, {-56, 0}), 32, 18, Colors::white);
    amount->SetText(price);
  }
  Image* locked = B::Icon("LockedDisc", row, {0, 0.5f}, {56, 0}, 60, "lock");
  locked->gameObject()->AddComponent<CDRotate>();
  const int hidden[] = {AudioManager::kDisc,   AudioManager::kPlaying,  AudioManager::kPlay,
                        AudioManager::kChoose, AudioManager::kPrice500, AudioManager::kPrice750};
  for (int index : hidden) row->GetChild(index)->gameObject()->SetActive(false);
  row->gameObject()->SetActive(false);
  return row->gameObject();
}

// A white text box with a grey hint: the search box and the import path.
InputField* Field(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size, const char* hintKey) {
  RectTransform* box = UiKit::Place(name, parent, {0.5f, 1}, {0.5f, 1}, pos, size);
  UiKit::Fill(box, Colors::white, size.y / 2);
  auto* field = box->gameObject()->AddComponent<InputField>();
  Text* typed = UiKit::Label(UiKit::Place("Text", box, {0, 0}, {1, 1}, {0, 0}, {-48, 0}), 28, false,
                             Colors::FromBytes(0x33, 0x33, 0x44));
  typed->SetAlignment(TextAnchor::MiddleLeft);
  // A long path runs on in one line instead of wrapping out of the box.
  typed->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  typed->SetShadow(Colors::clear, {0, 0});
  Text* hint = W::Localized(UiKit::Place("Placeholder", box, {0, 0}, {1, 1}, {0, 0}, {-48, 0}), hintKey, 28, 16,
                            Colors::FromBytes(0x88, 0x88, 0x99));
  hint->SetAlignment(TextAnchor::MiddleLeft);
  hint->SetShadow(Colors::clear, {0, 0});
  field->SetTextComponent(typed);
  field->SetPlaceholder(hint);
  return field;
}

// The import dialog over the list: a path box that also takes a file dropped on the window, the
// reason a pick was refused, and OK once something is typed.
GetLink* BuildImportDialog(Transform* root) {
  GameObject* screen = nullptr;
  RectTransform* card = B::Screen(SongListContent::kImportDialog, root, {620, 520}, 0, screen);
  W::Localized(UiKit::Place("Title", card, {0.5f, 1}, {0.5f, 1}, {0, -70}, {480, 60}), "IMPORT_TITLE", 40, 22,
               Colors::white);
  InputField* path = Field("Path", card, {0, -170}, {540, 72}, "IMPORT_HINT");
  path->SetAcceptsFileDrop(true);
  Text* why = W::Fitted(UiKit::Place("Message", card, {0.5f, 1}, {0.5f, 1}, {0, -270}, {540, 80}), 28, 16, B::kPink);
  why->SetText("");
  // Added before the OK button, which takes it as the target of OkButtonClicked. That name is a
  // string, so renaming the method in GetLink has to be repeated here; the buttons tied to
  // AudioManager work the same way.
  auto* dialog = screen->AddComponent<GetLink>();
  Button* ok = W::Pill("Ok", card, {0.5f, 0}, {0, 80}, {300, 96}, B::kGreen, "OK", nullptr, dialog, "OkButtonClicked");
  GameObject* self = screen;
  // Closing only hides the dialog; it is built once and shown again with the same fields.
  B::CloseButton(card)->onClick().AddListener([self] { self->SetActive(false); });
  dialog->loadFileText = path;
  dialog->ok_Button = ok->gameObject();
  dialog->message = why;
  screen->SetActive(false);
  return dialog;
}

Text* StatusLabel(const char* name, Transform* parent, float y) {
  Text* t = UiKit::Label(UiKit::Place(name, parent, {0, 1}, {1, 1}, {0, y}, {0, 30}), 18, false, Colors::white);
  return t;
}
}  // namespace

AudioManager* SongListContent::Ensure() {
  if (AudioManager* player = AudioManager::Instance()) return player;
  CanvasScaler* scaler = UiKit::ScreenCanvas(kObjectName, kSortingOrder);
  GameObject* root = scaler->gameObject();
  // Kept inactive until the last step, so that nothing below the root is active while the player's
  // fields are still being filled.
  root->SetActive(false);
  auto* source = root->AddComponent<AudioSource>();
  source->SetLoop(true);

  RectTransform* list = UiKit::Place("SongList", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* shade = UiKit::Fill(list, B::kShade, 0);
  RectTransform* panels = UiKit::Place("Panels", list, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* card = UiKit::Place("Portrait", panels, kCentre, kCentre, {0, 0}, {kCardWidth, 1160});
  UiKit::Fill(card, B::kCard, 38);
  RectTransform* landscape = UiKit::Place("Landscape", panels, kCentre, kCentre, {0, 0}, {1160, kCardWidth});
  landscape->gameObject()->AddComponent<GridLayoutGroup>()->SetCellSize(kRowSize);

  Image* cd = B::Icon("Cd", card, {0.5f, 1}, {-220, -90}, 110, "music");
  W::Localized(UiKit::Place("Title", card, {0.5f, 1}, {0.5f, 1}, {60, -60}, {360, 60}), "SONGS", 44, 24, Colors::white);
  Text* cash = W::Chip("Coins", card, {0.5f, 1}, {60, -118}, 200, "coin");

  InputField* field = Field(kSearchField, card, {0, -196}, {600, 64}, "SONG_SEARCH");
  // A dropped file is a song to import, never a word to search for.
  field->SetAcceptsFileDrop(false);
  // Has to exist before the listeners and buttons below, which hold a pointer to it.
  auto* player = root->AddComponent<AudioManager>();
  field->onValueChanged().AddListener([player](const std::string& word) { player->SearchSongList(word); });
  W::Pill("AllSongs", card, {0.5f, 1}, {-150, -272}, {280, 64}, B::kBlue, "SONGS_ALL", nullptr, player, "AllSongsList");
  W::Pill("OwnSongs", card, {0.5f, 1}, {150, -272}, {280, 64}, B::kPink, "SONGS_OWN", nullptr, player, "OwnSongsList");

  // 40 off the card's 660 leaves a view of 620, exactly a row of 600 plus the grid's padding of 10
  // on both sides, so one column fits. The height is 1160 - 460 = 700, and rows beyond it are
  // clipped by the mask.
  RectTransform* view = UiKit::Place("Scroll", card, {0, 0}, {1, 1}, {0, -90}, {-40, -460});
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = UiKit::Place("Songs", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
  // With the pivot at its top the content grows downwards as rows are added, and the first row
  // keeps its place.
  content->SetPivot({0.5f, 1});
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize(kRowSize);
  grid->SetSpacing({0, 10});
  grid->SetPadding({10, 10, 6, 6});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);

  Button* skip = W::Pill(kSkipButton, card, {0.5f, 0}, {0, 70}, {360, 96}, B::kGreen, "SKIP", "play", player, "Skip");
  GetLink* import = BuildImportDialog(root->transform());
  Button* add =
      W::Pill("Import", card, {0.5f, 1}, {236, -118}, {150, 60}, B::kBlue, "SONG_IMPORT", nullptr, nullptr, nullptr);
  // The fields are cleared before the dialog is shown, so an earlier path or refusal does not
  // reappear.
  add->onClick().AddListener([import] {
    import->loadFileText->SetText("");
    import->message->SetText("");
    import->gameObject()->SetActive(true);
  });
  Button* exit = B::CloseButton(card);
  exit->onClick().AddOperation(player, "CloseList");
  // A child of the root, not of the panels, so hiding the panels does not hide this button with
  // them.
  Button* reopen =
      W::RoundButton("ListBtn", root->transform(), {1, 0}, {-70, 200}, 96, B::kBlue, "music", player, "OpenList");
  reopen->gameObject()->AddComponent<ButtonPulse>()->SetEnabled(false);

  RectTransform* status = UiKit::Place("Status", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  player->status1 = StatusLabel("Status1", status, -20);
  player->status2 = StatusLabel("Status2", status, -50);
  player->status3 = StatusLabel("Status3", status, -80);
  status->gameObject()->SetActive(false);

  player->adSource = source;
  // The template hangs under the root, outside both grids, so it takes up no cell.
  player->songButton = BuildSongButton(root->transform());
  player->soundPanel = panels->gameObject();
  player->listImage = shade;
  // portraitPanel is the scrolling grid that holds the rows, not the card named Portrait, while
  // soundPanel is the parent of both layouts.
  player->portraitPanel = content->gameObject();
  player->landscapePanel = landscape->gameObject();
  player->searchField = field;
  player->exitBtn = exit->gameObject();
  player->listBtn = reopen->gameObject();
  player->cdImage = cd;
  player->SkipBtn = skip->gameObject();
  player->coins = cash->transform()->parent()->gameObject();
  player->coinstxt = cash;
  player->scrollView = scroll;
  player->importDialog = import;
  // The reopen button waits for a song; the list opens from the menus.
  reopen->gameObject()->SetActive(false);
  panels->gameObject()->SetActive(false);
  // Only the image is disabled. Its object is the parent of the panels, and switching that off
  // would keep them hidden even after they are activated.
  shade->SetEnabled(false);
  root->SetActive(true);
  return player;
}
