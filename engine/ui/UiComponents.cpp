/*
 * Connects the UI components to the JSON of templates, through a table of named fields for each
 * component and codecs that turn the field types into JSON and back. RegisterUiComponents fills
 * the tables. Codecs nest: an animator state reads its clip, the clip its tracks, a track its
 * keys. A failed read returns false with the reason in `error`, and ReadMember puts the key in
 * front on the way out. Sprite names go through the current world's SpriteLibrary, so sprites have
 * to be registered before a template naming them is read.
 */
#include "engine/ui/UiComponents.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Reads one optional member of an object. A missing key counts as success and leaves `out` as it
// was, so the default of the owning struct stays. A failure gets the key in front, and nested
// calls build a path: a bad duration inside a state's clip reads "clip: duration: ...".
template <class T>
bool ReadMember(const Json& j, const char* key, T& out, TemplateContext& ctx, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!FieldCodec<T>::Read(*it, out, ctx, error)) return (error = std::string(key) + ": " + error, false);
    return true;
}

// Refuses keys outside the list, so that a misspelt one is reported. Without this check ReadMember
// would take the right key as missing and quietly keep the default. Keys that are absent are no
// error here.
bool IsObjectWithKeys(const Json& j, std::initializer_list<const char*> keys, std::string& error) {
    if (!j.is_object()) return (error = "expected an object", false);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) return (error = "unknown field \"" + it.key() + "\"", false);
    }
    return true;
}

// A field read and written through a getter and a setter, for values the
// component keeps private. Value types only: references resolve later.
template <class C, class V, class Get, class Set>
FieldInfo Property(std::string name, Get get, Set set) {
    // The two lambdas outlive this call inside the FieldInfo, so they capture the getter, the
    // setter and the name by value. Their casts are unchecked: the field must be registered only
    // on components that are a C.
    FieldInfo info;
    info.name = name;
    info.read = [set](Component& c, const Json& j, TemplateContext& ctx, std::string& error) {
        // Reads into a fresh value and calls the setter only after success, so a bad field leaves
        // the component unchanged.
        V value{};
        if (!FieldCodec<V>::Read(j, value, ctx, error)) return false;
        set(static_cast<C&>(c), value);
        return true;
    };
    info.write = [get, name](const Component& c, Json& out) {
        out[name] = FieldCodec<V>::Write(get(static_cast<const C&>(c)));
    };
    return info;
}

// Shared by Image and Text. It works on their Graphic base, whose colour is reached through
// color() and SetColor() and so cannot be given to Field as a member.
FieldInfo ColorField() {
    return Property<Graphic, Color>(
        "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); });
}

}  // namespace

// Padding as [left, right, top, bottom] or {"left": ..., "right": ..., "top": ..., "bottom": ...}.
template <>
struct FieldCodec<RectOffset> {
    static bool Read(const Json& j, RectOffset& out, TemplateContext& ctx, std::string& error) {
        if (j.is_array()) {
            // The array form fills `out` only once all four numbers are read.
            float v[4] = {0, 0, 0, 0};
            if (!ReadFloats(j, v, 4, 4, error)) return false;
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
        // The object form may name just some of the sides; the others keep the value `out` came
        // with. Members are stored one by one, so when "right" fails, "left" has already been
        // changed.
        return IsObjectWithKeys(j, {"left", "right", "top", "bottom"}, error) &&
               ReadMember(j, "left", out.left, ctx, error) && ReadMember(j, "right", out.right, ctx, error) &&
               ReadMember(j, "top", out.top, ctx, error) && ReadMember(j, "bottom", out.bottom, ctx, error);
    }
    // Saves the object form whichever form was read, so [1, 2, 3, 4] comes back as left 1, right
    // 2, top 3, bottom 4.
    static Json Write(const RectOffset& p) {
        return Json{{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
    }
};

// A sprite by its name in the world's SpriteLibrary; null or "" is none.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<const Sprite>& out, TemplateContext&, std::string& error) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return (error = "expected a sprite name", false);
        // The component shares ownership of the sprite found. Registering the name again later
        // replaces the library's entry, while the component keeps the sprite it already has.
        out = SpriteLibrary::Get().Find(j.get<std::string>());
        if (!out) return (error = "no sprite named \"" + j.get<std::string>() + "\"", false);
        return true;
    }
    static Json Write(const std::shared_ptr<const Sprite>& sprite) {
        if (!sprite) return nullptr;
        std::string name = SpriteLibrary::Get().NameOf(sprite.get());
        // A sprite that is not in the library is saved under its own name. That reads back only if
        // a sprite is registered under this name by then.
        return name.empty() ? Json(sprite->name()) : Json(name);
    }
};

// The position of a name in kNames is its enum value, so the list must keep the order of
// AnimatorProperty: "scale" stands at index 4 and reads as value 4. A new property needs its name
// here, and the count of 7 in Read raised.
template <>
struct FieldCodec<AnimatorProperty, void> {
    static constexpr const char* kNames[] = {"positionX", "positionY", "scaleX", "scaleY",
                                             "scale",     "rotationZ", "alpha"};
    static bool Read(const Json& j, AnimatorProperty& out, TemplateContext&, std::string& error) {
        if (j.is_string()) {
            for (int i = 0; i < 7; ++i) {
                if (j.get<std::string>() == kNames[i]) return (out = static_cast<AnimatorProperty>(i), true);
            }
        } else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 7) {
            // Whole numbers from 0 to 6 are taken as the enum value itself. An unknown string or
            // any other number ends at the error below.
            out = static_cast<AnimatorProperty>(j.get<int>());
            return true;
        }
        error = "expected one of positionX, positionY, scaleX, scaleY, scale, rotationZ, alpha";
        return false;
    }
    // Indexes the list without a check, so `p` must be one of the seven values. The name is saved
    // even when a number was read.
    static Json Write(AnimatorProperty p) { return kNames[static_cast<int>(p)]; }
};

