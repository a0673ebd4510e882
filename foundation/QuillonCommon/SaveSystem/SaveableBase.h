// SPDX-License-Identifier: MIT
// Base of every saved record.
//
// A record is a plain class that lists its saved members once with a public static Describe
// (platform/TypeOf.h) and sets its defaults in InitDefaultData:
//
//   class UserData : public QuillonCommon::SaveSystem::SaveableBase {
//    public:
//     std::string Name;
//     void InitDefaultData() override { Name = "Player"; }
//     static void Describe(platform::ClassBuilder<UserData>& c) {
//       c.Name("QuillonCommon.UserProfile.UserData", "QuillonCommon");
//       c.Field("Name", &UserData::Name);
//     }
//   };
#pragma once

#include <string>

namespace QuillonCommon::SaveSystem {

class SaveableBase {
 public:
  virtual ~SaveableBase() = default;

  /// Sets the record's default values. The container runs it before every load, so it must set
  /// every member that the record saves (a member it leaves alone keeps what it held).
  virtual void InitDefaultData() {}

  /// The record's save-file text. The record's own (dynamic) class must be described and its
  /// description built, which DataContainer::RegisterSaveable does.
  std::string SerializeData() const;

 protected:
  SaveableBase() = default;
  SaveableBase(const SaveableBase&) = default;
  SaveableBase& operator=(const SaveableBase&) = default;
};

}  // namespace QuillonCommon::SaveSystem
