// SPDX-License-Identifier: MIT
#include "platform/SdkSettings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/Assets.h"
#include "platform/BoundedJson.h"
#include "platform/SdkSettingsError.h"

namespace platform {
namespace {

using json = TypedJson::Json;

// Reads one file's sections, naming the file and the dotted key in every error.
class Reader {
 public:
  // Turns the text of a JSON settings file into an SdkSettings value and refuses whatever it does
  // not know. Load reads the file and hands its text to Parse, which starts from default settings
  // and passes each top-level section to the Reader method for it. These methods overwrite only
  // the fields whose keys are present, and they end in SdkSettingsError for an unknown key or a
  // wrong value, so a caller gets complete settings or an exception. The mediation methods also
  // note which keys were given, and EffectiveMediation later uses these notes to fill the gaps
  // from the ads section.
  explicit Reader(std::string_view source) : source_(source) {}

  [[noreturn]] void Unknown(const std::string& key) const {
    throw SdkSettingsError(fmt::format("Unknown key '{}' in SDK settings file '{}'", key, source_));
  }
  // Being [[noreturn]], this can stand as the last statement of functions that return a value,
  // such as AnswerAfter and Count, with no dummy return after it.
  [[noreturn]] void Wrong(const std::string& key, std::string_view what) const {
    throw SdkSettingsError(fmt::format("Key '{}' in SDK settings file '{}' must be {}", key, source_, what));
  }

  // Hands back the caller's own value by reference. The loops below iterate over
  // Object(...).items(), which refers to that value, so returning a copy here would leave them
  // walking a destroyed temporary.
  const json& Object(const json& value, const std::string& key) const {
    if (!value.is_object()) Wrong(key, "an object");
    return value;
  }
  // Nothing is converted: 0, 1 and the text "true" are all refused.
  bool Bool(const json& value, const std::string& key) const {
    if (!value.is_boolean()) Wrong(key, "true or false");
    return value.get<bool>();
  }
  std::string Text(const json& value, const std::string& key) const {
    if (!value.is_string()) Wrong(key, "a text");
    return value.get<std::string>();
  }
  // Only exact integers: a number beyond 64 bits (99999999999999999999) or with an exponent
  // (1e30) is read as a double and refused here rather than converted.
  int AnswerAfter(const json& value, const std::string& key) const {
    constexpr auto kMax = std::numeric_limits<int>::max();
    // The comparison is made in 64 bits before narrowing, so 2147483647 passes, while 2147483648
    // goes on to the error and does not wrap to a negative int.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
      return static_cast<int>(value.get<std::uint64_t>());
    // Of the negative numbers only -1 passes; -2 falls through to the error.
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() == -1) return -1;
    // A number is quoted as it was read, while other values are named by type only: true gives
    // "found a boolean".
    Wrong(key, fmt::format("a whole number of milliseconds from 0 to {}, or -1 for never (found {})", kMax,
                           value.is_number() ? value.dump() : std::string("a ") + value.type_name()));
  }

  // The section methods share one shape: build the dotted key for messages, pick the field by
  // name, and end in Unknown. A misspelt key therefore stops the load and does not silently leave
  // a default in place.
  void RemoteConfig(const json& section, SdkSettings::RemoteConfig& out) const {
    for (const auto& [name, value] : Object(section, "remoteConfig").items()) {
      const std::string key = "remoteConfig." + name;
      if (name == "answerAfterMs") {
        out.answerAfterMs = AnswerAfter(value, key);
      } else if (name == "fail") {
        out.fail = Bool(value, key);
      } else if (name == "values") {
        // A given "values" object replaces the whole map and is not merged into it, so an empty
        // object leaves no values at all.
        out.values.clear();
        for (const auto& [remoteKey, remoteValue] : Object(value, key).items()) {
          // Values are kept as text. A string is copied as it is, because dump() would put quotes
          // around it; other scalars use their JSON spelling, so true becomes "true" and 3 becomes
          // "3". Null, arrays and objects are refused.
          if (remoteValue.is_string())
            out.values[remoteKey] = remoteValue.get<std::string>();
          else if (remoteValue.is_boolean() || remoteValue.is_number())
            out.values[remoteKey] = remoteValue.dump();
          else
            Wrong(key + "." + remoteKey, "a bool, a number or a text");
        }
      } else {
        Unknown(key);
      }
    }
  }

