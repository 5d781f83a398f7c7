/*
 * Registers the component types that level templates can name, with the fields each one reads from
 * and writes to JSON. RegisterLevelComponents is the way in: its first call runs the animation,
 * engine, action, level and prop registrations, and later calls change nothing. Plain members are
 * wrapped by Field, while sprite members go through SpriteMember, which handles library names
 * itself and hands vector pictures to SpriteField. The reading and writing halves of SpriteField
 * mirror each other, so a key, number order or default changed in one must be changed in the
 * other.
 */
#include "game/level/LevelComponents.h"

#include <memory>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/level/ActionCallbackListCodec.h"
#include "game/level/ActionComponents.h"
#include "game/level/BarrierController.h"
#include "game/level/BezierSpline.h"
#include "game/level/ChaseController.h"
#include "game/level/CoinController.h"
#include "game/level/FailTrigger.h"
#include "game/level/FixedMotionController.h"
#include "game/level/ItemAppear.h"
#include "game/level/ItemCat.h"
#include "game/level/ItemHouse.h"
#include "game/level/ItemKitten.h"
#include "game/level/LevelCommonController.h"
#include "game/level/LevelController.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"
#include "game/level/TimedGateController.h"
#include "game/level/TutorialController.h"
#include "game/level/WallController.h"

namespace Halvex::Plink {

namespace {

using namespace Engine;

// A sprite field: a vector picture written out as {"shapes": [...]} (see
// RegisterLevelComponents), or the name of a sprite in the world's
// SpriteLibrary. Not a FieldCodec specialization: the interface's templates
// name library sprites through one of their own, and a type has one codec.
struct SpriteField {
    // Tries the keys in a fixed order (rect, circle, ellipse, polygon, stroke) and builds from the
    // first one present, so an object holding both rect and circle becomes a rect. Failures put
    // the reason in `error` and return false in one comma expression. `out` is assigned only after
    // the chosen branch has read its numbers.
    static bool ReadShape(const Engine::Json& j, Shape& out, TemplateContext& ctx, std::string& error) {
        if (!j.is_object()) return (error = "a shape is an object", false);
        Color color = Color::White();
        // A shape without a colour is white; a colour that is present but unreadable fails the
        // whole shape.
        if (auto it = j.find("color"); it != j.end() && !FieldCodec<Color>::Read(*it, color, ctx, error)) return false;
        // Flat [x0, y0, x1, y1, ...], as skeleton attachments write them.
        auto points = [&](const Json& list, std::vector<Vec2>& into) {
            // Testing for an even length first is what lets the loop read list[i + 1] on its last
            // pass. [0, 0, 2, 1] gives the points (0, 0) and (2, 1); an empty list passes and
            // gives no points.
            if (!list.is_array() || list.size() % 2 != 0) return (error = "expected [x0, y0, x1, y1, ...]", false);
            for (size_t i = 0; i < list.size(); i += 2) {
                if (!list[i].is_number() || !list[i + 1].is_number()) return (error = "expected numbers", false);
                into.push_back({list[i].get<float>(), list[i + 1].get<float>()});
            }
            return true;
        };
        if (auto it = j.find("rect"); it != j.end()) {
            float v[4] = {0, 0, 0, 0};
            if (!ReadFloats(*it, v, 4, 4, error)) return false;
            // WriteShape leaves out a zero radius and counts on this default to bring it back.
            const float corner = j.value("radius", 0.0f);
            out = Shape::RoundedRect({v[0], v[1], v[2], v[3]}, corner, color);
        } else if (auto it = j.find("circle"); it != j.end()) {
            float v[3] = {0, 0, 0};
            if (!ReadFloats(*it, v, 3, 3, error)) return false;
            // The numbers are centre and radius: [1, 2, 0.5] is a circle round (1, 2) with radius
            // 0.5.
            out = Shape::Circle({v[0], v[1]}, v[2], color);
        } else if (auto it = j.find("ellipse"); it != j.end()) {
            float v[4] = {0, 0, 0, 0};
            if (!ReadFloats(*it, v, 4, 4, error)) return false;
            // Centre and two radii, not a corner and a size as in rect: unrotated, [0, 0, 2, 1]
            // spans -2 to 2 across and -1 to 1 in height.
            out = Shape::Ellipse({v[0], v[1]}, {v[2], v[3]}, color, j.value("rotation", 0.0f));
        } else if (auto it = j.find("polygon"); it != j.end()) {
            std::vector<Vec2> outline;
            if (!points(*it, outline)) return false;
            out = Shape::Polygon(std::move(outline), color);
        } else if (auto it = j.find("stroke"); it != j.end()) {
            std::vector<Vec2> path;
            if (!points(*it, path)) return false;
            // The default width serves hand-written data; WriteShape writes the width even when it
            // equals 0.1.
            out = Shape::Stroke(std::move(path), j.value("width", 0.1f), color);
        } else {
            return (error = "a shape needs rect, circle, ellipse, polygon or stroke", false);
        }
        return true;
    }

