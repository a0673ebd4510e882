// SPDX-License-Identifier: MIT
// Reading type-tagged JSON into described values.
//
// A fill runs twice over the document with the same code: first checking only (nothing of the
// target is changed; new elements and objects are made in scratch boxes and thrown away), then
// applying. So a document that fails anywhere leaves the target exactly as it was, and an owner
// never has to repair a half-filled record. What the fill passes over without failing (a key
// that no member takes, an enum name that the enum does not have) is logged by the applying
// pass, naming the document and the member.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "JsonText.h"
#include "platform/BoundedJson.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/TypedJson.h"

namespace platform {
namespace {

using Json = TypedJson::Json;

// Value picks the handler for a type's kind, and the handlers for objects, pointers, sequences and
// dictionaries call back into Value for what they hold. Each handler checks the JSON before it
// writes, and writes to the target only under apply_, so a new handler must keep both habits or
// the checking pass stops being free of side effects on the target.
class Reader {
 public:
  // The source only labels log lines. It is kept as a view, so the text behind it must outlive the
  // reader.
  Reader(bool apply, TypedJson::ReferenceResolver* references, std::string_view source)
      : apply_(apply), references_(references), source_(source.empty() ? "JSON document" : source) {}

  // The target must point to a live value of exactly the described type, because the casts below
  // take the kind on trust. It is needed in the checking pass too, where properties and pointers
  // are read from it.
  void Value(const Json& j, const TypeDesc& type, void* target) {
    switch (type.Kind()) {
      case ValueKind::Bool:
        if (!j.is_boolean()) Mismatch("true or false", j);
        if (apply_) *static_cast<bool*>(target) = j.get<bool>();
        return;
      case ValueKind::Int32: {
        const auto v = Integer(j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        if (apply_) *static_cast<std::int32_t*>(target) = static_cast<std::int32_t>(v);
        return;
      }
      case ValueKind::Int64: {
        const auto v = Integer(j, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        if (apply_) *static_cast<std::int64_t*>(target) = v;
        return;
      }
      case ValueKind::Float: {
        const float v = Float(j);
        if (apply_) *static_cast<float*>(target) = v;
        return;
      }
      case ValueKind::Double: {
        const double v = Number(j);
        if (apply_) *static_cast<double*>(target) = v;
        return;
      }
      case ValueKind::String:
        if (!j.is_string()) Mismatch("text", j);
        if (apply_) *static_cast<std::string*>(target) = j.get<std::string>();
        return;
      case ValueKind::DateTime: {
        if (!j.is_string()) Mismatch("a date", j);
        const auto date = DateTime::ParseIso(j.get_ref<const std::string&>());
        if (!date) Fail(fmt::format("\"{}\" is not an ISO 8601 date", j.get_ref<const std::string&>()));
        if (apply_) *static_cast<DateTime*>(target) = *date;
        return;
      }
      case ValueKind::Vec2: {
        auto& v = *static_cast<glm::vec2*>(target);
        return Vector(j, "[x, y]", {&v.x, &v.y});
      }
      case ValueKind::Vec3: {
        auto& v = *static_cast<glm::vec3*>(target);
        return Vector(j, "[x, y, z]", {&v.x, &v.y, &v.z});
      }
      case ValueKind::Quat: {
        auto& v = *static_cast<glm::quat*>(target);
        // The components are addressed by name, so the file order x, y, z, w does not depend on
        // how glm lays out or constructs a quaternion.
        return Vector(j, "[x, y, z, w]", {&v.x, &v.y, &v.z, &v.w});
      }
      case ValueKind::Enum:
        return Enum(j, *type.AsEnum(), target);
      case ValueKind::Object:
        // A class written as an array has no place for a "$type" or for member names, so its
        // values are matched by position instead.
        if (type.AsClass()->WrittenAsArray()) return ObjectFromArray(j, *type.AsClass(), target);
        return Object(j, *type.AsClass(), target);
      case ValueKind::Pointer:
        return Pointer(j, *type.AsPointer(), target);
      case ValueKind::List:
      case ValueKind::Array:
        return Sequence(j, *type.AsSequence(), target);
      case ValueKind::Dictionary:
        return Dictionary(j, *type.AsDictionary(), target);
      case ValueKind::ObjectRef:
        return ObjectReference(j, *type.AsObjectRef(), target);
      case ValueKind::AssetRef:
        return AssetReference(j, *type.AsAssetRef(), target);
    }
  }

 private:
  // The message is built before the stack unwinds, while path_ still holds every open segment, so
  // the error names the innermost member being read.
  [[noreturn]] void Fail(const std::string& problem) const {
    if (path_.empty()) throw JsonError("document: " + problem);
    throw JsonError(fmt::format("member '{}': {}", Where(), problem));
  }

  // The member being read, as "a.b[2][\"key\"]".
  std::string Where(std::string_view last = {}) const {
    std::string where;
    auto add = [&](std::string_view segment) {
      // Bracketed segments attach without a dot: "items", "[2]", "name" gives "items[2].name".
      if (!where.empty() && segment.front() != '[') where += '.';
      where += segment;
    };
    for (const auto& segment : path_) add(segment);
    if (!last.empty()) add(last);
    return where;
  }

  // "member 'a.b'" in log lines; "document" for the root.
  std::string Place() const { return path_.empty() ? std::string("document") : fmt::format("member '{}'", Where()); }

  void WarnUnknownKey(std::string_view key) const {
    // Both passes meet the same unknown key; logging only when applying gives one line for it, and
    // none for a document that is rejected by the check.
    if (apply_) Log::Warning("{}: unknown key '{}' ignored", source_, Where(key));
  }

  [[noreturn]] void Mismatch(std::string_view expected, const Json& found) const {
    Fail(fmt::format("expected {}, found {}", expected, Show(found)));
  }

  static std::string Show(const Json& j) {
    if (j.is_string()) return fmt::format("the text \"{}\"", j.get_ref<const std::string&>());
    if (j.is_number() || j.is_boolean() || j.is_null()) return j.dump();
    // Strings, numbers, booleans and null are handled above, so parsed text leaves an array or an
    // object here, and "an" fits both.
    return std::string("an ") + j.type_name();
  }

  // Keeps path_ in step with the recursion: the constructor pushes a name, and the destructor pops
  // it on return, on continue and when an exception passes. Copying is deleted because a copy
  // would pop a second time.
  struct Segment {
    Segment(Reader& r, std::string text) : reader(r) { reader.path_.push_back(std::move(text)); }
    ~Segment() { reader.path_.pop_back(); }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;
    Reader& reader;
  };

  std::int64_t Integer(const Json& j, std::int64_t min, std::int64_t max) const {
    // The parser stores integers without a minus sign as unsigned. Comparing them as unsigned
    // keeps 9223372036854775808 from wrapping to a negative number; it is rejected as out of
    // range.
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(max)) Fail(fmt::format("{} is out of range", u));
      return static_cast<std::int64_t>(u);
    }
    if (j.is_number_integer()) {
      const auto i = j.get<std::int64_t>();
      if (i < min || i > max) Fail(fmt::format("{} is out of range", i));
      return i;
    }
    if (j.is_number_float()) {
      // "5.0" is accepted for an integer; a fraction is not.
      const double d = j.get<double>();
      if (d != std::trunc(d)) Fail(fmt::format("expected an integer, found {}", j.dump()));
      // The upper bound is exclusive because the largest int64 has no exact double:
      // 9223372036854775807 converts to 9223372036854775808.0, and adding 1.0 leaves that
      // unchanged. With "d > max" the value 2^63 would pass and the cast below would be undefined.
      // For int32 the bound is 2147483648.0, so 2147483647.0 is still accepted.
      if (d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0)
        Fail(fmt::format("{} is out of range", j.dump()));
      return static_cast<std::int64_t>(d);
    }
    Mismatch("an integer", j);
  }

