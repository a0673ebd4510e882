// SPDX-License-Identifier: MIT
// The geolocation lookups against an HTTP server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "foundation/Core/GeoLocation/GeolocationChecker.h"
#include "foundation/QuillonCommon/Common/Geolocation/GeolocationManager.h"
#include "platform/Forget.h"
#include "platform/Log.h"
#include "test_support/EngineFixture.h"
#include "test_support/LoopbackHttpServer.h"

using Core::GeoLocation::GeoData;
using Core::GeoLocation::GeolocationChecker;
using Core::GeoLocation::GeolocationSettings;
using QuillonCommon::Common::Geolocation::GeolocationManager;
using namespace std::chrono_literals;

namespace {

// Pits the checker and the manager against a local server that gives one fixed answer. A test
// calls Serve, which starts the server and writes its address to settings_, then builds the object
// under test on a pointer to settings_, asks for the data and steps engine frames until the
// returned task completes. The number of requests the server has received then tells whether
// callers shared an answer or the object kept it.
class GeolocationTest : public test_support::EngineTest {
 protected:
  // The handler holds its own copy of the answer, so each request to this server gets the same
  // one. A second call makes the new server before the old one is destroyed, and the address is
  // written again because it can differ.
  void Serve(web_test::HttpAnswer answer) {
    server_ = std::make_unique<web_test::LoopbackHttpServer>([answer](const web_test::HttpRequest&) { return answer; });
    settings_.url = server_->Url("/json/");
  }
  // Steps frames, giving the web worker real time between them, until `done` holds.
  bool StepUntil(const std::function<bool()>& done) { return web_test::StepUntilRealTime(engine(), done); }

  // The objects under test get a pointer to this member, so it lives in the fixture and outlasts
  // those built in a test body.
  GeolocationSettings settings_;
  std::unique_ptr<web_test::LoopbackHttpServer> server_;
};

}  // namespace

TEST_F(GeolocationTest, TheCheckerSharesOneRequestAmongConcurrentCallersAndKeepsTheAnswer) {
  Serve({200, "OK", R"({"status": "success", "country": "Germany", "countryCode": "DE"})"});
  GeolocationChecker checker(&settings_);
  auto first = checker.GetData();
  // No frame is stepped between the two calls, so this one comes while the first lookup is still
  // open and has to join it.
  auto second = checker.GetData();
  ASSERT_TRUE(StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
  EXPECT_EQ(first.Result(), (GeoData{"Germany", "DE"}));
  EXPECT_EQ(second.Result(), first.Result());
  EXPECT_EQ(server_->Received().size(), 1u);
  EXPECT_EQ(server_->Received().front().path, "/json/");

  auto later = checker.GetData();
  ASSERT_TRUE(later.IsCompleted());  // the kept answer, at once
  EXPECT_EQ(later.Result().countryCode, "DE");
  // The third call leaves the count at one: it was answered from what the checker kept.
  EXPECT_EQ(server_->Received().size(), 1u);
}

TEST_F(GeolocationTest, AFailedLookupKeepsTheNotAvailablePairForTheRun) {
  struct Case {
    const char* name;
    web_test::HttpAnswer answer;
    GeoData expected;
    const char* logged;  // the warning's cause; null for none
  };
  // A valid object padded past the size bound, and one nested past the depth bound.
  const std::string huge = R"({"country": "Chile", "pad": ")" + std::string(16 * 1024 * 1024, 'x') + "\"}";
  // The 65 arrays alone pass the limit of 64 levels, and the object around them adds one more. The
  // padding of huge is 16 * 1024 * 1024 = 16777216 characters, exactly the limit, so the rest of
  // the object takes it over.
  const std::string deep = R"({"country": "Chile", "pad": )" + std::string(65, '[') + std::string(65, ']') + "}";
  // Only the last case is a success: an object without countryCode keeps its country, leaves the
  // code empty and logs nothing. The others give up both values.
  const Case cases[] = {
      {"server error", {500, "Internal Server Error", "oops"}, GeoData::NotAvailable(), "Geolocation lookup failed"},
      {"not JSON", {200, "OK", "<html>"}, GeoData::NotAvailable(), "malformed JSON"},
      {"not an object", {200, "OK", "[1]"}, GeoData::NotAvailable(), "not a JSON object"},
      {"too large", {200, "OK", huge}, GeoData::NotAvailable(), "larger than the limit of 16777216 bytes"},
      {"too deep", {200, "OK", deep}, GeoData::NotAvailable(), "nested deeper than 64 levels"},
      {"a member missing", {200, "OK", R"({"country": "Chile"})"}, GeoData{"Chile", ""}, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    platform::ScopedLogCapture log(true);
    Serve(k.answer);
    GeolocationChecker checker(&settings_);
    auto task = checker.GetData();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), k.expected);
    // The result is read without stepping a frame, so the failure must have been kept. A retry
    // would also raise the request count checked next.
    EXPECT_EQ(checker.GetData().Result(), k.expected);
    EXPECT_EQ(server_->Received().size(), 1u);
    // A case with no cause demands an empty log, not merely the absence of a certain warning.
    if (k.logged)
      EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, k.logged)) << ::testing::PrintToString(log.Texts());
    else
      EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  }
}