// A key as [time, value].
template <>
struct FieldCodec<AnimatorKey> {
    static bool Read(const Json& j, AnimatorKey& out, TemplateContext&, std::string& error) {
        float v[2] = {0, 0};
        // Replaces the message of ReadFloats with one that shows the expected form.
        if (!ReadFloats(j, v, 2, 2, error)) return (error = "a key is [time, value]", false);
        out = {v[0], v[1]};
        return true;
    }
    static Json Write(const AnimatorKey& k) { return Json::array({k.time, k.value}); }
};

// A track of keys for one property. Its members are all optional, but the keys it has must be in
// time order. This codec uses those for AnimatorProperty and AnimatorKey, and C++ wants a
// specialization declared before its first use, so they have to stay above it.
template <>
struct FieldCodec<AnimatorTrack> {
    static bool Read(const Json& j, AnimatorTrack& out, TemplateContext& ctx, std::string& error) {
        if (!IsObjectWithKeys(j, {"path", "property", "relative", "ease", "keys"}, error)) return false;
        if (!ReadMember(j, "path", out.path, ctx, error) || !ReadMember(j, "property", out.property, ctx, error) ||
            !ReadMember(j, "relative", out.relative, ctx, error) || !ReadMember(j, "ease", out.ease, ctx, error) ||
            !ReadMember(j, "keys", out.keys, ctx, error)) {
            return false;
        }
        // The number read is stored as an Ease unchecked by this codec, so it is passed through
        // EaseFromNumber before the track keeps it. Write saves it as a number again.
        out.ease = EaseFromNumber(static_cast<int>(out.ease));
        // Equal neighbouring times pass: 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 is refused
        // at i = 2. With no key or a single one there is nothing to compare.
        for (size_t i = 1; i < out.keys.size(); ++i) {
            if (out.keys[i].time < out.keys[i - 1].time) return (error = "keys: times must not go back", false);
        }
        return true;
    }
    static Json Write(const AnimatorTrack& t) {
        return Json{{"path", t.path},
                    {"property", FieldCodec<AnimatorProperty>::Write(t.property)},
                    {"relative", t.relative},
                    {"ease", static_cast<int>(t.ease)},
                    {"keys", FieldCodec<std::vector<AnimatorKey>>::Write(t.keys)}};
    }
};

// The tracks of a clip go through the vector codec, which relies on the AnimatorTrack codec above.
template <>
struct FieldCodec<AnimatorClip> {
    static bool Read(const Json& j, AnimatorClip& out, TemplateContext& ctx, std::string& error) {
        return IsObjectWithKeys(j, {"duration", "loop", "tracks"}, error) &&
               ReadMember(j, "duration", out.duration, ctx, error) && ReadMember(j, "loop", out.loop, ctx, error) &&
               ReadMember(j, "tracks", out.tracks, ctx, error);
    }
    static Json Write(const AnimatorClip& c) {
        return Json{{"duration", c.duration},
                    {"loop", c.loop},
                    {"tracks", FieldCodec<std::vector<AnimatorTrack>>::Write(c.tracks)}};
    }
};

// Both members may be left out; neither the trigger nor the target state is looked up here.
template <>
struct FieldCodec<AnimatorTransition> {
    static bool Read(const Json& j, AnimatorTransition& out, TemplateContext& ctx, std::string& error) {
        return IsObjectWithKeys(j, {"trigger", "to"}, error) && ReadMember(j, "trigger", out.trigger, ctx, error) &&
               ReadMember(j, "to", out.to, ctx, error);
    }
    static Json Write(const AnimatorTransition& t) { return Json{{"trigger", t.trigger}, {"to", t.to}}; }
};