    // Collects all the shapes before assigning `out`, so one bad shape leaves the field's sprite
    // as it was. Null is accepted as well as an object and clears the field; Write gives null when
    // it has no vector picture to describe.
    static bool Read(const Json& j, std::shared_ptr<const Sprite>& out, TemplateContext& ctx, std::string& error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // The order of the tests matters: `j` is const, so indexing cannot add a missing key, and
        // contains has to come before the lookup.
        if (!j.is_object() || !j.contains("shapes") || !j["shapes"].is_array()) {
            return (error = "expected {\"shapes\": [...]}", false);
        }
        std::vector<Shape> shapes;
        for (size_t i = 0; i < j["shapes"].size(); ++i) {
            Shape shape;
            if (!ReadShape(j["shapes"][i], shape, ctx, error)) {
                // Adds the position, counted from 0, to the inner message: bad numbers in the
                // third shape's outline give "shapes[2]: expected numbers".
                error = "shapes[" + std::to_string(i) + "]: " + error;
                return false;
            }
            shapes.push_back(std::move(shape));
        }
        out = Sprite::FromShapes(std::move(shapes), j.value("name", std::string{}));
        return true;
    }

    // The reverse of the point reading in ReadShape: (0, 0) and (2, 1) become [0, 0, 2, 1]. Two
    // numbers per point keep the length even, which the reader demands.
    static Json Flat(const std::vector<Vec2>& points) {
        Json flat = Json::array();
        for (Vec2 p : points) {
            flat.push_back(p.x);
            flat.push_back(p.y);
        }
        return flat;
    }

    // Chooses the key by the shape's kind; a new kind needs a case here and a branch in ReadShape.
    // Radius and rotation are left out at zero, the value the reader assumes, while colour and
    // stroke width are written whatever their value.
    static Json WriteShape(const Shape& s) {
        Json j;
        switch (s.kind) {
            case Shape::Kind::RoundedRect:
                j["rect"] = Json::array({s.rect.x, s.rect.y, s.rect.width, s.rect.height});
                if (s.cornerRadius != 0.0f) j["radius"] = s.cornerRadius;
                break;
            case Shape::Kind::Ellipse:
                // Circles have no kind of their own here and are recognised by exactly equal radii
                // without rotation. Radii (2, 2) at rotation 0 become a circle of radius 2, but
                // (2, 2) at rotation 30 stays an ellipse, so the angle is kept.
                if (s.radii.x == s.radii.y && s.rotation == 0.0f) {
                    j["circle"] = Json::array({s.center.x, s.center.y, s.radii.x});
                } else {
                    j["ellipse"] = Json::array({s.center.x, s.center.y, s.radii.x, s.radii.y});
                    if (s.rotation != 0.0f) j["rotation"] = s.rotation;
                }
                break;
            case Shape::Kind::Polygon:
                j["polygon"] = Flat(s.points);
                break;
            case Shape::Kind::Stroke:
                j["stroke"] = Flat(s.points);
                j["width"] = s.width;
                break;
        }
        j["color"] = FieldCodec<Color>::Write(s.color);
        return j;
    }

