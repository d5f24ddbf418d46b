#pragma once
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// The countdown of the limited-time offer panel: it counts only while the
// panel is shown, and its elapsed time outlives the game in
// "2018.11.7GiftTimePass". At 300 and 600 seconds it raises the offer's show
// flag once each; at 900 seconds, or once an offer of the panel (gift rows 12
// and 18) is bought, the offer ends for good.
class TimeCountDownShowGift : public ComponentOf<TimeCountDownShowGift> {
 public:
  // Seconds shown so far.
  float nTimePass = 0;
  // The offer's length and its two marks, in seconds.
  float fLimit = 900;
  float fLimit1 = 300;
  float fLimit2 = 600;
  // The close control, shown after the first five seconds.
  Ref<GameObject> _close;
  // Three labels that show the remaining time.
  Ref<Text> timeLeft, timeLeft2, timeLeft3;
  // The gift rows the panel sells; buying either ends the offer.
  static constexpr int kOfferRows[2] = {12, 18};
  // Seconds before the close control shows.
  static constexpr float kCloseAfter = 5;

  TimeCountDownShowGift();
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void DeclareReferences(References& refs) override;

  // Ends the offer: the last words, the panel hides, the offer is over for good.
  void ExeEvent();
  // The close control: the panel hides and its time stops until it shows again.
  void Close();
  // Whether the offer is still open to the player: its time started and it has not ended.
  static bool OfferOpen();
  // "hh:mm:ss" of whole seconds (negative counts as 0).
  static std::string TimeSpan(int seconds);

 private:
  void Store();
  static void Mark(std::string_view key);
  void ShowTime(const std::string& text);
  // The whole second last stored, so a frame writes the store only when it changes.
  int storedSecond_ = -1;
};