  double Number(const Json& j) const {
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      // JSON has no number for these three values, so they travel as the texts that the writer's
      // NonFinite produces. The match is exact: "nan" or a numeric text such as "5" is a mismatch.
      if (s == kNaNText) return std::numeric_limits<double>::quiet_NaN();
      if (s == kInfinityText) return std::numeric_limits<double>::infinity();
      if (s == kNegativeInfinityText) return -std::numeric_limits<double>::infinity();
    }
    Mismatch("a number", j);
  }

  float Float(const Json& j) const {
    const double d = Number(j);
    // NaN and the infinities convert to float unchanged and must skip the range test, which would
    // turn an infinity into an error.
    if (!std::isfinite(d)) return static_cast<float>(d);
    // Values up to half a step above the largest float round to it (its shortest text reads back
    // as a double slightly larger than the float).
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    // The largest float is 2^128 - 2^104 and the step below it is 2^104, so half a step is 2^103.
    constexpr double kHalfStep = 0x1p103;
    if (std::fabs(d) >= kMax + kHalfStep) Fail(fmt::format("{} is out of range for a float", j.dump()));
    // The largest float is written as 3.4028235e+38, while its exact value is about 3.40282347e+38
    // with more digits after that. The text therefore reads back slightly above kMax and is
    // brought down to it here, so that the largest float survives a round trip.
    if (std::fabs(d) > kMax) return d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return static_cast<float>(d);
  }

