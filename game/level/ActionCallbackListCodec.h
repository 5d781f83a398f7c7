#pragma once

// How templates write an ActionCallbackList: an array of node names, as a
// list of component references. Include only in the .cpp files that register
// components (it pulls in the full JSON library through FieldCodec.h).

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "game/level/ActionCallbackList.h"
#include "game/level/ActionController.h"

namespace Engine {

template <>
struct FieldCodec<Halvex::Plink::ActionCallbackList> {
    using Targets = std::vector<Weak<Halvex::Plink::ActionController>>;

    static bool Read(const Json& j, Halvex::Plink::ActionCallbackList& out, TemplateContext& ctx,
                     std::string& error) {
        if (j.is_null()) {  // an unwired list
            out.targets.clear();
            return true;
        }
        return FieldCodec<Targets>::Read(j, out.targets, ctx, error);
    }
    static Json Write(const Halvex::Plink::ActionCallbackList& list) {
        return FieldCodec<Targets>::Write(list.targets);
    }
};

}  // namespace Engine
