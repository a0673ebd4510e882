// SPDX-License-Identifier: MIT
// Writing described values as type-tagged JSON.
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

#include "JsonText.h"
#include "platform/TypedJson.h"

namespace platform {
namespace {

using Json = TypedJson::Json;

// Expects a value that is not finite: anything that is not NaN is judged by its sign alone. The
// reader's Number accepts exactly these texts.
Json NonFinite(double d) {
  if (std::isnan(d)) return kNaNText;
  return d > 0 ? kInfinityText : kNegativeInfinityText;
}

// Widening 0.1f directly would print 0.10000000149011612. Its shortest text is "0.1", whose
// nearest double prints as 0.1 and still reads back as the same float.
Json FloatJson(float f) {
  if (!std::isfinite(f)) return NonFinite(f);
  // The shortest text of the float, carried as the double nearest to that text, which the JSON
  // dump prints with the same digits.
  char buffer[32];
  // to_chars adds no terminating zero, so result.ptr must mark the end for from_chars.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  double d = 0;
  std::from_chars(buffer, result.ptr, d);
  return d;
}

Json DoubleJson(double d) {
  if (!std::isfinite(d)) return NonFinite(d);
  return d;
}

// Walks a value by its description and builds the JSON from the inside out, mirroring the kinds
// and forms that Reader accepts. It changes nothing in the value. A change to a form here needs
// the matching change in the reader, or written files no longer load.
class Writer {
 public:
  explicit Writer(TypedJson::ReferenceWriter* references) : references_(references) {}

  Json Value(const TypeDesc& type, const void* v) {
    switch (type.Kind()) {
      case ValueKind::Bool:
        return *static_cast<const bool*>(v);
      case ValueKind::Int32:
        return *static_cast<const std::int32_t*>(v);
      case ValueKind::Int64:
        return *static_cast<const std::int64_t*>(v);
      case ValueKind::Float:
        return FloatJson(*static_cast<const float*>(v));
      case ValueKind::Double:
        return DoubleJson(*static_cast<const double*>(v));
      case ValueKind::String:
        return *static_cast<const std::string*>(v);
      case ValueKind::DateTime:
        return static_cast<const DateTime*>(v)->ToIsoString();
      case ValueKind::Vec2: {
        const auto& q = *static_cast<const glm::vec2*>(v);
        return Vector({q.x, q.y});
      }
      case ValueKind::Vec3: {
        const auto& q = *static_cast<const glm::vec3*>(v);
        return Vector({q.x, q.y, q.z});
      }
      case ValueKind::Quat: {
        const auto& q = *static_cast<const glm::quat*>(v);
        return Vector({q.x, q.y, q.z, q.w});
      }
      case ValueKind::Enum: {
        const EnumDesc& e = *type.AsEnum();
        const std::int64_t value = e.Get(v);
        if (const std::string* name = e.NameOf(value)) return *name;
        // A value without a name is written as a number, which the reader's Enum also accepts.
        return value;
      }
      case ValueKind::Object:
        if (type.AsClass()->WrittenAsArray()) return ObjectAsArray(*type.AsClass(), v);
        return Object(*type.AsClass(), v);
      case ValueKind::Pointer:
        return Pointer(*type.AsPointer(), v);
      case ValueKind::List:
      case ValueKind::Array:
        return Sequence(*type.AsSequence(), v);
      case ValueKind::Dictionary:
        return Dictionary(*type.AsDictionary(), v);
      case ValueKind::ObjectRef:
        return ObjectReference(*type.AsObjectRef(), v);
      case ValueKind::AssetRef: {
        // An asset made in code has no path, and is written as none.
        const AssetRefBase& ref = type.AsAssetRef()->Reference(v);
        if (ref.Path().empty()) return nullptr;
        return ref.Path();
      }
    }
    // Every case above returns, so this is reached only for a kind that the switch does not list.
    return nullptr;
  }

 private:
  static Json Tagged(const TypeDesc& type) {
    Json j = Json::object();
    j["$type"] = type.Tag();
    return j;
  }

  static Json Vector(std::initializer_list<float> components) {
    Json j = Json::array();
    for (const float value : components) j.push_back(FloatJson(value));
    return j;
  }

  // The counterpart of the reader's Member: a property is read through its getter into a box,
  // which has to live until Value has built the JSON from it.
  Json MemberValue(const MemberInfo& m, const void* obj) {
    if (!m.IsProperty()) return Value(m.Type(), m.Address(obj));
    ValueBox box(m.Type());
    m.Get(obj, box.Get());
    return Value(m.Type(), box.Get());
  }