  void Review(const json& section, SdkSettings::Review& out) const {
    for (const auto& [name, value] : Object(section, "review").items()) {
      const std::string key = "review." + name;
      if (name == "answerAfterMs")
        out.answerAfterMs = AnswerAfter(value, key);
      else if (name == "fail")
        out.fail = Bool(value, key);
      else if (name == "launchFail")
        out.launchFail = Bool(value, key);
      else
        Unknown(key);
    }
  }

  void InstallReferrer(const json& section, SdkSettings::InstallReferrer& out) const {
    for (const auto& [name, value] : Object(section, "installReferrer").items()) {
      const std::string key = "installReferrer." + name;
      if (name == "referrer")
        out.referrer = Text(value, key);
      else if (name == "answerAfterMs")
        out.answerAfterMs = AnswerAfter(value, key);
      else if (name == "fail")
        out.fail = Bool(value, key);
      else
        Unknown(key);
    }
  }

  // Compares with the ToString spellings, so reading and writing share one set of words. The match
  // is case-sensitive: "Shown" is refused. A new enumerator must be added to the list in the loop
  // and to the message as well, or files cannot use it.
  SdkSettings::Ads::Answer AdAnswer(const json& value, const std::string& key) const {
    using Answer = SdkSettings::Ads::Answer;
    if (value.is_string()) {
      for (const Answer answer : {Answer::Shown, Answer::Failed, Answer::Unavailable})
        if (value.get<std::string>() == SdkSettings::Ads::ToString(answer)) return answer;
    }
    Wrong(key, "\"shown\", \"failed\" or \"unavailable\"");
  }

  // The single answerAfterMs serves both kinds of advertisement; EffectiveMediation copies it to
  // each of them.
  void Ads(const json& section, SdkSettings::Ads& out) const {
    for (const auto& [name, value] : Object(section, "ads").items()) {
      const std::string key = "ads." + name;
      if (name == "interstitial")
        out.interstitial = AdAnswer(value, key);
      else if (name == "rewarded")
        out.rewarded = AdAnswer(value, key);
      else if (name == "answerAfterMs")
        out.answerAfterMs = AnswerAfter(value, key);
      else
        Unknown(key);
    }
  }

  void AdvertisingId(const json& section, SdkSettings::AdvertisingId& out) const {
    for (const auto& [name, value] : Object(section, "advertisingId").items()) {
      const std::string key = "advertisingId." + name;
      if (name == "supported")
        out.supported = Bool(value, key);
      else if (name == "id")
        out.id = Text(value, key);
      else if (name == "trackingEnabled")
        out.trackingEnabled = Bool(value, key);
      else if (name == "error")
        out.error = Text(value, key);
      else if (name == "answerAfterMs")
        out.answerAfterMs = AnswerAfter(value, key);
      else
        Unknown(key);
    }
  }

  // Works like AdAnswer: a value that is not a string skips the loop and ends in the same error as
  // an unknown word.
  SdkSettings::Mediation::Load MediationLoad(const json& value, const std::string& key) const {
    using Load = SdkSettings::Mediation::Load;
    if (value.is_string())
      for (const Load load : {Load::Loaded, Load::Failed, Load::Never})
        if (value.get<std::string>() == SdkSettings::Mediation::ToString(load)) return load;
    Wrong(key, "\"loaded\", \"failed\" or \"never\"");
  }

  SdkSettings::Mediation::Show MediationShow(const json& value, const std::string& key) const {
    using Show = SdkSettings::Mediation::Show;
    if (value.is_string())
      for (const Show show : {Show::Shown, Show::ClosedEarly, Show::Fails})
        if (value.get<std::string>() == SdkSettings::Mediation::ToString(show)) return show;
    Wrong(key, "\"shown\", \"closedEarly\" or \"fails\"");
  }

  // One kind of advertisement; a banner has no show outcome (it stays up until hidden).
  void MediationKind(const json& section, const std::string& prefix, bool shows, SdkSettings::Mediation::Kind& out,
                     int* rewardLateMs, std::set<std::string>& given) const {
    // The two parameters decide which keys exist. The banner passes false and null, so "show",
    // "showAfterMs" and "rewardLateMs" are unknown keys there; the interstitial passes null, so
    // only the rewarded kind accepts "rewardLateMs".
    for (const auto& [name, value] : Object(section, prefix).items()) {
      const std::string key = prefix + "." + name;
      // Drops the leading "mediation.", so "mediation.rewarded.load" is noted as "rewarded.load",
      // the form EffectiveMediation looks up. The prefix must therefore begin with "mediation.",
      // as it does for the three calls in Mediation.
      given.insert(key.substr(std::string_view("mediation.").size()));
      if (name == "load")
        out.load = MediationLoad(value, key);
      else if (name == "loadAfterMs")
        out.loadAfterMs = AnswerAfter(value, key);
      else if (shows && name == "show")
        out.show = MediationShow(value, key);
      else if (shows && name == "showAfterMs")
        out.showAfterMs = AnswerAfter(value, key);
      else if (rewardLateMs != nullptr && name == "rewardLateMs")
        *rewardLateMs = AnswerAfter(value, key);
      else
        Unknown(key);
    }
  }

