// Triangle meshes and the primitives the game builds its look from.
//
// Primitives share vertices between neighbouring faces (smooth normals on curved parts, hard edges on the
// box and the cylinder's rims); the built-in lit shader shades every face flat from its own plane, so
// the facets show. They are low-poly on purpose: a crowd of thousands stays cheap. Sizes follow the usual
// primitives: Box 1×1×1, Sphere diameter 1, Capsule and Cylinder 2 tall along y with radius 0.5, Quad 1×1 in
// the xy plane facing -z (towards a camera that looks along +z) — all centred on the origin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace ck {

namespace render_detail {
struct MeshGpu;
class Device;
}  // namespace render_detail

enum class PrimitiveType { Box, Capsule, Sphere, Cylinder, Quad };

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// A range of the index list drawn with one material (a renderer's material i draws sub-mesh i, the last
// one for any further materials).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    // Triangles as index triples; a triangle (a, b, c) faces where cross(b - a, c - a) points, and only
    // that side is drawn by passes that cull back faces. Without sub-meshes the whole list is one.
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The shared primitive mesh of this type.
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    // Flat-shaded from shared corner positions: each triangle gets its own vertices and face normal.
    static std::shared_ptr<Mesh> FlatShaded(const std::vector<glm::vec3>& positions,
                                            const std::vector<std::uint32_t>& indices,
                                            glm::vec4 color = glm::vec4(1.0f));

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& GetBounds() const { return bounds; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::uint64_t Serial() const { return serial; }

private:
    friend class render_detail::Device;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    std::string name;
    std::uint64_t serial;
    mutable std::unique_ptr<render_detail::MeshGpu> gpu;
};

}  // namespace ck
