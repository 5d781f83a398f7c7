#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Halvex::Plink {

// A cat's colour; kittens share it and it indexes ColorData.
enum class CatType : std::int32_t { Orange = 0, Green = 1, Purple = 2 };

}  // namespace Halvex::Plink

template <>
struct Engine::EnumNames<Halvex::Plink::CatType> {
    static constexpr EnumName<Halvex::Plink::CatType> values[] = {
        {Halvex::Plink::CatType::Orange, "Orange"},
        {Halvex::Plink::CatType::Green, "Green"},
        {Halvex::Plink::CatType::Purple, "Purple"},
    };
};