  void MediationImpression(const json& section, SdkSettings::Mediation::Impression& out) const {
    using Impression = SdkSettings::Mediation::Impression;
    // Maps each text key to the member that receives it, so another text field needs one more row
    // and no new branch.
    static const std::pair<const char*, std::string Impression::*> kTexts[] = {
        {"impressionId", &Impression::impressionId},
        {"adGroupName", &Impression::adGroupName},
        {"adGroupId", &Impression::adGroupId},
        {"adGroupType", &Impression::adGroupType},
        {"adUnitName", &Impression::adUnitName},
        {"networkName", &Impression::networkName},
        {"networkPlacementId", &Impression::networkPlacementId},
        {"appVersion", &Impression::appVersion},
        {"country", &Impression::country},
        {"currency", &Impression::currency},
        {"precision", &Impression::precision},
    };
    for (const auto& [name, value] : Object(section, "mediation.impression").items()) {
      const std::string key = "mediation.impression." + name;
      bool known = false;
      for (const auto& [textName, member] : kTexts)
        if (name == textName) {
          out.*member = Text(value, key);
          known = true;
        }
      // Without this, a text key that was just stored would run on into the chain below and be
      // refused as unknown.
      if (known) continue;
      if (name == "priority") {
        // Null clears the field, which differs from leaving the key out: then the default stays.
        // The last test is needed because an unsigned value above the signed 64-bit range turns
        // negative when read as int64: 18446744073709551615 becomes -1 and would pass the two
        // range checks before it.
        if (value.is_null())
          out.priority.reset();
        else if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                 value.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
                 !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max()))
          out.priority = static_cast<int>(value.get<std::int64_t>());
        else
          Wrong(key, "a whole 32-bit number or null");
      } else if (name == "revenue") {
        // Null clears the revenue, as with priority. Whole numbers are accepted too, so 2 is
        // stored as 2.0, while infinity and NaN are refused.
        if (value.is_null())
          out.revenue.reset();
        else if (value.is_number() && std::isfinite(value.get<double>()))
          out.revenue = value.get<double>();
        else
          Wrong(key, "a number or null");
      } else {
        Unknown(key);
      }
    }
  }

  // Fills the settings and, beside them, the set of keys the file gave. The set holds plain names
  // such as "rewarded" from here and dotted ones such as "rewarded.load" from MediationKind. A
  // value equal to the default still counts as given, which the settings alone could not show.
  void Mediation(const json& section, SdkSettings::Mediation& out, std::set<std::string>& given) const {
    for (const auto& [name, value] : Object(section, "mediation").items()) {
      const std::string key = "mediation." + name;
      given.insert(name);
      if (name == "manager")
        out.manager = Bool(value, key);
      else if (name == "initAfterMs")
        out.initAfterMs = AnswerAfter(value, key);
      else if (name == "interstitial")
        MediationKind(value, key, true, out.interstitial, nullptr, given);
      else if (name == "rewarded")
        MediationKind(value, key, true, out.rewarded, &out.rewardLateMs, given);
      else if (name == "banner")
        MediationKind(value, key, false, out.banner, nullptr, given);
      else if (name == "loadError")
        out.loadError = Text(value, key);
      else if (name == "showError")
        out.showError = Text(value, key);
      else if (name == "impression")
        MediationImpression(value, out.impression);
      else
        Unknown(key);
    }
  }

  // Both limits are inclusive. Callers pass a low of 1, which also refuses unsigned values too
  // large for int64: they turn negative when read and so fall below the range. A negative low
  // would lose that protection and need an unsigned check like the one for priority.
  int Count(const json& value, const std::string& key, int low, int high) const {
    if (value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high)
      return static_cast<int>(value.get<std::int64_t>());
    Wrong(key, fmt::format("a whole number from {} to {}", low, high));
  }

  // The delays go through AnswerAfter, so 0 and -1 are valid for them, eventCollectionFlushAfterMs
  // included. The two batch limits go through Count and start at 1, so 0 is refused there.
  void Analytics(const json& section, SdkSettings::Analytics& out) const {
    for (const auto& [name, value] : Object(section, "analytics").items()) {
      const std::string key = "analytics." + name;
      if (name == "readyAfterMs")
        out.readyAfterMs = AnswerAfter(value, key);
      else if (name == "appEventsReadyAfterMs")
        out.appEventsReadyAfterMs = AnswerAfter(value, key);
      else if (name == "appEventsFail")
        out.appEventsFail = Bool(value, key);
      else if (name == "attributionDeviceId")
        out.attributionDeviceId = Text(value, key);
      else if (name == "attributionDevKey")
        out.attributionDevKey = Text(value, key);
      else if (name == "eventCollectionUrl")
        out.eventCollectionUrl = Text(value, key);
      else if (name == "eventCollectionApiKey")
        out.eventCollectionApiKey = Text(value, key);
      else if (name == "eventCollectionBatchSize")
        out.eventCollectionBatchSize = Count(value, key, 1, 1000);
      else if (name == "eventCollectionMaxBatches")
        out.eventCollectionMaxBatches = Count(value, key, 1, 10000);
      else if (name == "eventCollectionFlushAfterMs")
        out.eventCollectionFlushAfterMs = AnswerAfter(value, key);
      else
        Unknown(key);
    }
  }

  void Network(const json& section, SdkSettings::Network& out) const {
    using Probe = SdkSettings::Network::Probe;
    for (const auto& [name, value] : Object(section, "network").items()) {
      const std::string key = "network." + name;
      if (name == "reachable") {
        out.reachable = Bool(value, key);
      } else if (name == "probe") {
        // The flag lets one error after the loop cover both a value that is not a string and a
        // string that matches no probe.
        bool known = false;
        if (value.is_string())
          for (const Probe probe : {Probe::Real, Probe::Answered, Probe::Unanswered})
            if (value.get<std::string>() == SdkSettings::Network::ToString(probe)) {
              out.probe = probe;
              known = true;
            }
        if (!known) Wrong(key, "\"real\", \"answered\" or \"unanswered\"");
      } else {
        Unknown(key);
      }
    }
  }

  // The section has no keys: an empty object passes and stores nothing, and the first key found is
  // refused.
  void Haptics(const json& section) const {
    for (const auto& item : Object(section, "haptics").items()) Unknown("haptics." + item.key());
  }

 private:
  // A view, not a copy, so the name must outlive the Reader. Parse keeps to this by using its
  // Reader only while its own source argument is valid.
  std::string_view source_;
};

}  // namespace