  // [x, y, z]: every component, in order.
  void Vector(const Json& j, std::string_view form, std::initializer_list<float*> components) {
    // The exact size is required before indexing, since reading past the end of a constant JSON
    // array is undefined.
    if (!j.is_array() || j.size() != components.size()) Mismatch(form, j);
    std::size_t i = 0;
    for (float* slot : components) {
      Segment s(*this, fmt::format("[{}]", i));
      const float v = Float(j[i++]);
      if (apply_) *slot = v;
    }
  }

  static std::string EnumText(const EnumDesc& e, std::int64_t v) {
    if (const std::string* name = e.NameOf(v)) return *name;
    return std::to_string(v);
  }

  // By name, or by number (what the writer writes for a value without a name). A name the enum
  // does not have is logged and the target keeps its value.
  void Enum(const Json& j, const EnumDesc& e, void* target) const {
    std::int64_t v = 0;
    if (j.is_string()) {
      const auto& name = j.get_ref<const std::string&>();
      const auto named = e.ValueOf(name);
      if (!named) {
        // This is not a failure, so the checking pass accepts the name silently and the document
        // can still be applied with the old value kept.
        if (apply_)
          Log::Error("{}: {}: \"{}\" is not a name of {}; {} is kept", source_, Place(), name, e.QualifiedName(),
                     EnumText(e, e.Get(target)));
        return;
      }
      v = *named;
    } else if (j.is_number()) {
      // Goes through the same conversion as plain integers, so 3.0 is read as 3 and 3.5 fails.
      v = Integer(j, e.Min(), e.Max());
    } else {
      Mismatch(fmt::format("a name of {}", e.QualifiedName()), j);
    }
    if (apply_) e.Set(target, v);
  }

  // A "$type" at this point must name the expected type (the root's is not checked).
  void CheckTag(const Json& j, const TypeDesc& expected) const {
    // A missing tag is accepted. A wrong one gives one of two errors, depending on whether the
    // registry knows the tag at all.
    auto it = j.find("$type");
    if (it == j.end() || path_.empty()) return;
    if (!it->is_string()) Fail("\"$type\" is not text");
    const auto& tag = it->get_ref<const std::string&>();
    if (tag == expected.Tag()) return;
    if (TypeRegistry::Find(tag) == nullptr) Fail(fmt::format("type tag \"{}\" is not allowed", tag));
    Fail(fmt::format("type tag \"{}\" does not fit a {} (\"{}\")", tag, KindName(expected.Kind()), expected.Tag()));
  }

