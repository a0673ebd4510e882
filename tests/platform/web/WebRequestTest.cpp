// SPDX-License-Identifier: MIT
// Web requests against a server on loopback, through real engine frames: what arrives, how
// each kind of failure ends, and that answers are taken up on the main thread inside a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Time.h"
#include "platform/WebRequest.h"
#include "test_support/EngineFixture.h"
#include "test_support/LoopbackHttpServer.h"

using namespace platform;
using namespace std::chrono_literals;
using web_test::HttpAnswer;
using web_test::HttpRequest;
using web_test::LoopbackHttpServer;

namespace {

// Runs web requests against a local server whose answers are picked by path: a greeting, an echo
// of the body, silence, or a 404 for the rest. A test sends a request, steps engine frames until
// it reports done, then checks both the client's result and what the server recorded. Transfers
// need real time while their completion is delivered in a frame, so waiting means stepping frames
// and letting time pass together. Results are read only after that wait has succeeded.
HttpAnswer Route(const HttpRequest& request) {
  HttpAnswer answer;
  if (request.path == "/hello") {
    answer.body = "hello world";
  } else if (request.path == "/echo") {
    answer.body = "got:" + request.body;
  } else if (request.path == "/silent") {
    answer.never = true;
  } else {
    answer = {404, "Not Found", "no such page", false};
  }
  return answer;
}

// The test framework builds a new fixture for each test, so the server's list of received requests
// starts empty and the tests can count on its size.
class WebRequestTest : public test_support::EngineTest {
 protected:
  // Steps frames, giving the worker real time between them, until `done` holds; false after 10 s.
  bool StepUntil(const std::function<bool()>& done) { return web_test::StepUntilRealTime(engine(), done); }

  LoopbackHttpServer server_{Route};
};

TEST_F(WebRequestTest, GetIsAnsweredOnTheMainThreadInsideAFrame) {
  WebRequest request = WebRequest::Get(server_.Url("/hello"));
  auto operation = request.SendWebRequest();
  EXPECT_FALSE(operation->IsDone());  // never within the send

  bool onMain = false, inFrame = false, doneInHandler = false;
  // The handler only records what it sees; the checks follow once the wait is over. The request
  // must already report done here, so a handler can read its result.
  operation->AddCompleted([&](AsyncOperation&) {
    onMain = IsMainThread();
    inFrame = engine().IsInFrame();
    doneInHandler = request.IsDone();
  });
  // An assertion that stops the test, because the checks below make sense only for a finished
  // request.
  ASSERT_TRUE(StepUntil([&] { return operation->IsDone(); }));

  EXPECT_TRUE(onMain);
  EXPECT_TRUE(inFrame);
  EXPECT_TRUE(doneInHandler);
  EXPECT_EQ(request.Result(), WebRequestResult::Success);
  EXPECT_EQ(request.ResponseCode(), 200);
  EXPECT_EQ(request.Text(), "hello world");
  EXPECT_EQ(request.Error(), "");
  // Response headers are found whatever the case of the name asked for.
  EXPECT_EQ(request.GetResponseHeader("CONTENT-TYPE"), "text/plain");
  // Stops the test if nothing arrived, since indexing an empty list below would be undefined
  // behaviour.
  ASSERT_EQ(server_.Received().size(), 1u);
  EXPECT_EQ(server_.Received()[0].method, "GET");
  EXPECT_EQ(server_.Received()[0].path, "/hello");
}

TEST_F(WebRequestTest, PostSendsItsBodyAndHeaders) {
  WebRequest request = WebRequest::Post(server_.Url("/echo"), R"({"event":"level_start"})");
  // Headers have to be set before the send.
  request.SetRequestHeader("X-Session", "42");
  auto task = request.SendAsync();
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));

  EXPECT_EQ(task.Result(), WebRequestResult::Success);
  EXPECT_EQ(request.Text(), R"(got:{"event":"level_start"})");
  ASSERT_EQ(server_.Received().size(), 1u);
  const HttpRequest received = server_.Received().at(0);
  EXPECT_EQ(received.method, "POST");
  EXPECT_EQ(received.body, R"({"event":"level_start"})");
  // The test never sets a content type, so this is the one Post supplies for its body.
  EXPECT_EQ(received.headers.at("content-type"), "application/json");
  EXPECT_EQ(received.headers.at("x-session"), "42");
  // A client that sends "Expect: 100-continue" may hold its body back until the server replies to
  // that header, which would delay the request.
  EXPECT_EQ(received.headers.count("expect"), 0u);
}

TEST_F(WebRequestTest, HeadReadsTheStatusAndHeadersWithoutABody) {
  struct Case {
    const char* path;
    WebRequestResult result;
    long code;
  };
  // The route has a body for both paths, but an answer to HEAD carries none, so the text stays
  // empty while status and headers still arrive. A 404 is a protocol error here just as it is for
  // a GET.
  for (const auto& c :
       {Case{"/hello", WebRequestResult::Success, 200}, Case{"/missing", WebRequestResult::ProtocolError, 404}}) {
    SCOPED_TRACE(c.path);
    WebRequest request(server_.Url(c.path), WebRequest::kHead);
    auto task = request.SendAsync();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), c.result);
    EXPECT_EQ(request.ResponseCode(), c.code);
    EXPECT_EQ(request.Text(), "");
    EXPECT_EQ(request.GetResponseHeader("content-type"), "text/plain");
    // The server keeps its records across both cases, so the latest entry is the one to check.
    EXPECT_EQ(server_.Received().back().method, "HEAD");
  }
}

