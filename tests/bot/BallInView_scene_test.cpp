#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bot/AutoPlay.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/NewAddCoreText.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

// Every frame of play, on the reference phone and on a tall one, the ball's
// whole disc, projected through the game camera, must stand in the safe area:
// below everything the bars at the top draw and above the screen's bottom
// edge. The score pop-ups must rise beside the ball, never over it.
namespace {
struct Phone {
  int width, height;
};
constexpr Phone kReference{720, 1280};
constexpr Phone kTall{1080, 2400};

std::string NameOf(const Phone& p) { return std::to_string(p.width) + "x" + std::to_string(p.height); }

// Screen pixels from the lower-left corner.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Rect& r) const {
    return r.x < right && r.x + r.width > left && r.y < top && r.y + r.height > bottom;
  }
};

// The ball's outline as the camera draws it: the circle where the view cone touches the sphere, each of
// its points projected with the camera's own matrices.
Box ProjectedDisc(const Camera& camera, const mc& ball) {
  const auto* sphere = ball.GetComponent<SphereCollider>();
  const glm::vec3 s = ball.transform()->lossyScale();
  const float r = sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const glm::vec3 centre = ball.transform()->position();
  const glm::vec3 eye = camera.transform()->position();
  const float distance = glm::length(centre - eye);
  const glm::vec3 axis = (centre - eye) / distance;
  const glm::vec3 rimCentre = centre - axis * (r * r / distance);
  const float rimRadius = r * std::sqrt(1 - r * r / (distance * distance));
  const glm::vec3 u = glm::normalize(glm::cross(axis, glm::vec3(1, 0, 0)));
  const glm::vec3 v = glm::cross(axis, u);
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  constexpr int kPoints = 72;
  for (int i = 0; i < kPoints; ++i) {
    const float a = 6.2831853f * float(i) / kPoints;
    const glm::vec3 p = camera.WorldToScreenPoint(rimCentre + rimRadius * (std::cos(a) * u + std::sin(a) * v));
    box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
  }
  return box;
}

// The lowest pixel row anything shown in the top bars reaches (the pause button and coins, the level bar
// and score, or the hell-stage counters).
float TopBarsBottom(const mc& ball, const UI& ui) {
  float bottom = float(Screen::height());
  for (const GameObject* bar : {ball.topBanner.get(), ui.InfoBox.get(), ui.HelInfoBox.get()}) {
    if (!bar || !bar->activeInHierarchy()) continue;
    for (const Graphic* g : bar->GetComponentsInChildren<Graphic>()) {
      if (!g->enabled()) continue;
      if (const auto* rt = dynamic_cast<const RectTransform*>(g->transform()))
        bottom = std::min(bottom, rt->worldRect().y);
    }
  }
  return bottom;
}

// Looks at one frame after another: where the ball's disc is, where the pop-ups are, how the ball bounces.
class Watch {
 public:
  explicit Watch(Phone phone) : phone_(phone) {}

  void Look(int frame) {
    mc* ball = mc::Instance();
    UI* ui = UI::Instance();
    Camera* camera = Camera::main();
    if (!ball || !ui || !camera || mc::stat != mc::PLAYING) {
      rising_ = false;
      return;
    }
    ++playingFrames;
    const Box disc = ProjectedDisc(*camera, *ball);
    const float bars = TopBarsBottom(*ball, *ui);
    leastRoomAbove = std::min(leastRoomAbove, bars - disc.top);
    if (disc.top > bars || disc.bottom < 0 || disc.left < 0 || disc.right > float(phone_.width)) {
      if (outside++ == 0) {
        std::ostringstream os;
        os << "frame " << frame << ": disc " << disc.bottom << ".." << disc.top << " (x " << disc.left << ".."
           << disc.right << "), bars from " << bars << ", ball y " << ball->transform()->position().y << ", camera y "
           << camera->transform()->position().y;
        firstOutside = os.str();
      }
    }
    LookAtPopups(frame, *ball, disc);
    LookAtBounce(*ball);
  }

