/*
 * Converts hint data between JSON text and the nested level, item and position lists, and looks a
 * level up by name. Parse works from the root inwards and drops only the smallest broken part,
 * adding a message for it, so one bad point does not cost the whole trail. It gives nullopt only
 * when the text does not parse or its root is not an object. ToJson writes just the keys Parse
 * reads, so any other keys in a file are lost on a round trip.
 */
#include "game/level/HintData.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace Halvex::Plink {

using Json = nlohmann::json;

namespace {

// Messages accumulate, joined by "; ", so one parse can report several faults. A null error
// discards them.
void Note(std::string* error, const std::string& what) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += what;
}

bool ReadPosition(const Json& j, HintPosition& out) {
    // The contains checks must come first: operator[] on a const Json is undefined for a missing
    // key.
    if (!j.is_object() || !j.contains("pos") || !j["pos"].is_object()) return false;
    const Json& p = j["pos"];
    if (!p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number()) return false;
    out.pos = {p["x"].get<float>(), p["y"].get<float>()};
    return true;
}

bool ReadItem(const Json& j, HintItem& out, const std::string& where, std::string* error) {
    if (!j.is_object() || !j.contains("itemIndex") || !j["itemIndex"].is_number_integer() || !j.contains("ListPos") ||
        !j["ListPos"].is_array()) {
        return false;
    }
    out.itemIndex = j["itemIndex"].get<int>();
    for (size_t k = 0; k < j["ListPos"].size(); ++k) {
        HintPosition position;
        if (ReadPosition(j["ListPos"][k], position)) {
            out.ListPos.push_back(position);
        } else {
            // A bad point is skipped and the item still succeeds: with points 0 and 2 good and 1
            // bad, the trail has two points and joins them directly.
            Note(error, where + ".ListPos[" + std::to_string(k) + "] is not {\"pos\": {\"x\", \"y\"}}");
        }
    }
    return true;
}

}  // namespace

// With duplicate names the first entry wins. The pointer refers into ListHints, so adding or
// removing entries can invalidate it.
const HintLevel* HintData::Find(std::string_view levelName) const {
    for (const HintLevel& level : ListHints) {
        if (level.levelName == levelName) return &level;
    }
    return nullptr;
}

std::optional<HintData> HintData::Parse(std::string_view text, std::string* error) {
    std::string problem;
    const Json root = Engine::BoundedJson::Parse<Json>(text, problem).value_or(Json());
    if (!problem.empty()) {
        Note(error, "hint data " + problem);
        return std::nullopt;
    }
    if (!root.is_object()) {
        Note(error, "hint data is not a JSON object");
        return std::nullopt;
    }
    HintData data;
    // A missing list counts as valid, empty data, with no message.
    if (!root.contains("ListHints")) return data;
    if (!root["ListHints"].is_array()) {
        Note(error, "ListHints is not an array");
        return data;
    }
    const Json& hints = root["ListHints"];
    for (size_t i = 0; i < hints.size(); ++i) {
        const Json& h = hints[i];
        const std::string where = "ListHints[" + std::to_string(i) + "]";
        if (!h.is_object() || !h.contains("levelName") || !h["levelName"].is_string()) {
            Note(error, where + " has no levelName");
            continue;
        }
        HintLevel level;
        level.levelName = h["levelName"].get<std::string>();
        // A level without a ListItems array is still kept, with no items and no message.
        if (h.contains("ListItems") && h["ListItems"].is_array()) {
            for (size_t k = 0; k < h["ListItems"].size(); ++k) {
                HintItem item;
                const std::string itemWhere = where + ".ListItems[" + std::to_string(k) + "]";
                if (ReadItem(h["ListItems"][k], item, itemWhere, error)) {
                    level.ListItems.push_back(std::move(item));
                } else {
                    Note(error, itemWhere + " needs itemIndex and ListPos");
                }
            }
        }
        data.ListHints.push_back(std::move(level));
    }
    return data;
}

std::string HintData::ToJson() const {
    Json hints = Json::array();
    for (const HintLevel& level : ListHints) {
        Json items = Json::array();
        for (const HintItem& item : level.ListItems) {
            Json positions = Json::array();
            // The doubled braces matter: nlohmann turns a list of string-keyed pairs into an
            // object, here {"pos":{"x":1.0,"y":2.0}} for the point (1, 2).
            for (const HintPosition& p : item.ListPos) positions.push_back({{"pos", {{"x", p.pos.x}, {"y", p.pos.y}}}});
            items.push_back({{"itemIndex", item.itemIndex}, {"ListPos", std::move(positions)}});
        }
        hints.push_back({{"levelName", level.levelName}, {"ListItems", std::move(items)}});
    }
    return Json{{"ListHints", std::move(hints)}}.dump();
}

}  // namespace Halvex::Plink
