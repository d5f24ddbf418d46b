#pragma once
// The gift shop's parts on their own: an in-memory store, the packaged
// localization (English), a UI with its message box, layers and three
// background pictures, a small item cell template whose icon templates are
// named after their kind, and a gift table given as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/GiftShopConfig.h"
#include "progression/addGiftItem.h"
#include "progression/initGiftItem1.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "support/ClassState.h"
#include "tower/Base.h"
#include "ui/UI.h"

class GiftShopFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  // The header of every test table: the row label, then the gift table's columns.
  static constexpr const char* kHeader =
      "id,nid,noad,coin,crown,spirit,revive,infiniteSpirit,infiniteRevive,skin,time,limit,daycount,type,seead,"
      "usespirit,usecoin,usecrown,img,version\n";
  static constexpr const char* kCellTemplate = "TestGiftCell";

  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    ClassState::ResetAll();
    Debug::ClearLog();
    Application::SetSystemLocale("en");
    LanguageLocalizationManager::RegisterTemplate();
    RegisterCellTemplates();
    BuildUi();
  }

  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Resources::ClearBuiltTemplates();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Clock::Release();
  }

  static GameObject* Rect(const char* name, Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent);
  }
  static GameObject* Rect(const char* name, GameObject* parent) { return Rect(name, parent->transform()); }

  // A sprite told apart from the others by its texture's width.
  static std::shared_ptr<Sprite> Picture(int width) { return Sprite::Create(std::make_shared<Texture2D>(width, 1)); }

  // Icon templates "icon-<column>", and the cell: the five painted children, IMG with BG, a button.
  void RegisterCellTemplates() {
    for (const char* kind : {"noad", "coin", "crown", "spirit", "revive", "infiniteSpirit", "infiniteRevive", "skin"})
      Resources::RegisterTemplate(
          std::string("icon-") + kind, [](GameObject& root) { root.AddComponent<Image>(); },
          [](std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); });
    Resources::RegisterTemplate(
        kCellTemplate,
        [](GameObject& root) {
          root.AddComponent<Image>();
          root.AddComponent<Button>();
          auto* cell = root.AddComponent<initGiftItem1>();
          Rect(initGiftItem1::kMoney, &root)->AddComponent<Text>();
          Rect(initGiftItem1::kMoneyIcon, &root);
          Rect(initGiftItem1::kMoneyBack, &root);
          Rect(initGiftItem1::kCount, &root)->AddComponent<Text>();
          Rect(initGiftItem1::kItemIcon, &root);
          GameObject* img = Rect("IMG", &root);
          GameObject* bg = Rect("BG", img);
          bg->AddComponent<Image>();
          cell->IMG = img;
          cell->BG = bg;
          cell->_spirit = Picture(11);
          cell->_Crown = Picture(12);
          cell->_Coin = Picture(13);
          cell->_AD = Picture(14);
          cell->_NoAds = Resources::LoadTemplate("icon-noad");
          cell->Coin = Resources::LoadTemplate("icon-coin");
          cell->Crown = Resources::LoadTemplate("icon-crown");
          cell->Spirit = Resources::LoadTemplate("icon-spirit");
          cell->Revive = Resources::LoadTemplate("icon-revive");
          cell->_spiritInifite = Resources::LoadTemplate("icon-infiniteSpirit");
          cell->_reviveInifite = Resources::LoadTemplate("icon-infiniteRevive");
          cell->Skin = Resources::LoadTemplate("icon-skin");
          // Entry k pictures skin k + 1: its width is 100 + k + 1.
          for (int skin = 1; skin < 20; ++skin) cell->skinSprites.push_back(Picture(100 + skin));
        },
        [](std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); });
  }

  void BuildUi() {
    ui = Rect("UI")->AddComponent<UI>();
    ui->messagebox = Rect("messagebox");
    ui->messageText = Rect("messageText", ui->messagebox.get())->AddComponent<Text>();
    ui->messageTitle = Rect("messageTitle", ui->messagebox.get())->AddComponent<Text>();
    ui->messageBG = Rect("messageBG", ui->messagebox.get());
    ui->messageClose = Rect("messageClose", ui->messagebox.get());
    ui->messageICON = Rect("messageICON", ui->messagebox.get())->AddComponent<Image>();
    ui->messagebox->SetActive(false);
    ui->mainScence = Rect("mainScence");
    ui->gameScence = Rect("gameScence");
    ui->MM = Rect("MM");
    ui->secondFuncBox = Rect("secondFuncBox");
    ui->UIIMGS = {nullptr, Picture(1), Picture(2), Picture(3)};
  }

  // A config on its own object with the table text, loaded.
  GiftShopConfig* Config(const std::string& rows) {
    auto* config = GameObject::Create("GiftShopConfig")->AddComponent<GiftShopConfig>();
    config->text = std::string(kHeader) + rows;
    config->_T1_Item = Resources::LoadTemplate(kCellTemplate);
    config->LoadConfig();
    return config;
  }

  // A box under secondFuncBox with the list and its container "bg-2/background/layout".
  addGiftItem* GiftPage() {
    GameObject* box = Rect("GiftBox", ui->secondFuncBox.get());
    GameObject* layout = Rect("layout", Rect("background", Rect("bg-2", box)));
    container = layout;
    return box->AddComponent<addGiftItem>();
  }

  // The cells of the container that are shown (cells being replaced hide at once).
  std::vector<initGiftItem1*> Cells() const {
    std::vector<initGiftItem1*> out;
    for (Transform* child : container->transform()->children())
      if (child->gameObject()->activeSelf())
        if (auto* cell = child->gameObject()->GetComponent<initGiftItem1>()) out.push_back(cell);
    return out;
  }

  // A live cell of row `row` (a table row of the test text), started.
  initGiftItem1* CellFor(const GiftItemConfigInstanceCSV& row) {
    GameObject* copy = Instantiate(Resources::LoadTemplate(kCellTemplate));
    auto* cell = copy->GetComponent<initGiftItem1>();
    cell->Set(row);
    Engine::Tick(kFrame);
    return cell;
  }

  static Text* Label(initGiftItem1* cell, const char* child) {
    return cell->transform()->Find(child)->gameObject()->GetComponent<Text>();
  }
  static GameObject* Part(initGiftItem1* cell, const char* child) {
    return cell->transform()->Find(child)->gameObject();
  }
  // Width of the sprite shown by the image on that object (0 for none).
  static int SpriteWidth(const GameObject* object) {
    const Image* image = object ? object->GetComponent<Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->texture()->width() : 0;
  }

  UI* ui = nullptr;
  Ref<GameObject> container;
  std::vector<std::filesystem::path> savedPaths_;
};
