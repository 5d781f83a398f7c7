/*
 * Converts editor fields between JSON and C++ members, with one FieldCodec specialisation per kind
 * of type. Field ties a member pointer to its codec's Read and Write, and RegisterComponent passes
 * the resulting list to ComponentRegistry. Read returns false with a message in `error` when the
 * JSON has the wrong shape, and vectors hand each element to the codec of its own type. References
 * are the exception: reading only queues a lookup on the TemplateContext, which fills the field in
 * later.
 */
#pragma once

// Reading and writing editor fields as JSON. Include this only in the .cpp
// files that register components: it pulls in the full JSON library.

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TemplateContext.h"
#include "engine/core/Vec3.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// Has no body, so a field whose type lacks a codec fails to compile. The second parameter lets a
// specialisation apply by condition, as the ones for numbers and components do.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& out, TemplateContext&, std::string& error) {
        // bool counts as an integral type, so it must be taken first; in the integer branch below,
        // true would be refused as not a number.
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return (error = "expected true or false", false);
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(NamedEnum<T>, "an enum used as an editor field lists its names in EnumNames");
            // Numbers are kept for templates written before the names; a number
            // without a name (a retired value) still reads.
            if (j.is_string()) {
                const T* value = ValueOf<T>(j.get<std::string>());
                if (!value) {
                    error = "unknown name \"" + j.get<std::string>() + "\", expected one of " + NameList<T>();
                    return false;
                }
                out = *value;
            } else if (j.is_number_integer()) {
                out = static_cast<T>(j.get<long long>());
            } else {
                return (error = "expected a name or an integer", false);
            }
        } else if constexpr (std::is_integral_v<T>) {
            // The JSON library holds 3.0 as a floating-point number, so it is refused here
            // although it is whole.
            if (!j.is_number_integer()) return (error = "expected an integer", false);
            out = j.get<T>();
        } else {
            // Whole numbers pass as well: 3 reads as 3.0.
            if (!j.is_number()) return (error = "expected a number", false);
            out = j.get<T>();
        }
        return true;
    }
    // An enum value without a name is written as its number, which Read accepts, so a retired
    // value survives a load and save.
    static Json Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            if (const std::string_view* name = NameOf(value)) return std::string(*name);
            return static_cast<long long>(value);
        } else {
            return value;
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, TemplateContext&, std::string& error) {
        if (!j.is_string()) return (error = "expected a text", false);
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& value) { return value; }
};

// Points are arrays [x, y] or [x, y, z]; a missing z is 0.
inline bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& error) {
    // `out` must have room for maxCount floats. Entries beyond the array's length are not touched,
    // so the caller's initial values serve as defaults.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        error = "expected an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        // Earlier entries are already written when a later one fails, so the callers read into a
        // local array and copy it to the field only on success.
        if (!j[i].is_number()) return (error = "expected numbers", false);
        out[i] = j[i].get<float>();
    }
    return true;
}

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, TemplateContext&, std::string& error) {
        float v[2] = {0, 0};
        if (!ReadFloats(j, v, 2, 2, error)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, TemplateContext&, std::string& error) {
        float v[3] = {0, 0, 0};
        if (!ReadFloats(j, v, 2, 3, error)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    // A point in the plane is written [x, y].
    static Json Write(const Vec3& v) { return v.z == 0 ? Json::array({v.x, v.y}) : Json::array({v.x, v.y, v.z}); }
};

// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b, a] in [0, 1].
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, TemplateContext&, std::string& error) {
        if (j.is_string()) {
            const std::string text = j.get<std::string>();
            // Alpha starts at full, which the six-digit form leaves as it is.
            unsigned r = 0, g = 0, b = 0, a = 255;
            int n = 0;
            // %2x is content with a single digit, so the field count alone proves too little. %n
            // stores how many characters were consumed, and that must equal the length: "#12345g"
            // has seven characters and fills three fields, but reading stops after six, so it is
            // refused.
            bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) == 3 && n == 7) ||
                      (text.size() == 9 &&
                       std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &n) == 4 && n == 9);
            if (!ok) return (error = "expected a colour like \"#faa00d\"", false);
            out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
        // With three numbers the last entry keeps its 1, an opaque colour.
        float v[4] = {1, 1, 1, 1};
        if (!ReadFloats(j, v, 3, 4, error)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    // As "#rrggbb" (or "#rrggbbaa") when that reads back exactly, as designers write colours.
    static Json Write(const Color& c) {
        const float channels[4] = {c.r, c.g, c.b, c.a};
        unsigned bytes[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const float scaled = channels[i] * 255.0f + 0.5f;
            // 256 marks a channel that no byte can hold. NaN lands there too, as it fails both
            // comparisons, so the cast is made only on values that fit.
            bytes[i] = scaled >= 0.0f && scaled < 256.0f ? static_cast<unsigned>(scaled) : 256;
            // Uses the same division as Read, so equality here means an exact round trip. 0.5
            // rounds to 128, and 128 / 255 is about 0.502, so that colour is written as an array;
            // 1.0 gives 255 and stays hexadecimal.
            if (bytes[i] > 255 || bytes[i] / 255.0f != channels[i]) return Json::array({c.r, c.g, c.b, c.a});
        }
        char text[40];
        // The short format ignores the fourth argument, which is then 255, the value Read assumes
        // when alpha is missing.
        std::snprintf(text, sizeof text, bytes[3] == 255 ? "#%02x%02x%02x" : "#%02x%02x%02x%02x", bytes[0], bytes[1],
                      bytes[2], bytes[3]);
        return std::string(text);
    }
};

