/*
 * Walks the text once, tracking only the bracket depth and whether it is inside a string, so it
 * can judge malformed text as well and builds no value.
 */
#include "engine/core/BoundedJson.h"

namespace Engine {

std::string BoundedJson::Check(std::string_view text, size_t maxBytes) {
    if (text.size() > maxBytes) {
        return "is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    }
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped byte, so in "a\"[" the quote does not end the string and
                // the bracket stays text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts before comparing: 64 nested brackets pass and the 65th is refused.
            if (++depth > kMaxDepth) {
                return "is nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(i);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace Engine