  int playingFrames = 0;
  int outside = 0;
  std::string firstOutside;
  float leastRoomAbove = 1e9f;  // pixels between the disc's top and the bars
  int popups = 0;
  int popupsOverBall = 0;
  int popupsNotBeside = 0;
  std::string firstPopupFault;
  std::vector<float> periods;  // seconds of the bounces that came down where they took off
  std::vector<float> apexes;   // how high those bounces rose above their take-off

 private:
  void LookAtPopups(int frame, const mc& ball, const Box& disc) {
    const NewAddCoreText* list = ball.m_newAddCoreText.get();
    if (!list) return;
    const float ballMiddle = (disc.bottom + disc.top) / 2;
    for (const Ref<GameObject>& popup : list->_ListAddScore) {
      if (!popup || !popup->activeInHierarchy()) continue;
      const Text* label = popup->GetComponentInChildren<Text>();
      const auto* rt = label ? dynamic_cast<const RectTransform*>(label->transform()) : nullptr;
      if (!rt) continue;
      const Rect r = rt->worldRect();
      const bool isNew = seenPopups_.insert(popup->GetInstanceID()).second;
      const bool over = disc.Overlaps(r);
      // The newest, when it appears, stands at the ball's height (older ones have made room above it).
      const bool notBeside =
          isNew && popup == list->_ListAddScore.back() && (r.y > ballMiddle || r.y + r.height < ballMiddle);
      popups += isNew;
      popupsOverBall += over;
      popupsNotBeside += notBeside;
      if ((over || notBeside) && firstPopupFault.empty()) {
        std::ostringstream os;
        os << "frame " << frame << ": pop-up " << label->text() << " at x " << r.x << ".." << r.x + r.width << ", y "
           << r.y << ".." << r.y + r.height << "; ball at x " << disc.left << ".." << disc.right << ", y "
           << disc.bottom << ".." << disc.top;
        firstPopupFault = os.str();
      }
    }
  }

  // A bounce starts in the frame the bounce speed is set; it counts when the ball comes back down to
  // where it took off (a landing on the same layer).
  void LookAtBounce(const mc& ball) {
    const float y = ball.transform()->position().y;
    const float vy = ball.GetComponent<Rigidbody>()->velocity().y;
    const float now = float(Time::time());
    if (vy > 50 && !(lastVy_ > 50)) {
      if (rising_ && std::fabs(y - takeOffY_) < 0.25f) {
        periods.push_back(now - takeOffAt_);
        apexes.push_back(peak_ - takeOffY_);
      }
      rising_ = true;
      takeOffY_ = peak_ = y;
      takeOffAt_ = now;
    } else if (rising_) {
      peak_ = std::max(peak_, y);
      if (y < takeOffY_ - 0.5f) rising_ = false;  // it fell past its take-off, through a gap
    }
    lastVy_ = vy;
  }

  Phone phone_;
  std::set<std::uint64_t> seenPopups_;
  bool rising_ = false;
  float lastVy_ = 0, takeOffY_ = 0, takeOffAt_ = 0, peak_ = 0;
};

void StartOn(Phone phone, int level) {
  GameSceneHarness::Prepare(level, 5);
  GameSceneHarness::GreetedToday();
  // Smashes in the breaking themes shake the camera's viewport, with vibration on.
  PlayerPrefs::SetInt(PrefKeys::vibrateOn, 1);
  Screen::SetSize(phone.width, phone.height, {0, 0, float(phone.width), float(phone.height)});
  Input::SetScreenSize(phone.width, phone.height);
  // It fits the canvases to the screen each frame and takes the bot's taps, as in the game.
  UiSystem::Install();
}

void TearDownScene() {
  GameSceneHarness::Reset();
  Screen::Reset();
}

struct ViewCase {
  int level;
  Phone phone;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << "level " << c.level << " at " << NameOf(c.phone); }

// The bot plays the level through to its win, falls, smashes, revives and retries included.
class BallInViewTest : public ::testing::TestWithParam<ViewCase> {
 protected:
  void SetUp() override {
    StartOn(GetParam().phone, GetParam().level);
    AutoPlay::Install();
  }
  void TearDown() override { TearDownScene(); }
};