  Json Object(const ClassDesc& cls, const void* obj) {
    // An empty tag could not be matched when reading, so the write fails here instead of producing
    // such a file.
    if (cls.Tag().empty()) throw JsonError(cls.DisplayName() + " has no type name and cannot be written");
    Json j = Tagged(cls);
    for (const MemberInfo& m : cls.Members()) {
      if (m.Has(MemberFlags::Ignored)) continue;
      // The tag is already in the object, so this also catches a member whose JSON name is
      // "$type". Without the test the second value would silently replace the first.
      if (j.contains(m.JsonName()))
        throw JsonError(cls.DisplayName() + " has two members written as \"" + m.JsonName() + "\"");
      j[m.JsonName()] = MemberValue(m, obj);
    }
    return j;
  }

  // The members that files hold, in describe order (read-only ones are left out: they could
  // not be read back into their places).
  Json ObjectAsArray(const ClassDesc& cls, const void* obj) {
    Json j = Json::array();
    for (const MemberInfo& m : cls.Members())
      if (!m.Has(MemberFlags::Ignored) && m.IsWritable()) j.push_back(MemberValue(m, obj));
    return j;
  }

  Json Pointer(const PointerDesc& pointer, const void* p) {
    const void* obj = pointer.Get(p);
    if (obj == nullptr) return nullptr;
    const ClassDesc& pointee = pointer.Pointee();
    // The class of the actual object is used, not the declared one, so that the members of a
    // derived class are written and its tag tells the reader what to create.
    const ClassDesc* cls = pointee.DynamicClass(obj);
    // Writing such an object as its base would lose data without notice, so it is an error.
    if (cls == nullptr)
      throw JsonError("an object held as " + pointee.DisplayName() + " is of a type that is not described");
    return Object(*cls, pointee.MostDerived(obj));
  }

  Json Sequence(const SequenceDesc& seq, const void* s) {
    // The elements go into "$values" because a JSON array has no room for the tag.
    Json j = Tagged(seq);
    Json values = Json::array();
    const std::size_t count = seq.Count(s);
    for (std::size_t i = 0; i < count; ++i) values.push_back(Value(seq.Element(), seq.At(s, i)));
    j["$values"] = std::move(values);
    return j;
  }

  Json ObjectReference(const ObjectRefDesc& ref, const void* v) {
    const platform::Object* object = ref.Get(v);
    if (object == nullptr) return nullptr;
    // An empty reference needs no writer and has already become null above; only a real object
    // needs one.
    if (references_ == nullptr)
      throw JsonError("a scene object reference can be written only into a scene or template");
    return references_->WriteObject(*object, ref);
  }

  Json Dictionary(const DictionaryDesc& dict, const void* d) {
    Json j = Tagged(dict);
    dict.ForEach(d, [&](const void* key, const void* value) {
      std::string text = KeyText(dict.Key(), key);
      // The key would overwrite the dictionary's own tag, and the reader skips "$type" as an
      // entry.
      if (text == "$type") throw JsonError("a dictionary key \"$type\" cannot be written");
      j[std::move(text)] = Value(dict.Value(), value);
    });
    return j;
  }

  // Null for the overload of ToJson that takes no reference writer.
  TypedJson::ReferenceWriter* references_;
};

}  // namespace

// The inverse of the reader's Key; both handle the same four kinds, and a kind added to one is
// needed in the other.
std::string KeyText(const TypeDesc& type, const void* key) {
  switch (type.Kind()) {
    case ValueKind::String:
      return *static_cast<const std::string*>(key);
    case ValueKind::Int32:
      return std::to_string(*static_cast<const std::int32_t*>(key));
    case ValueKind::Int64:
      return std::to_string(*static_cast<const std::int64_t*>(key));
    case ValueKind::Enum: {
      const EnumDesc& e = *type.AsEnum();
      const std::int64_t v = e.Get(key);
      if (const std::string* name = e.NameOf(v)) return *name;
      return std::to_string(v);
    }
    default:
      break;
  }
  throw JsonError(std::string("a dictionary key cannot be a ") + std::string(KindName(type.Kind())));
}

TypedJson::Json TypedJson::ToJson(ConstValueRef value) { return Writer(nullptr).Value(*value.type, value.value); }

TypedJson::Json TypedJson::ToJson(ConstValueRef value, ReferenceWriter& references) {
  return Writer(&references).Value(*value.type, value.value);
}

std::string TypedJson::Dump(const Json& json) {
  // Indents by two spaces and keeps non-ASCII text as UTF-8. With the replace handler, invalid
  // UTF-8 in a string becomes the replacement character; the default handler would throw.
  std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  return text;
}

}  // namespace platform
