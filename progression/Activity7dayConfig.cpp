/*
 * Turns the login reward table in text into one GiftItem per day, kept in table order. Callers get
 * the object from instance(), which tries the load again while the list is empty, and read single
 * amounts with Amount.
 */
#include "progression/Activity7dayConfig.h"

#include "core/CSV.h"
#include "core/FormatException.h"
#include "services/Debug.h"

Activity7dayConfig* Activity7dayConfig::instance() {
  Activity7dayConfig* config = _instance.get();
  if (config && config->_7dayConfig.empty()) config->LoadConfig();
  return config;
}

void Activity7dayConfig::Awake() {
  _instance = this;
  LoadConfig();
}

// A newer object may have registered itself meanwhile; its entry must stay.
void Activity7dayConfig::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void Activity7dayConfig::LoadConfig() {
  // One scope per object, so repeated loads do not repeat their warnings.
  if (once_ == 0) once_ = Debug::NewOnceScope();
  _7dayConfig.clear();
  loaded_ = false;
  CSV table;
  if (text.empty() || !table.loadDataPublic(text)) {
    Debug::LogWarningOnce(Debug::OnceKey("Activity7dayConfig.table", once_),
                          "Activity7dayConfig: the login reward table " +
                              std::string(text.empty() ? "is empty" : "does not parse") +
                              "; the calendar is left out (the daily grant is still paid)");
    return;
  }
  for (int row = 1; row < table.getCount(); ++row) {
    GiftItem item;
    try {
      GiftItem::loadItemData(row, item, table);
    } catch (const FormatException& e) {
      // An unreadable row still takes its place as an empty item: dropping it would shift every
      // later day by one.
      item._typecounts.clear();
      Debug::LogWarningOnce(Debug::OnceKey("Activity7dayConfig.row" + std::to_string(row), once_),
                            "Activity7dayConfig: login reward row " + std::to_string(row) + ": " + e.what() +
                                "; that day shows no reward");
    }
    _7dayConfig.push_back(std::move(item));
  }
  loaded_ = true;
}

int Activity7dayConfig::Amount(const GiftItem& item, GiftItemType type) {
  for (const auto& [kind, amount] : item._typecounts)
    if (kind == type) return amount;
  return 0;
}
