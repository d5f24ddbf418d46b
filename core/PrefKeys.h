#pragma once
#include <string_view>

#include "platform/device/DesktopNotifications.h"

// Every key of the settings store the game reads or writes, spelled once.
// Each line gives the stored type and the value a read without a named
// default returns. A name is the key itself where the key is a valid
// identifier; otherwise the comment gives the exact key. Integer flags store
// 1 for set and 0 for clear. Song names are stored under the decimal song
// number itself ("1", "2", ...): text, default empty.
namespace PrefKeys {
// int, 0: timed gift offer flag (1 set by the offer timer, 0 at a win). Key "2018.11.7GiftShowFlag".
inline constexpr std::string_view GiftShowFlag = "2018.11.7GiftShowFlag";
// int, 0: timed gift offer expired (1). Key "2018.11.7GiftTimeOut".
inline constexpr std::string_view GiftTimeOut = "2018.11.7GiftTimeOut";
// int, 0: second expiry flag of the timed offer. Key "2018.11.7GiftTimeOut_300".
inline constexpr std::string_view GiftTimeOut_300 = "2018.11.7GiftTimeOut_300";
// int, 0: third expiry flag of the timed offer. Key "2018.11.7GiftTimeOut_600".
inline constexpr std::string_view GiftTimeOut_600 = "2018.11.7GiftTimeOut_600";
// float, 0.0: seconds of the timed offer elapsed. Key "2018.11.7GiftTimePass".
inline constexpr std::string_view GiftTimePass = "2018.11.7GiftTimePass";
// int, 0: 1 once the current level has passed GiftStartLevel. Key "2018.11.8GiftUIHasShow".
inline constexpr std::string_view GiftUIHasShow = "2018.11.8GiftUIHasShow";
// text, empty: never written. Key "7dayUIOpenTime".
inline constexpr std::string_view SevenDayUIOpenTime = "7dayUIOpenTime";
// int: set to 0 only, at level start, restart and next level.
inline constexpr std::string_view ADReviveUseCount = "ADReviveUseCount";
// int, 0: music muted (1).
inline constexpr std::string_view admute = "admute";
// int, 0: best score.
inline constexpr std::string_view bestScore = "bestScore";
// int, 0: boosts used in this level.
inline constexpr std::string_view BoostCount = "BoostCount";
// int, 0: the character store's selection is the free character (1); also the prefix of
// "Char" + character number, int, 0: character owned (1).
inline constexpr std::string_view Char = "Char";
// int, 0: character-store coins.
inline constexpr std::string_view Coins = "Coins";
// Prefix: "CoinUnlock" + song name or number, int, 0: song unlocked with coins (1).
inline constexpr std::string_view CoinUnlock = "CoinUnlock";
// int, 0: mirror of crazyStat.
inline constexpr std::string_view crazyStat = "crazyStat";
// int: written only.
inline constexpr std::string_view currency = "currency";
// int, 0: coins.
inline constexpr std::string_view currentCoin = "currentCoin";
// int, 0: crowns.
inline constexpr std::string_view currentCrown = "currentCrown";
// int, 0: depth progress.
inline constexpr std::string_view currentDepth = "currentDepth";
// int, 0: diamonds.
inline constexpr std::string_view currentDiamond = "currentDiamond";
// int: language index chosen from the device language.
inline constexpr std::string_view currentLanguage = "currentLanguage";
// int, 0: level progress.
inline constexpr std::string_view currentLevel = "currentLevel";
// int, 0: object level of the ball controller.
inline constexpr std::string_view currentObjectLevel = "currentObjectLevel";
// int, 0: selected skin.
inline constexpr std::string_view currentSkin = "currentSkin";
// int, 0 at load: spirit points; 1 is stored at every creation of Base.
inline constexpr std::string_view currentSpirit = "currentSpirit";
// int, 3: hell tickets (a player without the key starts with 3).
inline constexpr std::string_view currentTickets = "currentTickets";
// int, 0: failures on the current level.
inline constexpr std::string_view FailCount = "FailCount";
// text, empty: date stamp of the first launch.
inline constexpr std::string_view firstTime = "firstTime";
// int, 0: flash power-ups used in this level.
inline constexpr std::string_view FlashCount = "FlashCount";
// text: "true" after a rewarded video, then an explicit save.
inline constexpr std::string_view GetReward = "GetReward";
// int, 0: pumpkins already collected.
inline constexpr std::string_view GotPumpinCount = "GotPumpinCount";
// int: infinite-revive flag.
inline constexpr std::string_view inifiteRevive = "inifiteRevive";
// int: infinite-spirit flag.
inline constexpr std::string_view inifiteSpirite = "inifiteSpirite";
// int, presence only: present (written as 0) once the dragging hint was dismissed.
inline constexpr std::string_view isFirstPlay = "isFirstPlay";
// text, "null": time of the last failure.
inline constexpr std::string_view LastDieTime = "LastDieTime";
// text, empty: seven-day login state.
inline constexpr std::string_view lastrewards = "lastrewards";
// text, "null": time of the last spirit refill, "yyyy-MM-dd   HH:mm:ss" (three blanks), "null" when full.
inline constexpr std::string_view LastSpiritAddTime = "LastSpiritAddTime";
// text, empty: date stamp of the latest launch.
inline constexpr std::string_view lastTime = "lastTime";
// int, 0: calendar days with a launch.
inline constexpr std::string_view loginDays = "loginDays";
// text, empty: the desktop's reminders waiting to be shown, one a line ("due<TAB>r g b a<TAB>title<TAB>text",
// due in whole seconds of UTC since 0001-01-01). Unreadable: emptied. Key "localNotifications".
inline constexpr std::string_view localNotifications = DesktopNotifications::kStoreKey;
// text, empty: time the revive-offer video was last watched.
inline constexpr std::string_view LoginSeeAdGetReward_Time = "LoginSeeAdGetReward_Time";
// int, 0: music switch; created as 1 by the home menu when absent.
inline constexpr std::string_view MusicOn = "MusicOn";
// int, 0: never written.
inline constexpr std::string_view noadboxCount = "noadboxCount";
// int, 0: no-interstitial flag (any non-zero value is set).
inline constexpr std::string_view NoAds = "NoAds";
// int, 0: selected character of the character store.
inline constexpr std::string_view Player = "Player";
// int, 0: selected character (created as 1 by the character store); also the prefix of
// "Player1" + character number, int, 0: character owned (1).
inline constexpr std::string_view Player1 = "Player1";
// int, 0: first-revive guide used (1).
inline constexpr std::string_view PlayerFirst80PerDie = "PlayerFirst80PerDie";
// int, 0: number of added songs.
inline constexpr std::string_view ResourceSongCount = "ResourceSongCount";
// int, 0: revives used in this level.
inline constexpr std::string_view ReviveCount = "ReviveCount";
// int, 0: revive tokens.
inline constexpr std::string_view revivemoney = "revivemoney";
// int: set to 0 only.
inline constexpr std::string_view ReviveUseCount = "ReviveUseCount";
// int, 0: seven-day login state.
inline constexpr std::string_view rewardsGot = "rewardsGot";
// int, 0: seven-day login state.
inline constexpr std::string_view rewardsTimes = "rewardsTimes";
// int, presence tested: number of restarts, drives the rating prompt.
inline constexpr std::string_view sessionsCount = "sessionsCount";
// text, empty: never written.
inline constexpr std::string_view SignLoopDate = "SignLoopDate";
// int, 1: sound switch of the sound component.
inline constexpr std::string_view Sound_OnOff = "Sound_OnOff";
// int, 0: sound effects switch; created as 1 by the home menu when absent.
inline constexpr std::string_view soundsOn = "soundsOn";
// int, 0: never written.
inline constexpr std::string_view SoundVolume = "SoundVolume";
// text, empty: date stamp of the latest level start.
inline constexpr std::string_view startTime = "startTime";
// text, empty: integer list of hellDatas.
inline constexpr std::string_view strHellData = "strHellData";
// text, empty: integer list of skinMaterial.
inline constexpr std::string_view strMaterial = "strMaterial";
// text, empty: integer list of shopDatas.
inline constexpr std::string_view strShopData = "strShopData";
// text, empty: owned-skin text.
inline constexpr std::string_view strSkin = "strSkin";
// int, 0: skin-trial state.
inline constexpr std::string_view testedSkinStat = "testedSkinStat";
// int, 0: skin-trial state.
inline constexpr std::string_view testSkinLevel = "testSkinLevel";
// text, presence tested: when the daily gift box was last opened (or first shown), as the decimal text of a
// signed 64-bit value: top bit set for a local time, low 62 bits the moment as UTC in 100-nanosecond ticks
// since 0001-01-01 (so the text is negative). Unreadable or in the future: the box starts afresh.
inline constexpr std::string_view timeSet = "timeSet";
// int, 0: coins of the character and song stores.
inline constexpr std::string_view TotalCash = "TotalCash";
// Prefix: "Unlock" + song name or number, int, 0: song unlocked by a video (1).
inline constexpr std::string_view Unlock = "Unlock";
// text: name of the chosen game variant; written only.
inline constexpr std::string_view VantrixSetting_Cohort = "VantrixSetting_Cohort";
// int, 0: vibration switch; created as 0 by the home menu when absent, and as 1 by the game scene's load
// when the game scene is reached without the home menu.
inline constexpr std::string_view vibrateOn = "vibrateOn";
}  // namespace PrefKeys