  void Object(const Json& j, const ClassDesc& cls, void* target) {
    if (!j.is_object()) Mismatch("an object", j);
    CheckTag(j, cls);
    for (const auto& [key, value] : j.items()) {
      if (key == "$type") continue;
      const MemberInfo* m = cls.FindJsonMember(key);
      if (m == nullptr) {
        WarnUnknownKey(key);
        continue;
      }
      // Skipped without a warning, unlike an unknown key. The writer's Object does write read-only
      // members, so their keys are expected in its files.
      if (m->Has(MemberFlags::Ignored) || !m->IsWritable()) continue;  // known, but never read
      Segment s(*this, key);
      Member(value, *m, target);
    }
  }

  void Member(const Json& value, const MemberInfo& m, void* target) {
    // A plain member is filled in place. A property has no address to fill, so its current value
    // is copied into a box, the box is filled and then handed to the setter. Starting from the
    // current value matters: an object that names only some of its members leaves the others as
    // they were. The getter runs in both passes, the setter only when applying.
    if (!m.IsProperty()) {
      Value(value, m.Type(), m.Address(target));
    } else {
      ValueBox box(m.Type());
      m.Get(target, box.Get());
      Value(value, m.Type(), box.Get());
      if (apply_) m.Set(target, box.Get());
    }
  }

  // [member 1, member 2, ...]: a value for every member that files hold, in describe order.
  void ObjectFromArray(const Json& j, const ClassDesc& cls, void* target) {
    // The filter and the order must match the writer's ObjectAsArray, because position is all that
    // ties a value to its member. Adding, removing or reordering a writable member changes the
    // layout, and a different count is rejected below.
    std::vector<const MemberInfo*> members;
    for (const MemberInfo& m : cls.Members())
      if (!m.Has(MemberFlags::Ignored) && m.IsWritable()) members.push_back(&m);
    if (!j.is_array() || j.size() != members.size()) {
      std::string form;
      for (const MemberInfo* m : members) form += (form.empty() ? "" : ", ") + m->JsonName();
      Mismatch(fmt::format("[{}]", form), j);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
      Segment s(*this, fmt::format("[{}]", i));
      Member(j[i], *members[i], target);
    }
  }

  // An existing object is filled in place when the document has no tag or names that object's own
  // class, so other holders of it see the new values and unnamed members keep theirs. Otherwise a
  // new object is made, filled and then put into the pointer.
  void Pointer(const Json& j, const PointerDesc& pointer, void* target) {
    const ClassDesc& pointee = pointer.Pointee();
    if (j.is_null()) {
      if (apply_) pointer.Reset(target, nullptr, pointee);
      return;
    }
    if (!j.is_object()) Mismatch("an object or null", j);
    void* existing = pointer.Get(target);
    const ClassDesc* existingClass = existing ? pointee.DynamicClass(existing) : nullptr;
    const ClassDesc* cls = nullptr;
    if (auto it = j.find("$type"); it != j.end()) {
      if (!it->is_string()) Fail("\"$type\" is not text");
      const auto& tag = it->get_ref<const std::string&>();
      if (existingClass != nullptr && existingClass->Tag() == tag) {
        cls = existingClass;
      } else {
        // Forgetting the existing object sends control to the creating branch below, since an
        // object cannot change its class.
        existingClass = nullptr;
        cls = TypeRegistry::Find(tag);
        if (cls == nullptr) Fail(fmt::format("type tag \"{}\" is not allowed", tag));
        // Without this test a registered but unrelated class could be stored behind a pointer to
        // the pointee type.
        if (!cls->DerivesFrom(pointee)) Fail(fmt::format("type tag \"{}\" is not a {}", tag, pointee.DisplayName()));
      }
    } else {
      // With no tag the class of the existing object wins over the declared one, so members of a
      // derived class are still recognised.
      cls = existingClass ? existingClass : &pointee;
    }
    // The pointer may address a base part of the object, while the members of cls are located from
    // the start of the whole object.
    if (existingClass != nullptr) return Object(j, *cls, const_cast<void*>(pointee.MostDerived(existing)));
    if (!cls->CanCreate()) Fail(fmt::format("{} cannot be created", cls->DisplayName()));
    ValueBox box(*cls);
    Object(j, *cls, box.Get());
    // The box gives up the object only after it has been filled. In the checking pass it is not
    // released and goes away with the box.
    if (apply_) pointer.Reset(target, box.Release(), *cls);
  }

