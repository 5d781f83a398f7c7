#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"

namespace Engine {

// One corner of a triangle: position (backend pixels once drawn), colour
// with straight alpha, and texture coordinates in [0, 1].
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Indexed triangles, built by the tessellator and handed to a backend.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle; int because SDL_RenderGeometry takes int

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }

    int AddVertex(Vec2 position, Color color, Vec2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int i0, int i1, int i2) {
        indices.push_back(i0);
        indices.push_back(i1);
        indices.push_back(i2);
    }
    // Appends `other` mapped by `map`, its colours multiplied by `tint`.
    void Append(const Mesh& other, const Affine2& map, Color tint) {
        int base = static_cast<int>(vertices.size());
        vertices.reserve(vertices.size() + other.vertices.size());
        for (const Vertex& v : other.vertices) {
            vertices.push_back({map.Apply(v.position),
                                {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a},
                                v.uv});
        }
        indices.reserve(indices.size() + other.indices.size());
        for (int i : other.indices) indices.push_back(base + i);
    }
};

}  // namespace Engine