// These words are also what AdAnswer accepts, so changing one changes the file format. The return
// after the switch serves only a value that is none of the enumerators.
const char* SdkSettings::Ads::ToString(Answer answer) {
  switch (answer) {
    case Answer::Shown:
      return "shown";
    case Answer::Failed:
      return "failed";
    case Answer::Unavailable:
      return "unavailable";
  }
  return "shown";
}

// The probe words are shared with the reader in the same way. A value outside the enumerators
// gives "answered" here, not the first word of the list.
const char* SdkSettings::Network::ToString(Probe probe) {
  switch (probe) {
    case Probe::Real:
      return "real";
    case Probe::Answered:
      return "answered";
    case Probe::Unanswered:
      return "unanswered";
  }
  return "answered";
}

// Works on a copy, so the settings as read stay unchanged. For the interstitial and the rewarded
// kind, a key given in the mediation section wins, and a missing one is derived from the ads
// section.
SdkSettings::Mediation SdkSettings::EffectiveMediation() const {
  Mediation effective = mediation;
  const auto apply = [this](const char* kind, Ads::Answer answer, Mediation::Kind& out) {
    const auto given = [this, kind](const char* key) {
      // Builds the same short form that MediationKind stored, such as "interstitial.load"; if
      // either side changed its form, given keys would be taken for missing ones.
      return mediationKeysGiven.contains(std::string(kind) + "." + key);
    };
    // With no mediation keys, "unavailable" gives a failed load, and "failed" gives a load that
    // succeeds and a show that fails. Each key is decided by itself: with "unavailable" and a
    // given load of "loaded", the load stays loaded and the show becomes Shown. Values set in code
    // without a matching entry in mediationKeysGiven are overwritten here.
    if (!given("load"))
      out.load = answer == Ads::Answer::Unavailable ? Mediation::Load::Failed : Mediation::Load::Loaded;
    if (!given("show")) out.show = answer == Ads::Answer::Failed ? Mediation::Show::Fails : Mediation::Show::Shown;
    if (!given("showAfterMs")) out.showAfterMs = ads.answerAfterMs;
  };
  // The banner has no counterpart in the ads section and stays as it was read, as do loadAfterMs
  // and rewardLateMs.
  apply("interstitial", ads.interstitial, effective.interstitial);
  apply("rewarded", ads.rewarded, effective.rewarded);
  return effective;
}