// A reference to an object of the same template, written as its name (or a
// path "a/b"); null or "" is none. Resolved once the whole tree exists by
// `assign`, which returns false when the object found will not do.
template <class Ref, class Assign>
bool ReadReference(const Json& j, Ref& out, TemplateContext& ctx, std::string& error, Assign assign) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out.Reset();
        return true;
    }
    if (!j.is_string()) return (error = "expected an object name", false);
    std::string name = j.get<std::string>();
    // The field is captured by reference and written when the lookup runs, so it must not move or
    // be destroyed before then. The name is copied, as the JSON may be gone by that time.
    ctx.Defer([&out, name, assign](TemplateContext& c, std::string& err) {
        GameObject* found = c.FindObject(name);
        if (found && assign(*found, out)) return true;
        // Both failures end here; `found` tells a missing object from one that `assign` turned
        // down.
        err = found ? "object \"" + name + "\" lacks the wanted component" : "no object named \"" + name + "\"";
        return false;
    });
    return true;
}

template <>
struct FieldCodec<Weak<GameObject>> {
    static bool Read(const Json& j, Weak<GameObject>& out, TemplateContext& ctx, std::string& error) {
        return ReadReference(j, out, ctx, error, [](GameObject& found, Weak<GameObject>& ref) {
            // Any object will do, so only a missing one can fail.
            ref = &found;
            return true;
        });
    }
    static Json Write(const Weak<GameObject>& ref) { return ref ? Json(ref->name()) : Json(nullptr); }
};

// A reference to a component of type T on a named object of the template.
template <class T>
struct FieldCodec<Weak<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Json& j, Weak<T>& out, TemplateContext& ctx, std::string& error) {
        return ReadReference(j, out, ctx, error, [](GameObject& found, Weak<T>& ref) {
            // Stored first and tested afterwards: an empty reference becomes the "lacks the wanted
            // component" error.
            ref = found.GetComponent<T>();
            return static_cast<bool>(ref);
        });
    }
    static Json Write(const Weak<T>& ref) { return ref ? Json(ref->gameObject().name()) : Json(nullptr); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, TemplateContext& ctx, std::string& error) {
        if (!j.is_array()) return (error = "expected an array", false);
        // Clearing first makes every element start from its default instead of a value from an
        // earlier read. After a failure the vector stays partly filled.
        out.clear();
        out.resize(j.size());  // sized before any element defers a reference to itself
        for (size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> packs its elements into bits and has no bool& to give to Read, so
            // each value goes through a local.
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                if (!FieldCodec<bool>::Read(j[i], value, ctx, error)) return false;
                out[i] = value;
            } else {
                if (!FieldCodec<T>::Read(j[i], out[i], ctx, error)) {
                    // Each level puts its index in front, so an error in nested vectors reads as a
                    // path: "[2]: [0]: expected a number".
                    error = "[" + std::to_string(i) + "]: " + error;
                    return false;
                }
            }
        }
        return true;
    }
    static Json Write(const std::vector<T>& values) {
        // Made an array explicitly, so that an empty vector is written as [] and not as null.
        Json array = Json::array();
        for (const auto& v : values) array.push_back(FieldCodec<T>::Write(v));
        return array;
    }
};

// Describes the editor field `member` of component class C.
template <class C, class M>
FieldInfo Field(std::string name, M C::*member) {
    FieldInfo info;
    info.name = name;
    // The cast is unchecked: this FieldInfo may only be used on components that really are a C.
    // The same goes for `write`.
    info.read = [member](Component& c, const Json& j, TemplateContext& ctx, std::string& error) {
        return FieldCodec<M>::Read(j, static_cast<C&>(c).*member, ctx, error);
    };
    info.write = [member, name](const Component& c, Json& out) {
        out[name] = FieldCodec<M>::Write(static_cast<const C&>(c).*member);
    };
    return info;
}

// Registers C under `name` with its editor fields.
template <class C>
void RegisterComponent(std::string name, std::vector<FieldInfo> fields = {}) {
    // The type index lets a live component be traced back to its entry, by its exact class.
    // `create` needs C to have a default constructor.
    ComponentRegistry::Add(ComponentType{std::move(name), std::type_index(typeid(C)),
                                         [] { return std::unique_ptr<Component>(std::make_unique<C>()); },
                                         std::move(fields)});
}

}  // namespace Engine
