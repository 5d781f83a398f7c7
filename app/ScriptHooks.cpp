/*
 * Keeps the one shared set of hooks, made on first use.
 */
#include "app/ScriptHooks.h"

namespace App {

ScriptHooks& ScriptHooks::instance() {
    static ScriptHooks hooks;
    return hooks;
}

}  // namespace App