    static Json Write(const std::shared_ptr<const Sprite>& sprite) {
        // The null written here reads back as an empty field, so a texture outside the library
        // does not survive a round trip.
        if (!sprite || !sprite->isVector()) return nullptr;  // textures are not template data
        Json shapes = Json::array();
        for (const Shape& s : sprite->shapes()) shapes.push_back(WriteShape(s));
        Json j{{"shapes", std::move(shapes)}};
        if (!sprite->name().empty()) j["name"] = sprite->name();
        return j;
    }
};


// A sprite field of component C: a library sprite's name, or a vector picture.
template <class C>
FieldInfo SpriteMember(std::string name, std::shared_ptr<const Sprite> C::*member) {
    // Fills the FieldInfo by hand, since the choice between a name and a picture needs its own
    // read and write. Both functions capture by value because the FieldInfo outlives this call.
    FieldInfo info;
    info.name = name;
    info.read = [member](Component& c, const Json& j, TemplateContext& ctx, std::string& error) {
        // The cast is valid only when the field is registered for C itself, so the template
        // argument must match the component type being registered.
        std::shared_ptr<const Sprite>& sprite = static_cast<C&>(c).*member;
        if (j.is_string()) {
            // The field is overwritten before the result is checked, so an unknown name reports an
            // error and also leaves the sprite null. An empty name that finds nothing is accepted
            // and leaves the field empty.
            sprite = SpriteLibrary::Get().Find(j.get<std::string>());
            if (!sprite && !j.get<std::string>().empty()) {
                return (error = "no sprite named \"" + j.get<std::string>() + "\"", false);
            }
            return true;
        }
        // Anything that is not a name goes to the picture reader, which takes null or an object
        // and rejects the rest.
        return SpriteField::Read(j, sprite, ctx, error);
    };
    info.write = [member, name](const Component& c, Json& out) {
        const std::shared_ptr<const Sprite>& sprite = static_cast<const C&>(c).*member;
        // A library name takes precedence over the shapes, so a library sprite is written as a
        // reference and reading it looks it up again instead of building a separate picture.
        const std::string libraryName = sprite ? SpriteLibrary::Get().NameOf(sprite.get()) : std::string{};
        // Wrapping the name in Json gives both branches of the conditional the same type.
        out[name] = libraryName.empty() ? SpriteField::Write(sprite) : Json(libraryName);
    };
    return info;
}

FieldInfo SpriteRendererSprite() { return SpriteMember<SpriteRenderer>("sprite", &SpriteRenderer::sprite); }

using Engine::RegisterComponent;

// Holds the fields that the three collider types share; each registration adds the one that
// describes its own shape.
template <class C>
std::vector<Engine::FieldInfo> ColliderFields() {
    return {Field("isTrigger", &C::isTrigger), Field("offset", &C::offset)};
}

// Both lists are taken by value, so their elements can be moved into place. The shared fields stay
// in front: a box collider ends up with isTrigger, offset, size.
std::vector<Engine::FieldInfo> With(std::vector<Engine::FieldInfo> fields, std::vector<Engine::FieldInfo> more) {
    fields.insert(fields.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return fields;
}

// The quoted names are the keys used in template data. A C++ member can be renamed while its
// string stays the same, but changing a string cuts off templates that still use the old one.
void RegisterEngineTypes() {
    using namespace Engine;
    RegisterComponent<BoxCollider2D>("BoxCollider2D",
                                     With(ColliderFields<BoxCollider2D>(), {Field("size", &BoxCollider2D::size)}));
    RegisterComponent<CircleCollider2D>(
        "CircleCollider2D", With(ColliderFields<CircleCollider2D>(), {Field("radius", &CircleCollider2D::radius)}));
    RegisterComponent<PolygonCollider2D>(
        "PolygonCollider2D",
        With(ColliderFields<PolygonCollider2D>(), {Field("points", &PolygonCollider2D::points)}));
    RegisterComponent<SpriteRenderer>(
        "SpriteRenderer",
        {SpriteRendererSprite(), Field("color", &SpriteRenderer::color),
         Field("flipX", &SpriteRenderer::flipX), Field("flipY", &SpriteRenderer::flipY),
         Field("drawMode", &SpriteRenderer::drawMode), Field("size", &SpriteRenderer::size),
         Field("sortingLayerName", &SpriteRenderer::sortingLayerName),
         Field("sortingOrder", &SpriteRenderer::sortingOrder)});
    RegisterComponent<LineRenderer>(
        "LineRenderer",
        {Field("startWidth", &LineRenderer::startWidth), Field("endWidth", &LineRenderer::endWidth),
         Field("widthMultiplier", &LineRenderer::widthMultiplier), Field("startColor", &LineRenderer::startColor),
         Field("endColor", &LineRenderer::endColor), Field("numCapVertices", &LineRenderer::numCapVertices),
         Field("numCornerVertices", &LineRenderer::numCornerVertices),
         Field("useWorldSpace", &LineRenderer::useWorldSpace),
         Field("sortingLayerName", &LineRenderer::sortingLayerName),
         Field("sortingOrder", &LineRenderer::sortingOrder)});
    // For a kitten's group the sorting order given here lasts only until ItemKitten::InitSkin
    // replaces it with its waiting order.
    RegisterComponent<SortingGroup>("SortingGroup", {Field("sortingLayerName", &SortingGroup::sortingLayerName),
                                                     Field("sortingOrder", &SortingGroup::sortingOrder)});
}

// The hazards and props that level designers place round the cats.
void RegisterPropComponents() {
    RegisterComponent<WallController>(
        "WallController", {Field("wallTop", &WallController::wallTop), Field("wallBottom", &WallController::wallBottom),
                           Field("wallLeft", &WallController::wallLeft), Field("wallRight", &WallController::wallRight),
                           Field("epsilon", &WallController::epsilon)});
    // Each button picture has its own SpriteMember, so one may name a library sprite while the
    // other spells out its shapes.
    RegisterComponent<BarrierController>(
        "BarrierController",
        {Field("barrierObstacleGO", &BarrierController::barrierObstacleGO),
         Field("spriteRenderBarrierButton", &BarrierController::spriteRenderBarrierButton),
         SpriteMember<BarrierController>("spriteButtonOn", &BarrierController::spriteButtonOn),
         SpriteMember<BarrierController>("spriteButtonOff", &BarrierController::spriteButtonOff)});
    RegisterComponent<ChaseController>(
        "ChaseController",
        {Field("timeMoveStep", &ChaseController::timeMoveStep), Field("speed", &ChaseController::speed),
         Field("skeleton", &ChaseController::skeleton), Field("animIdle", &ChaseController::animIdle),
         Field("animWalk", &ChaseController::animWalk), Field("animWin", &ChaseController::animWin),
         Field("animLose", &ChaseController::animLose)});
    RegisterComponent<CoinController>("CoinController",
                                      {Field("skeletonAnimationCoin", &CoinController::skeletonAnimationCoin)});
    RegisterComponent<TimedGateController>(
        "TimedGateController",
        {Field("gateGO", &TimedGateController::gateGO), Field("closedSeconds", &TimedGateController::closedSeconds),
         Field("openSeconds", &TimedGateController::openSeconds), Field("startsOpen", &TimedGateController::startsOpen)});
    RegisterComponent<FixedMotionController>(
        "FixedMotionController",
        {Field("skeleton", &FixedMotionController::skeleton), Field("animIdle", &FixedMotionController::animIdle),
         Field("animWalk", &FixedMotionController::animWalk), Field("animWin", &FixedMotionController::animWin),
         Field("animLose", &FixedMotionController::animLose), Field("spline", &FixedMotionController::spline),
         Field("bearTrans", &FixedMotionController::bearTrans),
         Field("kittenTargetTrans", &FixedMotionController::kittenTargetTrans),
         Field("moveDuration", &FixedMotionController::moveDuration),
         Field("listHiddenPoints", &FixedMotionController::listHiddenPoints)});
    RegisterComponent<TutorialController>("TutorialController",
                                          {Field("GoTutorialLevel1", &TutorialController::GoTutorialLevel1)});
    RegisterComponent<LevelCommonController>("LevelCommonController",
                                             {Field("failFxSkeleton", &LevelCommonController::failFxSkeleton)});
}

}  // namespace

namespace {

// Lists only what a template may set. A new component, or a new editor field on an existing one,
// has to be added here or in one of the functions called from here before templates can use it.
void RegisterAllLevelComponents() {
    Engine::RegisterAnimComponents();
    RegisterEngineTypes();
    RegisterActionComponents();
    RegisterComponent<Line>("Line", {Field("lr", &Line::lr)});
    RegisterComponent<PoolLine>("PoolLine", {Field("templateObject", &PoolLine::templateObject),
                                             Field("size", &PoolLine::size),
                                             Field("localScale", &PoolLine::localScale)});
    RegisterComponent<BezierSpline>("BezierSpline", {Field("points", &BezierSpline::points)});
    RegisterComponent<LevelController>(
        "LevelController",
        {Field("cameraZoomRatio", &LevelController::cameraZoomRatio), Field("itemCats", &LevelController::itemCats),
         Field("itemKittens", &LevelController::itemKittens), Field("itemHouses", &LevelController::itemHouses),
         Field("hasElectricObject", &LevelController::hasElectricObject),
         Field("killAllOnEndLevel", &LevelController::killAllOnEndLevel),
         Field("listCoinsInLevel", &LevelController::listCoinsInLevel),
         Field("EventInit", &LevelController::EventInit)});
    // The colour is the cat's one template field; her points, targets and progress are run-time
    // state and stay out of the data.
    RegisterComponent<ItemCat>("ItemCat", {Field("catType", &ItemCat::catType)});
    // InitSkin looks for the skeleton and the sorting group on the kitten's own object, so a
    // template has to place them there. Without a skeleton the animation calls do nothing.
    RegisterComponent<ItemKitten>("ItemKitten", {Field("catType", &ItemKitten::catType)});
    // spriteHouse may be left out: ItemHouse::Init then looks for a renderer on the house's object
    // or among its children.
    RegisterComponent<ItemHouse>("ItemHouse",
                                 {Field("houseType", &ItemHouse::houseType), Field("spriteHouse", &ItemHouse::spriteHouse)});
    RegisterComponent<ItemAppear>("ItemAppear", {Field("animationGO", &ItemAppear::animationGO),
                                                 Field("animTimeScale", &ItemAppear::animTimeScale)});
    RegisterComponent<FailTrigger>("FailTrigger", {Field("enableGoFxFail", &FailTrigger::enableGoFxFail)});
    RegisterPropComponents();
}

}  // namespace

void RegisterLevelComponents() {
    // Every level attempt's rig asks; the types and their fields never change in a run.
    static const bool registered = (RegisterAllLevelComponents(), true);
    (void)registered;
}

}  // namespace Halvex::Plink
