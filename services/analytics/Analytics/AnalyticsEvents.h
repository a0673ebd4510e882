// SPDX-License-Identifier: MIT
// Names of the game's analytics events, their parameters, fixed values and currency sources.
// Some are declared for reports this build does not send.
#pragma once

namespace Analytics {

// Gathers the fixed texts of the analytics in four groups: event names, parameter keys, parameter
// values and currency sources. An event takes its name from the first group and its keys from the
// second, while the other two supply texts to store under those keys. The constants are plain
// pointers to literals with no state behind them, so the header can be included anywhere. Compare
// them by their text, since == on two of them compares addresses. Changing a literal changes the
// name that reports receive, whereas renaming a constant does not.
struct Events {
  static constexpr const char* GAME_START_LEVEL = "game_start_level";
  static constexpr const char* GAME_COMPLETE_STEP = "game_complete_step";
  static constexpr const char* GAME_COMPLETE_LEVEL = "game_complete_level";
  static constexpr const char* GAME_FAIL_LEVEL = "game_fail_level";
  static constexpr const char* GAME_GET_ITEM = "game_get_item";
  // A different text from SHOP_OPEN ("shop_open"), as GAME_CLOSE_SHOP is from SHOP_CLOSE, so the
  // two pairs count as separate events.
  static constexpr const char* GAME_OPEN_SHOP = "game_open_shop";
  static constexpr const char* GAME_CLOSE_SHOP = "game_close_shop";
  static constexpr const char* OFFER_SHOW_POPUP = "offer_show_popup";
  static constexpr const char* OFFER_SKIP_POPUP = "offer_skip_popup";
  static constexpr const char* OFFER_ACCEPT_POPUP = "offer_accept_popup";
  static constexpr const char* GAME_INCREASE_CURRENCY = "game_increase_currency";
  static constexpr const char* GAME_DECREASE_CURRENCY = "game_decrease_currency";
  static constexpr const char* GAME_SETTINGS_SAVED = "game_settings_saved";
  static constexpr const char* AD_INTERSTITIAL_START = "ad_interstitial_start";
  // Also the beginning of BI_INSTALL_ASO, so a filter must match the whole name to tell the two
  // apart.
  static constexpr const char* BI_INSTALL = "bi_install";
  static constexpr const char* BI_INSTALL_ASO = "bi_install_aso";
  static constexpr const char* DAY_1_RETENTION = "day_1_retention";
  static constexpr const char* AB_SEGMENT = "ab_segment";
  // Acceptance and saved settings have separate names for GDPR and for CCPA, four in all, so one
  // cannot stand in for another.
  static constexpr const char* GDPR_ACCEPTED = "gdpr_accepted";
  static constexpr const char* CCPA_ACCEPTED = "ccpa_accepted";
  static constexpr const char* GDPR_SETTINGS_SAVED = "gdpr_settings_saved";
  static constexpr const char* CCPA_SETTINGS_SAVED = "ccpa_settings_saved";
  static constexpr const char* SHOP_OPEN = "shop_open";
  static constexpr const char* SHOP_CLOSE = "shop_close";
  static constexpr const char* GAME_UPGRADE_ITEM = "game_upgrade_item";
  static constexpr const char* GAME_RESTART_LEVEL = "game_restart_level";
  static constexpr const char* GAME_REVIVE_LEVEL = "game_revive_level";
  // The sublevel events have names of their own, so a count of the level events does not include
  // them.
  static constexpr const char* GAME_START_SUBLEVEL = "game_start_sublevel";
  static constexpr const char* GAME_COMPLETE_SUBLEVEL = "game_complete_sublevel";
  static constexpr const char* GAME_FAIL_SUBLEVEL = "game_fail_sublevel";
  static constexpr const char* GAME_DAILYREWARD_COMPLETE = "game_dailyreward_complete";
  static constexpr const char* POPUP_IDFA_SHOW = "popup_idfa_show";
  static constexpr const char* POPUP_IDFA_ALLOW = "popup_idfa_allow";
  static constexpr const char* POPUP_IDFA_DENY = "popup_idfa_deny";
};

// Keys inside an event's JSON object. Each can occur once per object, so writing a key a second
// time replaces the first value unless the writer checks for it, as AdsAnalyticsAdapter does.
struct Parameters {
  // AdsAnalyticsAdapter writes this key and the next two as literals of its own, so a change to
  // the texts here has to be made there as well.
  static constexpr const char* COINS = "coins";
  // Counted from 1 in ad events: the adapter sends the saved level index plus 1. LEVEL_ID is a
  // separate key.
  static constexpr const char* LEVEL_NUMBER = "level_number";
  static constexpr const char* SESSION_ID = "session_id";
  static constexpr const char* SUBLEVEL_ID = "sublevel_id";
  static constexpr const char* STEP_NUMBER = "step_number";
  static constexpr const char* ATTEMPTS_COUNT = "attempts_count";
  // The coin keys and the currency keys are independent: COINS_MINUS and CURRENCY_MINUS are
  // different members, and setting one does not set the other.
  static constexpr const char* COINS_EARNED = "coins_earned";
  static constexpr const char* ITEM_TYPE = "item_type";
  static constexpr const char* ITEM_ID = "item_id";
  static constexpr const char* QTY = "qty";
  static constexpr const char* CURRENCY_TYPE = "currency_type";
  static constexpr const char* COINS_MINUS = "coins_minus";
  static constexpr const char* PLACEMENT = "placement";
  static constexpr const char* POPUP_NAME = "popup_name";
  static constexpr const char* CURRENCY_PLUS = "currency_plus";
  static constexpr const char* CURRENCY_MINUS = "currency_minus";
  static constexpr const char* SOUND = "sound";
  static constexpr const char* MUSIC = "music";
  static constexpr const char* HAPTIC = "haptic";
  static constexpr const char* APPSFLYER_DEVICE_ID = "appsflyer_device_id";
  static constexpr const char* STORE_AD_JSON = "store_ad_json";
  static constexpr const char* NAME = "name";
  static constexpr const char* DATE_TIME = "date_time";
  static constexpr const char* SOURCE = "source";
  static constexpr const char* ADVERTISING = "advertising";
  static constexpr const char* ANALYTICS = "analytics";
  static constexpr const char* FIRST_DEBUG_PARA = "first_debug_para";
  static constexpr const char* SECOND_DEBUG_PARAM = "second_debug_param";
  static constexpr const char* EVENT_TIMESTAMP = "event_timestamp";
  static constexpr const char* DEVICE_OS = "device_os";
  // The capitals are part of the key: JSON names are case-sensitive, so "device_idfa" would be
  // another parameter.
  static constexpr const char* DEVICE_IDFA = "device_IDFA";
  static constexpr const char* DEVICE_MODEL = "device_model";
  static constexpr const char* APP_VERSION = "app_version";
  static constexpr const char* OPEN_TIMESTAMP = "open_timestamp";
  static constexpr const char* COUNTRY = "country";
  static constexpr const char* LEVEL_ID = "level_id";
  static constexpr const char* SUBLEVEL_NUMBER = "sublevel_number";
  static constexpr const char* ITEM_NAME = "item_name";
  static constexpr const char* IS_REWARDED = "is_rewarded";
};

struct Values {
  // ON and OFF are texts with a capital first letter, not JSON booleans, so a comparison with true
  // or "on" does not match them.
  static constexpr const char* ON = "On";
  static constexpr const char* OFF = "Off";
  static constexpr const char* DEBUG_VALUE = "DebugValue";
  static constexpr const char* SECOND_DEBUG_VALUE = "SecondDebugValue";
  static constexpr const char* ADD_ITEM_FILL = "add_item_fill";
  static constexpr const char* GET_FULL_ITEM = "get_full_item";
};

// Texts that tell where a currency change came from. AD_WATCH is also the beginning of
// AD_WATCH_MULTIPLY, so a prefix match would merge the two sources.
struct CurrencySources {
  static constexpr const char* AD_WATCH = "ad_watch";
  static constexpr const char* META_UPGRADE = "meta_upgrade";
  static constexpr const char* LEVEL_UP = "level_up";
  static constexpr const char* LEVEL_PASSED = "level_passed";
  static constexpr const char* AD_WATCH_MULTIPLY = "ad_watch_multiply";
  static constexpr const char* BOOSTER = "booster";
};

}  // namespace Analytics