  void Sequence(const Json& j, const SequenceDesc& seq, void* target) {
    const Json* values = &j;
    // Two forms are read: a bare array, and the writer's form {"$type": ..., "$values": [...]}.
    if (j.is_object()) {
      CheckTag(j, seq);
      auto it = j.find("$values");
      if (it == j.end()) Fail("\"$values\" is missing");
      values = &*it;
      for (const auto& [key, value] : j.items())
        if (key != "$type" && key != "$values") WarnUnknownKey(key);
    }
    if (!values->is_array()) Mismatch(fmt::format("a {}", KindName(seq.Kind())), *values);
    const auto fixed = seq.FixedCount();
    // The count is compared before any element is read, so a fixed array is filled completely or
    // not at all.
    if (fixed && values->size() != *fixed) Fail(fmt::format("expected {} elements, found {}", *fixed, values->size()));
    for (std::size_t i = 0; i < values->size(); ++i) {
      Segment s(*this, fmt::format("[{}]", i));
      // Each element starts from a new value, not from the one in the target, so members that the
      // document leaves out do not inherit from an old element at the same index.
      ValueBox box(seq.Element());
      Value((*values)[i], seq.Element(), box.Get());
      if (!apply_) continue;
      // A fixed array has its slots replaced by index. A list gets its elements through Append,
      // and nothing here clears it first.
      if (fixed)
        seq.Replace(target, i, box.Get());
      else
        seq.Append(target, box.Get());
    }
  }

  void Dictionary(const Json& j, const DictionaryDesc& dict, void* target) {
    if (!j.is_object()) Mismatch("an object", j);
    CheckTag(j, dict);
    for (const auto& [key, value] : j.items()) {
      if (key == "$type") continue;
      Segment s(*this, fmt::format("[\"{}\"]", key));
      ValueBox k(dict.Key());
      // A dropped key also skips its value, in both passes, so a malformed value below such a key
      // does not fail the document.
      if (!Key(key, dict.Key(), k.Get())) continue;
      ValueBox v(dict.Value());
      Value(value, dict.Value(), v.Get());
      // Entries are set one by one and nothing here removes others, so keys that the document does
      // not name are left alone.
      if (apply_) dict.Set(target, k.Get(), v.Get());
    }
  }