TEST_P(BallInViewTest, TheBallStaysInTheSafeAreaAndThePopupsRiseBesideIt) {
  ASSERT_TRUE(GameSceneHarness::Load());
  Watch w(GetParam().phone);
  for (int frame = 0; frame < 30000 && RunOutcome::lastResult != RunOutcome::Result::Win; ++frame) {
    GameSceneHarness::Frames(1);
    w.Look(frame);
  }
  ASSERT_EQ(RunOutcome::lastResult, RunOutcome::Result::Win) << "the bot plays the level to its finish";
  EXPECT_GT(w.playingFrames, 60);
  EXPECT_EQ(w.outside, 0) << w.firstOutside;
  EXPECT_GT(w.popups, 3);
  EXPECT_EQ(w.popupsOverBall, 0) << w.firstPopupFault;
  EXPECT_EQ(w.popupsNotBeside, 0) << w.firstPopupFault;
  RecordProperty("least_room_above_px", std::to_string(w.leastRoomAbove));
}

INSTANTIATE_TEST_SUITE_P(Levels, BallInViewTest,
                         ::testing::Values(ViewCase{0, kReference}, ViewCase{0, kTall}, ViewCase{50, kReference},
                                           ViewCase{50, kTall}, ViewCase{150, kReference}, ViewCase{150, kTall},
                                           ViewCase{299, kReference}, ViewCase{299, kTall}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                           return "Level" + std::to_string(info.param.level) + "_" + NameOf(info.param.phone);
                         });

// The highest hops of all are those on the top layer, where the ball's damping is least: the ball kept
// bouncing on a plain piece of the first platform for a few seconds, as a player who does not turn the
// tower sees it.
class TopBounceTest : public ::testing::TestWithParam<Phone> {
 protected:
  void SetUp() override { StartOn(GetParam(), 0); }
  void TearDown() override { TearDownScene(); }
};

TEST_P(TopBounceTest, QuickHopsOnTheTopLayerStayInTheSafeArea) {
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(1);
  UI::Instance()->GamePlay();
  GameSceneHarness::Frames(1);
  ASSERT_EQ(mc::stat, mc::PLAYING);
  Base* base = Base::Instance();
  // A plain piece of the first platform turned under the ball: directions about the column count from +z
  // towards +x, and the tower's turn adds to them; the ball waits at -z.
  const GameObject* piece = nullptr;
  for (Transform* child : base->platforms[0]->transform()->children())
    if (child->gameObject()->CompareTag("Untagged") && child->gameObject()->GetComponent<MeshFilter>()) {
      piece = child->gameObject();
      break;
    }
  ASSERT_NE(piece, nullptr);
  const glm::vec3 centre = base->transform()->InverseTransformPoint(
      piece->transform()->TransformPoint(piece->GetComponent<MeshFilter>()->sharedMesh()->bounds().center));
  base->currentAngle = 180 - glm::degrees(std::atan2(centre.x, centre.z));

  Watch w(GetParam());
  for (int frame = 0; frame < 240; ++frame) {
    GameSceneHarness::Frames(1);
    w.Look(frame);
  }
  EXPECT_EQ(w.playingFrames, 240);
  EXPECT_EQ(w.outside, 0) << w.firstOutside;
  RecordProperty("least_room_above_px", std::to_string(w.leastRoomAbove));
  // Quick hops, as the game's kind has them: the bounce speed of 60 under a gravity of 200 would rise
  // 60² / (2 × 200) = 9 units and come back after 2 × 60 / 200 = 0.6 s; the damping takes a little off.
  ASSERT_GE(w.periods.size(), 4u) << "the ball bounces on the piece all along";
  std::ostringstream bounces;
  for (std::size_t i = 0; i < w.periods.size(); ++i) bounces << w.periods[i] << " s up " << w.apexes[i] << "; ";
  RecordProperty("bounces", bounces.str());
  for (std::size_t i = 0; i < w.periods.size(); ++i) {
    EXPECT_NEAR(w.periods[i], 0.6f, 0.05f) << "bounce " << i;
    EXPECT_GT(w.apexes[i], 7.5f) << "bounce " << i;
    EXPECT_LE(w.apexes[i], 9.0f) << "bounce " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, TopBounceTest, ::testing::Values(kReference, kTall),
                         [](const ::testing::TestParamInfo<Phone>& info) { return NameOf(info.param); });
}  // namespace