// MediationLoad compares against these words, so they are part of the file format.
const char* SdkSettings::Mediation::ToString(Load load) {
  switch (load) {
    case Load::Loaded:
      return "loaded";
    case Load::Failed:
      return "failed";
    case Load::Never:
      return "never";
  }
  return "loaded";
}

// MediationShow compares against these words exactly, so "closedEarly" needs its capital E.
const char* SdkSettings::Mediation::ToString(Show show) {
  switch (show) {
    case Show::Shown:
      return "shown";
    case Show::ClosedEarly:
      return "closedEarly";
    case Show::Fails:
      return "fails";
  }
  return "shown";
}

// The source is used only in messages; nothing is opened here.
SdkSettings SdkSettings::Parse(std::string_view text, std::string_view source) {
  json document;
  try {
    document = ParseBoundedJson(text);
  } catch (const JsonError& e) {
    // The view points into the exception's own text, which lives until the end of this catch
    // block; the new message copies it before then.
    std::string_view why = e.what();
    // Avoids a message that says "is not valid JSON: malformed JSON: ...". The 16 is the length of
    // that prefix with its final space and must change with it.
    if (why.starts_with("malformed JSON: ")) why.remove_prefix(16);
    throw SdkSettingsError(fmt::format("SDK settings file '{}' is not valid JSON: {}", source, why));
  }
  if (!document.is_object())
    throw SdkSettingsError(fmt::format("SDK settings file '{}' must hold a JSON object", source));

  const Reader reader(source);
  // Sections missing from the document keep these defaults, so an empty object is a valid file.
  // Each branch below writes to its own members, so the order of the sections has no effect.
  SdkSettings settings;
  for (const auto& [name, section] : document.items()) {
    if (name == "remoteConfig")
      reader.RemoteConfig(section, settings.remoteConfig);
    else if (name == "review")
      reader.Review(section, settings.review);
    else if (name == "installReferrer")
      reader.InstallReferrer(section, settings.installReferrer);
    else if (name == "haptics")
      reader.Haptics(section);
    else if (name == "ads")
      reader.Ads(section, settings.ads);
    else if (name == "advertisingId")
      reader.AdvertisingId(section, settings.advertisingId);
    else if (name == "mediation")
      reader.Mediation(section, settings.mediation, settings.mediationKeysGiven);
    else if (name == "network")
      reader.Network(section, settings.network);
    else if (name == "analytics")
      reader.Analytics(section, settings.analytics);
    else
      reader.Unknown(name);
  }
  return settings;
}

// Problems with the file itself are reported as SdkSettingsError too, so a caller has one type to
// catch for unreadable and invalid settings.
SdkSettings SdkSettings::Load(const std::filesystem::path& file) {
  // The error code selects the overloads that do not throw. For a missing file both checks are
  // passed over, and the failed open below reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw SdkSettingsError(fmt::format("SDK settings file '{}' is a folder, not a file", file.string()));
  // Refused before reading: a huge file is never held in memory.
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxJsonBytes)
    throw SdkSettingsError(fmt::format("SDK settings file '{}' is not valid JSON: it is {} bytes, more than {}",
                                       file.string(), size, kMaxJsonBytes));
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file gets past this check: inserting no characters marks the text stream as failed,
  // not the file stream, and Parse then receives an empty text.
  if (!in || in.bad()) throw SdkSettingsError(fmt::format("Cannot read SDK settings file '{}'", file.string()));
  // Both temporary strings live until Parse returns, which is as long as its views are used.
  return Parse(text.str(), file.string());
}

std::filesystem::path SdkSettings::DefaultPath() { return Assets::Resolve("Settings/sdk-config.json"); }

}  // namespace platform
