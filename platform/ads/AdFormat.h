#pragma once

// The three kinds of advertisement a network serves.
enum class AdFormat { Banner, Interstitial, Rewarded };
