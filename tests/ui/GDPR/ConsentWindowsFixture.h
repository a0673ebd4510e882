// SPDX-License-Identifier: MIT
// The consent windows over the real consent controller (its model on the real preference
// store, the region request against a loopback service, the game's analytics): the host made
// from the template the splash scene places, its windows from their templates, taps through the
// real input and event system onto them, and the links handed to the link opener read back from
// the stand-ins' calls file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/UserProfile/ProfileModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InterfaceLocator.h"
#include "platform/Sdk.h"
#include "platform/Templates.h"
#include "startup/Core/Startup/GameStartup.h"
#include "test_support/TempDir.h"
#include "test_support/UiFixture.h"
#include "tests/services/consent/GDPR/ConsentFixture.h"
#include "ui/GDPR/GdprRoot.h"

namespace consent_ui_test {

class ConsentWindowsTest : public consent_test::ConsentTest {
 protected:
  void SetUp() override {
    ConsentTest::SetUp();
    Core::Startup::RegisterSceneTypes();
    MakeHost();
  }
  void TearDown() override {
    host_ = nullptr;
    ConsentTest::TearDown();
  }

  /// A new installation, and a new host in its engine.
  void Reinstall() {
    host_ = nullptr;
    ConsentTest::Reinstall();
    MakeHost();
  }
  /// The next run of this installation, and a new host in its engine.
  void Restart() {
    host_ = nullptr;
    ConsentTest::Restart();
    MakeHost();
  }

  GDPR::GdprRoot& Root() { return *host_->GetComponent<GDPR::GdprRoot>(); }

  /// A controller over the region answer `dialogType`, registered as the game would.
  GDPR::GdprController& Register(const std::string& dialogType = "gdpr", int minAge = 16) {
    AnswerDialog(dialogType, minAge);
    GDPR::GdprController& made = MakeController();
    GDPR::GdprInstance::Set(controller_);
    return made;
  }
  /// CheckGdpr stepped until it has ended and the dialog (when made) has had its first frame.
  void CheckGdpr() {
    auto task = Root().CheckGdpr();
    ASSERT_TRUE(web_test::StepUntilRealTime(engine(), [&] { return task.IsCompleted(); }));
    task.Result();
    Frames(1);
  }
  /// A user who has seen the dialog and accepted with these answers, on a later run.
  void AcceptedEarlier(bool ads, bool analytics, const std::string& dialogType = "gdpr") {
    Register(dialogType);
    ASSERT_EQ(CheckState(), true);
    controller_->AcceptPrivacyPolicy(ads, analytics);
    events_.clear();
  }
  void OpenPrivacySettings() {
    Root().ShowPrivacySettings();
    Frames(1);
  }

  static platform::GameObject* Find(std::string_view path) { return platform::InterfaceLocator::FindActive(path); }
  static bool IsTappable(std::string_view path) {
    std::string whyNot;
    return platform::InterfaceLocator::FindTappable(path, whyNot) != nullptr;
  }
  /// A finger down and up on a screen point, over two frames, then one more.
  void TapAt(glm::vec2 point) {
    touches_->PushFrame({{platform::InputEventKind::FingerDown, 0, point}});
    touches_->PushFrame({{platform::InputEventKind::FingerUp, 0, point}});
    Frames(3);
  }
  /// Taps the centre of the object at `path`; fails when it is not tappable.
  void Tap(std::string_view path) {
    std::string whyNot;
    const auto point = platform::InterfaceLocator::TapPoint(path, whyNot);
    ASSERT_TRUE(point) << path << ": " << whyNot;
    TapAt(*point);
  }
  template <class T>
  static T& ComponentAt(std::string_view path) {
    platform::GameObject* object = Find(path);
    if (!object) throw std::runtime_error("nothing at " + std::string(path));
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + std::string(path));
    return *component;
  }

  void MakeHost() {
    touches_ = std::make_shared<test_support::QueuedTouchSource>();
    platform::Input::SetTouchSource(touches_);
    host_ = &platform::Templates::Instantiate("UI/GDPR/GdprRoot", engine().ActiveScene());
    Frames(1);  // the host starts
  }

  /// The links handed to the link opener so far.
  static std::vector<std::string> OpenedLinks() {
    std::vector<std::string> links;
    std::istringstream lines(test_support::ReadFile(platform::Sdk::CallsFilePath()));
    for (std::string line; std::getline(lines, line);) {
      auto call = nlohmann::json::parse(line, nullptr, false);
      if (call.is_object() && call["service"] == "urlOpener") links.push_back(call["args"]["url"]);
    }
    return links;
  }

  platform::GameObject* host_ = nullptr;
  std::shared_ptr<test_support::QueuedTouchSource> touches_;
};

}  // namespace consent_ui_test
