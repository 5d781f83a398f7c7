#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Halvex::Plink {

// The colour of cat a house belongs to (same values as CatType).
enum class HouseType : std::int32_t { Orange = 0, Green = 1, Purple = 2 };

}  // namespace Halvex::Plink

template <>
struct Engine::EnumNames<Halvex::Plink::HouseType> {
    static constexpr EnumName<Halvex::Plink::HouseType> values[] = {
        {Halvex::Plink::HouseType::Orange, "Orange"},
        {Halvex::Plink::HouseType::Green, "Green"},
        {Halvex::Plink::HouseType::Purple, "Purple"},
    };
};