TEST_F(WebRequestTest, FailuresEndWithTheirKindAndAnErrorText) {
  struct Case {
    const char* name;
    std::string url;
    double timeout;
    WebRequestResult result;
    long code;
    std::string errorFragment;
    std::string text;
  };
  // A 404 is a complete answer, so its code and body are kept along with the error. The other two
  // cases never get a response, so the code stays 0 and the text empty. The silent path would stay
  // open without the 0.3 s time-out, and the refused case needs a port nobody listens on.
  const Case cases[] = {
      {"not found", server_.Url("/missing"), 0.0, WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found",
       "no such page"},
      {"never answers", server_.Url("/silent"), 0.3, WebRequestResult::ConnectionError, 0, "Request timeout", ""},
      {"connection refused", "http://127.0.0.1:" + std::to_string(web_test::UnusedPort()) + "/hello", 0.0,
       WebRequestResult::ConnectionError, 0, "connect", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest request = WebRequest::Get(c.url);
    request.SetTimeout(c.timeout);
    auto task = request.SendAsync();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), c.result) << ToString(task.Result());
    EXPECT_EQ(request.ResponseCode(), c.code);
    // Only a fragment is compared, which leaves the rest of the message free to vary.
    EXPECT_NE(request.Error().find(c.errorFragment), std::string::npos) << request.Error();
    EXPECT_EQ(request.Text(), c.text);
  }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesAreSent) {
  // The ftp, gopher and scheme-less addresses point at the test server's own port, so a transfer
  // started by mistake would show up in its records.
  const std::string port = std::to_string(server_.Port());
  const std::string cases[] = {"ftp://127.0.0.1:" + port + "/hello",
                               "file:///etc/passwd",
                               "gopher://127.0.0.1:" + port + "/",
                               "127.0.0.1:" + port + "/hello",
                               "http://",
                               "not an address"};
  ScopedLogCapture log(true);
  for (const auto& url : cases) {
    SCOPED_TRACE(url);
    WebRequest request = WebRequest::Get(url);
    auto operation = request.SendWebRequest();
    // A refused address follows the same rule as a real transfer: it does not end within the send
    // but in the next frame, so callers can attach handlers first.
    EXPECT_FALSE(operation->IsDone());
    Frames(1);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request.Error().empty());
    // The warning repeats the request's own error text, so the log and the caller tell the same
    // story.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, request.Error()));
  }
  EXPECT_TRUE(log.Contains("Only http and https addresses can be requested, not 'file:///etc/passwd'"));
  // Give a wrongly sent transfer time to arrive before checking that none did.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(server_.Received().empty());
}

TEST_F(WebRequestTest, AbortEndsARunningRequestAndDestroyingOneStopsIt) {
  WebRequest request = WebRequest::Get(server_.Url("/silent"));
  auto operation = request.SendWebRequest();
  // Waits until the server has the request, so that the abort meets a transfer already under way
  // rather than one not yet started.
  ASSERT_TRUE(StepUntil([&] { return server_.Received().size() == 1; }));
  request.Abort();
  // Abort only asks for the end; the result is set when the next frame runs.
  EXPECT_FALSE(request.IsDone());
  Frames(1);
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Result(), WebRequestResult::Aborted);
  EXPECT_EQ(request.Error(), "Request aborted");

  // Declared outside the block so that the operation can still be looked at after its request is
  // destroyed.
  std::shared_ptr<AsyncOperation> orphan;
  {
    WebRequest dropped = WebRequest::Get(server_.Url("/silent"));
    orphan = dropped.SendWebRequest();
    // The count is 2 because the aborted request above is still in the server's list.
    ASSERT_TRUE(StepUntil([&] { return server_.Received().size() == 2; }));
  }
  Frames(10);
  // Destroying the request does not complete its operation, so code waiting on that operation must
  // not count on being called.
  EXPECT_FALSE(orphan->IsDone());
}

TEST_F(WebRequestTest, MisuseThrows) {
  EXPECT_THROW(WebRequest(server_.Url("/hello"), "DELETE"), std::invalid_argument);
  WebRequest request = WebRequest::Get(server_.Url("/hello"));
  EXPECT_THROW(request.SetRequestHeader("Bad Name", "x"), std::invalid_argument);
  // A carriage return and line feed end a header line, so this value would add a second header of
  // its own to the request.
  EXPECT_THROW(request.SetRequestHeader("X-Injected", "a\r\nHost: elsewhere"), std::invalid_argument);
  EXPECT_THROW(request.SetTimeout(-1), std::invalid_argument);
  // From the send on, the request is fixed: a second send, a new time-out or a new body is a
  // logic_error, while the bad arguments above are invalid_argument.
  auto task = request.SendAsync();
  EXPECT_THROW(request.SendWebRequest(), std::logic_error);
  EXPECT_THROW(request.SetTimeout(5), std::logic_error);
  EXPECT_THROW(request.SetBody("late"), std::logic_error);
  // The refused calls leave the running request intact, and it still completes.
  ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
}

}  // namespace
