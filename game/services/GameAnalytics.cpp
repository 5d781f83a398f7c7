#include "game/services/GameAnalytics.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"

namespace Halvex::Analytics {

namespace {

void SendItemEvent(std::string_view event, std::string_view itemName, int value) {
    if (!Engine::Trace::IsOn()) return;
    nlohmann::ordered_json params;
    params[std::string(GameAnalytics::ParamItemName)] = std::string(itemName);
    params[std::string(GameAnalytics::ParamItemValue)] = std::to_string(value);  // plain decimal
    Engine::Trace::Record(Engine::Trace::kAnalytics, {{"event", std::string(event)}, {"params", std::move(params)}});
}

}  // namespace

void GameAnalytics::SendEarnVirtualCurrencyToAttribution(std::string_view itemName, int value) {
    SendItemEvent(EventCurrencyEarn, itemName, value);
}

void GameAnalytics::SendSpendVirtualCurrencyToAttribution(std::string_view itemName, int value) {
    SendItemEvent(EventCurrencySpend, itemName, value);
}

}  // namespace Halvex::Analytics