TEST_F(GeolocationTest, ACheckerDestroyedWhileItsRequestRunsIsNotTouched) {
  Serve({200, "OK", R"({"country": "Peru", "countryCode": "PE"})"});
  auto checker = std::make_unique<GeolocationChecker>(&settings_);
  platform::Forget(checker->GetData());
  // The checker goes before any frame is stepped, so the answer can only be taken up after its
  // end.
  checker.reset();
  // Seeing the request arrive proves that it outlived the checker; without this wait the test
  // could pass with nothing sent.
  ASSERT_TRUE(StepUntil([&] { return !server_->Received().empty(); }));
  // Let the answer arrive and be taken up (half a second of real time is ample on loopback), so
  // that the request's continuation runs against the destroyed checker and ends.
  web_test::StepUntilRealTime(
      engine(), [] { return false; }, std::chrono::seconds(1));
}

TEST_F(GeolocationTest, TheManagerReadsEmptyBeforeItsLookupAndNotAvailableAfterAFailure) {
  Serve({500, "Internal Server Error", ""});
  GeolocationManager manager(&settings_);
  // The two values start out different: the code is empty while the country already reads "n/a".
  // Of the two, only the code changes when the lookup fails.
  EXPECT_EQ(manager.CountryCode(), "");
  EXPECT_EQ(manager.Country(), "n/a");

  platform::ScopedLogCapture log(true);
  auto& handler = manager.GetIpGeoData();
  EXPECT_EQ(&manager.GetIpGeoData(), &handler);
  auto answer = handler.RequestGeoDataAsync();
  ASSERT_TRUE(StepUntil([&] { return answer.IsCompleted(); }));
  // A failed request still completes its task, with a null result, so callers have to test the
  // pointer before they use it.
  EXPECT_EQ(answer.Result(), nullptr);
  EXPECT_EQ(manager.Country(), "n/a");
  EXPECT_EQ(manager.CountryCode(), "n/a");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Geolocation request failed"));
}

TEST_F(GeolocationTest, TheManagerKeepsTheAnswerOfItsOneRequest) {
  Serve({200, "OK", R"({"country": "Japan", "countryCode": "JP"})"});
  GeolocationManager manager(&settings_);
  auto answer = manager.GetIpGeoData().RequestGeoDataAsync();
  ASSERT_TRUE(StepUntil([&] { return answer.IsCompleted(); }));
  ASSERT_NE(answer.Result(), nullptr);
  EXPECT_EQ(answer.Result()->CountryCode(), "JP");
  EXPECT_EQ(manager.Country(), "Japan");
  EXPECT_EQ(manager.CountryCode(), "JP");
  auto again = manager.GetIpGeoData().RequestGeoDataAsync();
  // No frames are stepped after the second request, so it must be complete on return, and the
  // server still counts one.
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(server_->Received().size(), 1u);
}
