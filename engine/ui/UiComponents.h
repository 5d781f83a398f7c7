#pragma once

namespace Engine {

// Registers the UI component types with their editor fields, so templates
// can name them: RectTransform, Canvas, CanvasGroup, Image, Text, Button,
// ScrollRect, RectMask2D, GridLayoutGroup, ContentSizeFitter, Animator,
// SafeArea. Call once at start-up (again is harmless).
//
// On UI objects give "anchoredPosition" on the RectTransform rather than the
// object's "position": the RectTransform places the object from it when it
// wakes. Sprites are names registered in the world's SpriteLibrary.
void RegisterUiComponents();

}  // namespace Engine
