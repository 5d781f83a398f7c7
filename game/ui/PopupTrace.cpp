/*
 * Writes popup openings and closings to the trace.
 */
#include "game/ui/PopupTrace.h"


#include "engine/platform/Trace.h"

namespace Halvex::Plink {

void PopupTrace::Record(std::string_view name, bool open) {
    // Skips building the entry while tracing is off.
    if (!Engine::Trace::IsOn()) return;
    Engine::Trace::Record(Engine::Trace::kPopup, {{"name", name}, {"state", open ? "open" : "closed"}});
}

}  // namespace Halvex::Plink
