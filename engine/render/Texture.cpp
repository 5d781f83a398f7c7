/*
 * Numbers textures from one atomic counter, so concurrent constructions never share a serial.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> gNextSerial{1};
}

Texture::Texture(Bitmap image) : bitmap_(std::move(image)), serial_(gNextSerial.fetch_add(1)) {}

}  // namespace Engine
