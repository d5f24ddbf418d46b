/*
 * Fills the gift page from small tables and checks which rows become cells, in which order, and
 * what happens to the container's other children. Each test loads its rows with Config, calls Add
 * with a page number and reads the nids back from the cells. The listing also depends on shared
 * state in Base: the no-ads flag, the purchase counts and the owned skins. Closing the page is
 * checked against the round state.
 */
#include "progression/addGiftItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GiftShopFixture.h"
#include "support/DebugLog.h"

namespace {
class AddGiftItemTest : public GiftShopFixture {
 protected:
  // The nids of the cells listed now, in order.
  std::vector<int> Listed() const {
    std::vector<int> out;
    for (initGiftItem1* cell : Cells()) out.push_back(cell->_config.nID);
    return out;
  }
};

// Rows by nid: 1 version 120, 2 version 121 page 1, 3 page 1, 4 page 4 (the timed offers), 5 page 3,
// 6 a page-1 video offer, 7 page 2, 8 a page-1 row limited to one, 9 a page-1 skin.
constexpr const char* kPages =
    "1,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,120\n"
    "2,2,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,121\n"
    "3,3,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n"
    "4,4,0,5,0,0,0,0,0,0,0,0,0,4,0,0,10,0,0,130\n"
    "5,5,1,0,0,0,0,0,0,0,0,0,0,3,0,0,10,0,0,130\n"
    "6,6,0,5,0,0,0,0,0,0,0,2,0,1,1,0,0,0,0,130\n"
    "7,7,0,5,0,0,0,0,0,0,0,0,0,2,0,0,10,0,0,130\n"
    "8,8,0,5,0,0,0,0,0,0,0,1,0,1,0,0,10,0,0,130\n"
    "9,9,0,0,0,0,0,0,0,4,0,1,0,1,0,0,10,0,0,130\n";

TEST_F(AddGiftItemTest, EachPageListsItsOwnRows) {
  Config(kPages);
  addGiftItem* page = GiftPage();
  struct Case {
    const char* name;
    int page;
    bool noAds;
    int bought8;
    bool ownSkin3;
    std::vector<int> listed;
  };
  // Row 6 shows that page -1 is not just the sum of the pages: page 1 lists this video offer, page
  // -1 drops it. Row 1 is missing throughout because version 120 is not above 120.
  const Case cases[] = {
      {"page 1: version above 120, its own type", 1, false, 0, false, {2, 3, 6, 8, 9}},
      {"page 2", 2, false, 0, false, {7}},
      {"page 3", 3, false, 0, false, {5}},
      {"page 4 is never listed", 4, false, 0, false, {}},
      {"page -1: every page but 4, no video offers", -1, false, 0, false, {2, 3, 5, 7, 8, 9}},
      {"no ads: page 3 goes", 3, true, 0, false, {}},
      {"no ads: page -1 loses page 3", -1, true, 0, false, {2, 3, 7, 8, 9}},
      {"a limit reached", 1, false, 1, false, {2, 3, 6, 9}},
      {"a skin already owned", 1, false, 0, true, {2, 3, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Base::isNoAds = c.noAds;
    Base::shopDatas[8] = c.bought8;
    // Row 9 has skin amount 4, which is skin 3, so the fourth character of the string marks it as
    // owned.
    Base::strSkin = c.ownSkin3 ? "10010000000000000000" : "10000000000000000000";
    page->Add(c.page);
    EXPECT_EQ(page->_type, c.page);
    EXPECT_EQ(Listed(), c.listed);
    Engine::Tick(kFrame);
  }
}

TEST_F(AddGiftItemTest, ARefillReplacesTheCellsAndKeepsWhatIsTaggedIgnore) {
  Config(kPages);
  addGiftItem* page = GiftPage();
  Ref<GameObject> heading = Rect("Heading", container.get());
  heading->SetTag(addGiftItem::kKeepTag);
  Ref<GameObject> stray = Rect("Stray", container.get());
  page->Add(1);
  // No frame runs between the two fills, so the old cells must be off the list at once, not only
  // when the frame ends.
  page->Add(1);
  EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 6, 8, 9})) << "the first fill's cells went";
  Engine::Tick(kFrame);
  EXPECT_TRUE(heading) << "tagged \"ignore\": kept";
  EXPECT_FALSE(stray) << "anything else in the container goes";
  // The five cells of page 1 and the heading.
  EXPECT_EQ(container->transform()->childCount(), 6);
}

TEST_F(AddGiftItemTest, ARowWhosePictureDoesNotExistIsLeftOutAndNamed) {
  // Picture 3 is the last that exists and picture 4 the first that does not, so the two rows sit
  // on either side of the limit.
  Config(
      "1,3,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,3,130\n"
      "2,4,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,4,130\n");
  addGiftItem* page = GiftPage();
  page->Add(1);
  EXPECT_EQ(Listed(), (std::vector<int>{3})) << "the UI has pictures 0 to 3";
  EXPECT_TRUE(DebugLog::Has("nid 4 asks for picture 4 of 4"));
}

TEST_F(AddGiftItemTest, WithoutATableThePageStaysEmpty) {
  // Config is not called here, so Add has no table to read and must log that instead of listing
  // anything.
  addGiftItem* page = GiftPage();
  page->Add(1);
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(DebugLog::Has("no gift table"));
}

TEST_F(AddGiftItemTest, CloseReturnsToTheLayerOfTheRoundState) {
  addGiftItem* page = GiftPage();
  for (mc::userstat s : {mc::WAITTING, mc::PLAYING, mc::DEAD, mc::EVENT}) {
    SCOPED_TRACE(s);
    mc::stat = s;
    // Both layers are hidden first, so one that shows afterwards was put up by Close and not left
    // over from the round before. EVENT brings up neither.
    ui->mainScence->SetActive(false);
    ui->gameScence->SetActive(false);
    page->gameObject()->SetActive(true);
    page->Close();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_EQ(ui->mainScence->activeSelf(), s == mc::WAITTING);
    EXPECT_EQ(ui->gameScence->activeSelf(), s == mc::PLAYING || s == mc::DEAD);
  }
}
}  // namespace
