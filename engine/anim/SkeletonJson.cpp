/*
 * Turns skeleton JSON into SkeletonData, refusing the whole text at the first fault. Read parses
 * the text, then a Reader walks the sections in an order where names are defined before they are
 * used: bones, attachments, slots, skins, animations. Names become indices into the data's vectors
 * as they are read. The helpers take a `where` path that grows with each level, so a fault thrown
 * deep inside still tells its place. Faults travel as BadData up to Read, which returns null and
 * drops the half-filled data.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/BoundedJson.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Thrown with the place and the fault; Read turns it into its error text.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being [[noreturn]], it lets callers such as ParseCurve end in a Fail with no return value after
// it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw BadData(where + ": " + what); }

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

void ExpectObject(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
}

// Strict members: a misspelt key is an error, not a silent default.
void OnlyMembers(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed) {
    for (const auto& item : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            Fail(where, "unknown member " + Quote(item.key()));
        }
    }
}

float Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    float v = j.get<float>();
    // JSON allows numbers beyond a float's range, such as 1e39; they are refused here so that no
    // infinity gets into a pose or a key time.
    if (!std::isfinite(v)) Fail(where, "number out of range");
    return v;
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    // Only a missing member gives the fallback; one that is present but not a number, null
    // included, is an error.
    return it == object.end() ? fallback : Number(*it, where + "." + key);
}

std::string Text(const Json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a text");
    return j.get<std::string>();
}

Color ParseColor(const Json& j, const std::string& where) {
    std::string text = Text(j, where);
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // %n stores how many characters were read, and comparing it with the length catches a bad last
    // digit: "#ff800g" still yields three values but stops at n = 6, not 7. The seven-character
    // form leaves a at 255, fully opaque.
    bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) == 3 && n == 7) ||
              (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &n) == 4 && n == 9);
    if (!ok) Fail(where, "expected a colour like \"#faa00d\" or \"#faa00d80\", got " + Quote(text));
    // Bytes become fractions of 1: "#ff000080" gives red 1 and alpha 128 / 255, about 0.5.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::vector<float> Numbers(const Json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected an array of numbers");
    std::vector<float> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) out.push_back(Number(j[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<Vec2> Points(const Json& j, size_t minPoints, const std::string& where) {
    std::vector<float> v = Numbers(j, where);
    // An odd count would leave an x without its y. With minPoints 3, six numbers pass, while four
    // or seven fail.
    if (v.size() % 2 != 0 || v.size() < minPoints * 2) {
        Fail(where, "expected at least " + std::to_string(minPoints) + " x, y pairs");
    }
    std::vector<Vec2> points;
    for (size_t i = 0; i < v.size(); i += 2) points.push_back({v[i], v[i + 1]});
    return points;
}

Shape ParseShape(const Json& j, const std::string& where) {
    ExpectObject(j, where);
    OnlyMembers(j, where, {"circle", "ellipse", "rect", "polygon", "stroke", "color", "rotation", "radius", "width"});
    // Here and below, contains() comes before [] because the object is const: operator[] on a
    // const object cannot add a missing key and must not be given one.
    Color color = j.contains("color") ? ParseColor(j["color"], where + ".color") : Color::White();
    int kinds = 0;
    for (const char* k : {"circle", "ellipse", "rect", "polygon", "stroke"}) kinds += j.contains(k) ? 1 : 0;
    // Two kinds in one shape would make the result depend on the order of the tests below, so they
    // are refused, as is a shape with none.
    if (kinds != 1) Fail(where, "expected exactly one of circle, ellipse, rect, polygon, stroke");
    // Checks the count before the callers index the result, so v[3] of an ellipse or a rect
    // exists.
    auto sized = [&](const char* key, size_t count) {
        std::vector<float> v = Numbers(j[key], where + "." + key);
        if (v.size() != count) Fail(where + "." + key, "expected " + std::to_string(count) + " numbers");
        return v;
    };
    auto nonNegative = [&](float v, const char* what) {
        if (v < 0.0f) Fail(where, std::string(what) + " must not be negative");
        return v;
    };
    if (j.contains("circle")) {
        std::vector<float> v = sized("circle", 3);
        return Shape::Circle({v[0], v[1]}, nonNegative(v[2], "radius"), color);
    }
    if (j.contains("ellipse")) {
        std::vector<float> v = sized("ellipse", 4);
        return Shape::Ellipse({v[0], v[1]}, {nonNegative(v[2], "radius"), nonNegative(v[3], "radius")}, color,
                              NumberOr(j, "rotation", 0.0f, where));
    }
    if (j.contains("rect")) {
        std::vector<float> v = sized("rect", 4);
        return Shape::RoundedRect({v[0], v[1], nonNegative(v[2], "width"), nonNegative(v[3], "height")},
                                  nonNegative(NumberOr(j, "radius", 0.0f, where), "radius"), color);
    }
    if (j.contains("polygon")) return Shape::Polygon(Points(j["polygon"], 3, where + ".polygon"), color);
    // A missing width becomes 0 and so fails the same test as a width given as zero or negative.
    float width = NumberOr(j, "width", 0.0f, where);
    if (width <= 0.0f) Fail(where, "a stroke needs a positive width");
    return Shape::Stroke(Points(j["stroke"], 2, where + ".stroke"), width, color);
}

// Matches the names exactly, case included; there is no fallback for an unknown one.
Animation::Curve ParseCurve(const Json& j, const std::string& where) {
    std::string s = Text(j, where);
    if (s == "linear") return Animation::Curve::Linear;
    if (s == "stepped") return Animation::Curve::Stepped;
    if (s == "smooth") return Animation::Curve::Smooth;
    Fail(where, "unknown curve " + Quote(s) + " (linear, stepped or smooth)");
}

// Reads the keys of one timeline: arrays [time, values..., curve?], times
// not decreasing. `readValue` takes the key array and the number of value
// entries (the key's length without the time and the curve).
template <class Key, class ReadValue>
std::vector<Key> ParseKeys(const Json& j, Animation::Curve defaultCurve, const std::string& where,
                           ReadValue readValue) {
    // Refusing an empty array guarantees that a returned timeline has a last key, which
    // ReadAnimations relies on when it calls keys.back().
    if (!j.is_array() || j.empty()) Fail(where, "expected a non-empty array of keys");
    std::vector<Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        const Json& k = j[i];
        if (!k.is_array() || k.size() < 2) Fail(at, "expected a key [time, value...]");
        Key key;
        key.time = Number(k[0], at + "[0]");
        if (key.time < 0.0f) Fail(at, "key time must not be negative");
        // Equal times pass, so two keys may share a moment; only a step back in time is refused.
        if (!keys.empty() && key.time < keys.back().time) Fail(at, "keys must be in time order");
        // Traced: [0.5, 10, 20, "smooth"] has 3 entries after the time; the last is a text without
        // '#', so the curve is Smooth and 2 values remain. With a single entry, as in [0,
        // "sword"], the text is the value itself and never a curve, which is why the test below
        // needs values >= 2.
        size_t values = k.size() - 1;
        Animation::Curve curve = defaultCurve;
        // A trailing text that is not a colour is the curve.
        if (values >= 2 && k.back().is_string() && k.back().get<std::string>().rfind('#', 0) != 0) {
            curve = ParseCurve(k.back(), at + "[" + std::to_string(k.size() - 1) + "]");
            --values;
        }
        // The reader gets the count without the curve and must check it before indexing k, since
        // this function knows nothing of how many values a property takes.
        readValue(k, values, key, at);
        // Key types without a `curve` field compile too: a curve name after their value is still
        // checked above, but is not stored.
        if constexpr (requires { key.curve; }) key.curve = curve;
        keys.push_back(key);
    }
    return keys;
}

// Fills the data it is given, section by section. Each section looks names up in what the earlier
// ones stored, so Run's order matters. A throw leaves the data partly filled, and it must then be
// discarded.
class Reader {
public:
    explicit Reader(SkeletonData& data) : data_(data) {}

    void Run(const Json& root) {
        ExpectObject(root, data_.name);
        OnlyMembers(root, data_.name, {"bones", "slots", "attachments", "skins", "animations"});
        // Bones are the one required section; the others may be left out. They come first because
        // slots and bone timelines look them up.
        ReadBones(Member(root, "bones"));
        // Read before the slots, although a file may list them in another order, because slots,
        // skins and attachment timelines refer to attachments by name.
        if (root.contains("attachments")) ReadAttachments(root["attachments"]);
        if (root.contains("slots")) ReadSlots(root["slots"]);
        if (root.contains("skins")) ReadSkins(root["skins"]);
        // Skeleton's constructor and SetSkin("") look for this skin, so a file that does not
        // define it gets one that changes nothing.
        if (!data_.FindSkin(SkeletonData::kDefaultSkin)) {
            data_.skins.push_back({std::string(SkeletonData::kDefaultSkin), {}});
        }
        // Gives the default skin added above its one empty override per slot; skins from the file
        // already have that size.
        for (SkeletonData::Skin& skin : data_.skins) skin.slots.resize(data_.slots.size());
        if (root.contains("animations")) ReadAnimations(root["animations"]);
    }

private:
    const Json& Member(const Json& object, const char* key) {
        auto it = object.find(key);
        if (it == object.end()) Fail(data_.name, std::string("missing ") + Quote(key));
        return *it;
    }

    std::string At(std::string_view section, const std::string& key) const {
        return data_.name + "." + std::string(section) + "." + key;
    }

    // Turns the -1 of a failed Find call into an error that names what was looked for, so the
    // callers can use the result as an index.
    int Lookup(int index, std::string_view kind, const std::string& name, const std::string& where) const {
        if (index < 0) Fail(where, "no " + std::string(kind) + " " + Quote(name));
        return index;
    }

    void ReadBones(const Json& j) {
        std::string where = data_.name + ".bones";
        if (!j.is_array() || j.empty()) Fail(where, "expected a non-empty array");
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const Json& b = j[i];
            ExpectObject(b, at);
            OnlyMembers(b, at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
            SkeletonData::Bone bone;
            bone.name = Text(Member(b, "name"), at + ".name");
            // Names are how everything else refers to a bone, and a lookup takes the first match,
            // so a second bone of the same name could never be reached.
            if (data_.FindBone(bone.name) >= 0) Fail(at, "second bone named " + Quote(bone.name));
            if (b.contains("parent")) {
                std::string parent = Text(b["parent"], at + ".parent");
                // This bone is not stored yet, so neither itself nor a later one can be found. A
                // parent's index is thus below the child's, which rules out cycles and lets
                // Skeleton::UpdateWorldTransform place all bones in one pass.
                bone.parent = data_.FindBone(parent);
                if (bone.parent < 0) Fail(at, "parent " + Quote(parent) + " is not an earlier bone");
            } else if (i > 0) {
                // Bone 0 has no earlier bone to name and the others must name one, so a loaded
                // skeleton has exactly one root, at index 0.
                Fail(at, "only the first bone may have no parent");
            }
            // Scale defaults to 1, not 0, so a bone given only a name sits on its parent
            // unchanged.
            bone.setup = {NumberOr(b, "x", 0.0f, at), NumberOr(b, "y", 0.0f, at), NumberOr(b, "rotation", 0.0f, at),
                          NumberOr(b, "scaleX", 1.0f, at), NumberOr(b, "scaleY", 1.0f, at)};
            data_.bones.push_back(std::move(bone));
        }
    }

    void ReadAttachments(const Json& j) {
        std::string where = data_.name + ".attachments";
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            std::string at = where + "." + item.key();
            if (!item.value().is_array()) Fail(at, "expected an array of shapes");
            std::vector<Shape> shapes;
            for (size_t i = 0; i < item.value().size(); ++i) {
                // The index goes into the path, so a fault in the third shape of "head" is
                // reported at "head[2]".
                shapes.push_back(ParseShape(item.value()[i], at + "[" + std::to_string(i) + "]"));
            }
            data_.attachments.push_back({item.key(), Sprite::FromShapes(std::move(shapes), data_.name + "/" + item.key())});
        }
    }

    // null (or "") hides the slot; any other name must be an attachment.
    int AttachmentRef(const Json& j, const std::string& where) const {
        // -1 is the index that stands for no attachment in slots, skin overrides and attachment
        // keys alike.
        if (j.is_null()) return -1;
        std::string name = Text(j, where);
        return name.empty() ? -1 : Lookup(data_.FindAttachment(name), "attachment", name, where);
    }

    void ReadSlots(const Json& j) {
        std::string where = data_.name + ".slots";
        if (!j.is_array()) Fail(where, "expected an array");
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            const Json& s = j[i];
            ExpectObject(s, at);
            OnlyMembers(s, at, {"name", "bone", "attachment", "color", "tint"});
            SkeletonData::Slot slot;
            slot.name = Text(Member(s, "name"), at + ".name");
            // Skins and animations address slots by name, so a name must lead to one slot only.
            if (data_.FindSlot(slot.name) >= 0) Fail(at, "second slot named " + Quote(slot.name));
            std::string bone = Text(Member(s, "bone"), at + ".bone");
            slot.bone = Lookup(data_.FindBone(bone), "bone", bone, at + ".bone");
            // Without this member the slot keeps its default of -1 and starts out showing nothing.
            if (s.contains("attachment")) slot.attachment = AttachmentRef(s["attachment"], at + ".attachment");
            if (s.contains("color")) slot.color = ParseColor(s["color"], at + ".color");
            if (s.contains("tint")) slot.tint = Text(s["tint"], at + ".tint");
            data_.slots.push_back(std::move(slot));
        }
    }

    void ReadSkins(const Json& j) {
        std::string where = data_.name + ".skins";
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            std::string at = where + "." + item.key();
            const Json& s = item.value();
            ExpectObject(s, at);
            OnlyMembers(s, at, {"tints", "slots"});
            // The overrides are sized from the slots already read, so a slot's index is also the
            // index of its override.
            SkeletonData::Skin skin{item.key(), std::vector<SkeletonData::SlotOverride>(data_.slots.size())};
            // Tints go first so that the colours in "slots" overwrite them: with a red tint on two
            // slots and one of them set to blue, that one ends blue and the other red.
            if (s.contains("tints")) ReadTints(s["tints"], at + ".tints", skin);
            if (s.contains("slots")) ReadSkinSlots(s["slots"], at + ".slots", skin);
            data_.skins.push_back(std::move(skin));
        }
    }

    void ReadTints(const Json& j, const std::string& where, SkeletonData::Skin& skin) {
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            Color color = ParseColor(item.value(), where + "." + item.key());
            bool used = false;
            // Goes through all the slots without stopping at the first match, since several may
            // share a tint group.
            for (size_t i = 0; i < data_.slots.size(); ++i) {
                if (data_.slots[i].tint != item.key()) continue;
                skin.slots[i].color = color;
                used = true;
            }
            // A tint that matches no slot would change nothing, so it is treated as a misspelling.
            if (!used) Fail(where, "no slot has the tint " + Quote(item.key()));
        }
    }

    // Per-slot changes win over the skin's tints.
    void ReadSkinSlots(const Json& j, const std::string& where, SkeletonData::Skin& skin) {
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            std::string at = where + "." + item.key();
            size_t slot = static_cast<size_t>(Lookup(data_.FindSlot(item.key()), "slot", item.key(), at));
            ExpectObject(item.value(), at);
            OnlyMembers(item.value(), at, {"attachment", "color"});
            if (item.value().contains("attachment")) {
                // A null stores -1 in the override, which hides the slot under this skin; leaving
                // the member out keeps the override unset and the slot's own attachment showing.
                skin.slots[slot].attachment = AttachmentRef(item.value()["attachment"], at + ".attachment");
            }
            if (item.value().contains("color")) skin.slots[slot].color = ParseColor(item.value()["color"], at + ".color");
        }
    }

    void ReadAnimations(const Json& j) {
        std::string where = data_.name + ".animations";
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            std::string at = where + "." + item.key();
            const Json& a = item.value();
            ExpectObject(a, at);
            OnlyMembers(a, at, {"duration", "curve", "bones", "slots"});
            Animation animation;
            animation.name = item.key();
            // This curve applies to the keys of the animation that name none of their own.
            Animation::Curve curve = a.contains("curve") ? ParseCurve(a["curve"], at + ".curve") : Animation::Curve::Linear;
            if (a.contains("bones")) ReadBoneTimelines(a["bones"], at + ".bones", curve, animation);
            if (a.contains("slots")) ReadSlotTimelines(a["slots"], at + ".slots", curve, animation);
            // Without a "duration" the animation lasts until its latest key: bone keys ending at
            // 0.8 and colour keys at 1.2 give 1.2, and no timelines at all give 0. A given
            // duration replaces this and may be shorter or longer.
            float last = 0.0f;
            for (const auto& t : animation.boneTimelines) last = std::max(last, t.keys.back().time);
            for (const auto& t : animation.colorTimelines) last = std::max(last, t.keys.back().time);
            for (const auto& t : animation.attachmentTimelines) last = std::max(last, t.keys.back().time);
            animation.duration = NumberOr(a, "duration", last, at);
            if (animation.duration < 0.0f) Fail(at, "duration must not be negative");
            data_.animations.push_back(std::move(animation));
        }
    }

    void ReadBoneTimelines(const Json& j, const std::string& where, Animation::Curve curve, Animation& animation) {
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            std::string at = where + "." + item.key();
            int bone = Lookup(data_.FindBone(item.key()), "bone", item.key(), at);
            ExpectObject(item.value(), at);
            OnlyMembers(item.value(), at, {"translate", "rotate", "scale"});
            using P = Animation::BoneProperty;
            // Goes through the properties in this fixed order, so a bone's timelines are stored as
            // translate, rotate, scale whatever order the file uses.
            for (auto [key, property] : {std::pair{"translate", P::Translate}, std::pair{"rotate", P::Rotate},
                                         std::pair{"scale", P::Scale}}) {
                if (!item.value().contains(key)) continue;
                // Captures the property by value and checks the count for it; ParseKeys calls it
                // once per key.
                auto read = [property](const Json& k, size_t values, Animation::VectorKey& out, const std::string& w) {
                    if (property == P::Rotate) {
                        if (values != 1) Fail(w, "expected [time, degrees]");
                        // An angle uses only the first component of the vector; the second stays
                        // 0.
                        out.value = {Number(k[1], w + "[1]"), 0.0f};
                    } else if (property == P::Scale && values == 1) {
                        // A single number scales both axes: [0.5, 2] is stored as {2, 2}, the same
                        // as [0.5, 2, 2].
                        float s = Number(k[1], w + "[1]");
                        out.value = {s, s};
                    } else {
                        if (values != 2) Fail(w, "expected [time, x, y]");
                        out.value = {Number(k[1], w + "[1]"), Number(k[2], w + "[2]")};
                    }
                };
                animation.boneTimelines.push_back(
                    {bone, property, ParseKeys<Animation::VectorKey>(item.value()[key], curve, at + "." + key, read)});
            }
        }
    }

    void ReadSlotTimelines(const Json& j, const std::string& where, Animation::Curve curve, Animation& animation) {
        ExpectObject(j, where);
        for (const auto& item : j.items()) {
            std::string at = where + "." + item.key();
            int slot = Lookup(data_.FindSlot(item.key()), "slot", item.key(), at);
            ExpectObject(item.value(), at);
            OnlyMembers(item.value(), at, {"color", "attachment"});
            if (item.value().contains("color")) {
                auto read = [](const Json& k, size_t values, Animation::ColorKey& out, const std::string& w) {
                    // A colour is one text, so [0, "#ff0000", "stepped"] arrives with values at 1,
                    // its curve already taken off by ParseKeys.
                    if (values != 1) Fail(w, "expected [time, colour]");
                    out.value = ParseColor(k[1], w + "[1]");
                };
                animation.colorTimelines.push_back(
                    {slot, ParseKeys<Animation::ColorKey>(item.value()["color"], curve, at + ".color", read)});
            }
            if (item.value().contains("attachment")) {
                auto read = [this](const Json& k, size_t values, Animation::AttachmentKey& out, const std::string& w) {
                    if (values != 1) Fail(w, "expected [time, attachment name or null]");
                    // Names become indices now, so an unknown attachment fails the load instead of
                    // showing up during playback.
                    out.attachment = AttachmentRef(k[1], w + "[1]");
                };
                animation.attachmentTimelines.push_back({slot, ParseKeys<Animation::AttachmentKey>(
                                                                   item.value()["attachment"], curve,
                                                                   at + ".attachment", read)});
            }
        }
    }

    // Not owned: the data must outlive the reader, as it does in Read, where the reader is a
    // temporary.
    SkeletonData& data_;
};

}  // namespace

// Returns complete data or null, with the reason in `error` when the caller passed one. Only the
// two kinds of exception caught below become a null result; others, such as running out of memory,
// pass through to the caller.
std::shared_ptr<SkeletonData> SkeletonJson::Read(std::string_view text, std::string_view name, std::string* error) {
    auto data = std::make_shared<SkeletonData>(std::string(name));
    std::string problem;
    std::optional<Json> root = BoundedJson::Parse<Json>(text, problem);
    if (!root) {
        // The parser's message knows nothing of the skeleton, so the name is put in front here.
        // BadData messages already begin with it, because the paths in Reader start from
        // data_.name.
        if (error) *error = std::string(name) + ": " + problem;
        return nullptr;
    }
    try {
        Reader(*data).Run(*root);
    } catch (const BadData& e) {
        if (error) *error = e.what();
        return nullptr;
    } catch (const Json::exception& e) {
        // Catches what the JSON library itself throws while the Reader converts values, so that
        // its exceptions do not reach the caller either.
        if (error) *error = std::string(name) + ": not valid JSON: " + e.what();
        return nullptr;
    }
    return data;
}

}  // namespace Engine