  // A resolver's failure is reported like any other, at the member being read.
  template <class F>
  auto Resolved(F&& resolve) const {
    // The wrapped call runs inside the open Segment, so the resolver needs no knowledge of the
    // path; its message is put behind the member's name.
    try {
      return resolve();
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }

  void ObjectReference(const Json& j, const ObjectRefDesc& ref, void* target) {
    if (j.is_null()) {
      if (apply_) ref.Set(target, nullptr);
      return;
    }
    if (!j.is_object() || !j.contains("$ref")) Mismatch("a reference {\"$ref\": ...} or null", j);
    if (references_ == nullptr) Fail("a scene object reference can be read only from a scene or template file");
    // The resolver is asked in the checking pass as well, so that an unresolvable reference fails
    // before anything changes. It must therefore cope with being asked twice for the same
    // reference.
    platform::Object* object = Resolved([&] { return references_->ResolveObject(j, ref); });
    // A null result passes and is stored as an empty reference; only an object of an unsuitable
    // kind fails.
    if (object != nullptr && !ref.Accepts(*object)) Fail("the object referred to does not fit the member");
    if (apply_) ref.Set(target, object);
  }

  void AssetReference(const Json& j, const AssetRefDesc& ref, void* target) {
    if (j.is_null()) {
      if (apply_) ref.Reference(target).Assign({}, nullptr);
      return;
    }
    if (!j.is_string()) Mismatch("an asset path", j);
    const auto& path = j.get_ref<const std::string&>();
    std::shared_ptr<void> asset;
    // Without a resolver, or with an empty path, the path alone is stored with no asset.
    if (references_ != nullptr && !path.empty())
      asset = Resolved([&] { return references_->ResolveAsset(path, ref.Target()); });
    if (apply_) ref.Reference(target).Assign(path, std::move(asset));
  }

  // False when the entry is to be dropped: an enum key that is neither a name of the enum nor
  // a number (logged).
  bool Key(const std::string& text, const TypeDesc& type, void* key) const {
    // The key is written in both passes, regardless of apply_, because it goes into Dictionary's
    // scratch box and not into the target.
    switch (type.Kind()) {
      case ValueKind::String:
        *static_cast<std::string*>(key) = text;
        return true;
      case ValueKind::Int32:
        *static_cast<std::int32_t*>(key) = static_cast<std::int32_t>(
            IntegerKey(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        return true;
      case ValueKind::Int64:
        *static_cast<std::int64_t*>(key) =
            IntegerKey(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        return true;
      case ValueKind::Enum: {
        const EnumDesc& e = *type.AsEnum();
        // Names are tried before numbers, so a name that looks like a number would still be taken
        // as a name.
        if (const auto named = e.ValueOf(text)) {
          e.Set(key, *named);
          return true;
        }
        if (!IsDecimal(text)) {
          if (apply_)
            Log::Error("{}: {}: \"{}\" is not a name of {}; the entry is dropped", source_, Place(), text,
                       e.QualifiedName());
          return false;
        }
        e.Set(key, IntegerKey(text, e.Min(), e.Max()));
        return true;
      }
      default:
        Fail(std::string("a dictionary key cannot be a ") + std::string(KindName(type.Kind())));
    }
  }

  static bool IsDecimal(const std::string& text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Only the form is judged here. "99999999999999999999" counts as decimal although it
    // overflows, so IntegerKey reports it as out of range instead of the entry being dropped.
    // "12a" and "+5" do not count.
    return !text.empty() && ec != std::errc::invalid_argument && end == text.data() + text.size();
  }

  std::int64_t IntegerKey(const std::string& text, std::int64_t min, std::int64_t max) const {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size())
      Fail(fmt::format("the key {} is out of range", text));
    // Parsing stops at the first character that does not fit, so "12a" yields 12 with the end not
    // reached; the end test turns that into an error.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
      Fail(fmt::format("the key \"{}\" is not an integer", text));
    // The text was parsed as 64 bits, so an int32 key such as 3000000000 is caught only here.
    if (v < min || v > max) Fail(fmt::format("the key {} is out of range", text));
    return v;
  }

  bool apply_;
  // Null when the caller gave no resolver; object references then fail, while asset references
  // keep just their path.
  TypedJson::ReferenceResolver* references_;
  std::string_view source_;
  // The open segments from the root to the member being read, pushed and popped by Segment. Empty
  // means the root, which CheckTag relies on.
  std::vector<std::string> path_;
};

}  // namespace

TypedJson::Json TypedJson::Parse(std::string_view text) { return ParseBoundedJson(text); }

void TypedJson::FillJson(const Json& json, ValueRef target, std::string_view source) {
  // The order is essential: an exception from the checking reader leaves before the applying one
  // is created. Each pass has its own Reader and so starts with an empty path.
  Reader(false, nullptr, source).Value(json, *target.type, target.value);
  Reader(true, nullptr, source).Value(json, *target.type, target.value);
}

void TypedJson::FillJson(const Json& json, ValueRef target, ReferenceResolver& references, std::string_view source) {
  Reader(false, &references, source).Value(json, *target.type, target.value);
  Reader(true, &references, source).Value(json, *target.type, target.value);
}

}  // namespace platform