template <>
struct FieldCodec<AnimatorState> {
    static bool Read(const Json& j, AnimatorState& out, TemplateContext& ctx, std::string& error) {
        if (!IsObjectWithKeys(j, {"name", "clip", "speed", "next", "transitions"}, error)) return false;
        // The name is the one member a state must have. It is asked for explicitly because
        // ReadMember accepts a missing key.
        if (!j.contains("name")) return (error = "a state needs a \"name\"", false);
        return ReadMember(j, "name", out.name, ctx, error) && ReadMember(j, "clip", out.clip, ctx, error) &&
               ReadMember(j, "speed", out.speed, ctx, error) && ReadMember(j, "next", out.next, ctx, error) &&
               ReadMember(j, "transitions", out.transitions, ctx, error);
    }
    // Writes every member, defaults included, under the same keys that Read accepts. A member
    // added to AnimatorState needs its key in Read's list too, or saved states would be refused as
    // having an unknown field.
    static Json Write(const AnimatorState& s) {
        return Json{{"name", s.name},
                    {"clip", FieldCodec<AnimatorClip>::Write(s.clip)},
                    {"speed", s.speed},
                    {"next", s.next},
                    {"transitions", FieldCodec<std::vector<AnimatorTransition>>::Write(s.transitions)}};
    }
};

// The strings are the keys templates use, so renaming a member in C++ is harmless while its string
// stays. Field takes a pointer to a public member; values kept behind a getter and a setter go
// through Property. The codecs used here must be declared above this function.
void RegisterUiComponents() {
    RegisterComponent<RectTransform>(
        "RectTransform",
        {Field("anchorMin", &RectTransform::anchorMin), Field("anchorMax", &RectTransform::anchorMax),
         Field("pivot", &RectTransform::pivot), Field("sizeDelta", &RectTransform::sizeDelta),
         Property<RectTransform, Vec2>(
             "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
             [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); })});
    RegisterComponent<Canvas>(
        "Canvas", {Field("renderMode", &Canvas::renderMode), Field("sortingLayerName", &Canvas::sortingLayerName),
                   Field("sortingOrder", &Canvas::sortingOrder), Field("overrideSorting", &Canvas::overrideSorting),
                   Field("referenceResolution", &Canvas::referenceResolution),
                   Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight),
                   Field("planeDistance", &Canvas::planeDistance), Field("worldCamera", &Canvas::worldCamera)});
    RegisterComponent<CanvasGroup>(
        "CanvasGroup", {Field("alpha", &CanvasGroup::alpha), Field("interactable", &CanvasGroup::interactable),
                        Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                        Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)});
    // The key for Image::type is "imageType", not the member's name.
    RegisterComponent<Image>(
        "Image", {ColorField(), Field("raycastTarget", &Image::raycastTarget), Field("sprite", &Image::sprite),
                  Field("imageType", &Image::type), Field("fillMethod", &Image::fillMethod),
                  Field("fillOrigin", &Image::fillOrigin), Field("fillAmount", &Image::fillAmount),
                  Field("fillClockwise", &Image::fillClockwise), Field("preserveAspect", &Image::preserveAspect)});
    RegisterComponent<Text>(
        "Text", {ColorField(), Field("raycastTarget", &Text::raycastTarget), Field("text", &Text::text),
                 Field("fontSize", &Text::fontSize), Field("alignment", &Text::alignment), Field("bold", &Text::bold),
                 Field("bestFit", &Text::bestFit), Field("minFontSize", &Text::minFontSize)});
    RegisterComponent<Button>(
        "Button", {Field("interactable", &Button::interactable), Field("transition", &Button::transition),
                   Field("targetGraphic", &Button::targetGraphic), Field("normalColor", &Button::normalColor),
                   Field("pressedColor", &Button::pressedColor), Field("disabledColor", &Button::disabledColor),
                   Field("pressedScale", &Button::pressedScale)});
    // Only the settings are listed. Glide speed and drag state belong to a running scroll and are
    // private to ScrollRect.
    RegisterComponent<ScrollRect>(
        "ScrollRect", {Field("content", &ScrollRect::content), Field("viewport", &ScrollRect::viewport),
                       Field("inertia", &ScrollRect::inertia), Field("decelerationRate", &ScrollRect::decelerationRate),
                       Field("scrollSensitivity", &ScrollRect::scrollSensitivity)});
    RegisterComponent<RectMask2D>("RectMask2D");
    RegisterComponent<GridLayoutGroup>(
        "GridLayoutGroup",
        {Field("padding", &GridLayoutGroup::padding), Field("cellSize", &GridLayoutGroup::cellSize),
         Field("spacing", &GridLayoutGroup::spacing), Field("startCorner", &GridLayoutGroup::startCorner),
         Field("startAxis", &GridLayoutGroup::startAxis), Field("childAlignment", &GridLayoutGroup::childAlignment),
         Field("constraint", &GridLayoutGroup::constraint),
         Field("constraintCount", &GridLayoutGroup::constraintCount)});
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter",
                                         {Field("horizontalFit", &ContentSizeFitter::horizontalFit),
                                          Field("verticalFit", &ContentSizeFitter::verticalFit)});
    // "states" and "anyStateTransitions" bring in the animator codecs above, so a whole state
    // machine can be written inside one component.
    RegisterComponent<Animator>(
        "Animator", {Field("defaultState", &Animator::defaultState), Field("states", &Animator::states),
                     Field("anyStateTransitions", &Animator::anyStateTransitions),
                     Field("unscaledTime", &Animator::unscaledTime), Field("speed", &Animator::speed)});
    RegisterComponent<SafeArea>("SafeArea", {Field("Panel", &SafeArea::Panel)});
}

}  // namespace Engine
