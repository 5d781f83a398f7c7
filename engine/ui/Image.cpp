#include "engine/ui/Image.h"

namespace Engine {

void Image::SetColor(Color color) { color_ = color; }

std::unique_ptr<Component> Image::Clone() const { return CloneAs<Image>(); }

}  // namespace Engine
