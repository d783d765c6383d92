// Meshes: bounds, and the flat-shaded primitives.
#include "engine/render/mesh.h"

#include <array>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/detail/gl_device.h"

namespace ck {
namespace {

// Builds vertex and index lists for the primitives and for flat-shaded meshes, and wraps them in
// Mesh objects that compute their bounds. Round shapes describe a profile of rings that Revolve
// sweeps around the y axis, while the quad and FlatShaded go through BuildFlat. Primitive builds
// the five shapes together on its first call and hands out the same ones afterwards.
std::atomic<std::uint64_t> nextSerial{1};

// One vertex per triangle corner with the face normal; degenerate triangles (the poles) are dropped.
std::shared_ptr<Mesh> BuildFlat(const std::vector<glm::vec3>& positions, const std::vector<glm::vec2>& uvs,
                                const std::vector<std::uint32_t>& indices, glm::vec4 color) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> out;
    vertices.reserve(indices.size());
    out.reserve(indices.size());
    // Adding to t instead of subtracting from size() avoids unsigned wrap-around on short lists;
    // one or two leftover indices are ignored. Indices are not range-checked, so each must be
    // valid for positions, and for uvs when given.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::array<std::uint32_t, 3> corner{indices[t], indices[t + 1], indices[t + 2]};
        glm::vec3 a = positions[corner[0]], b = positions[corner[1]], c = positions[corner[2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // The cross product's length is twice the triangle's area; dividing by a zero length would
        // give a NaN normal.
        if (len < 1e-9f) continue;
        n /= len;
        for (auto i : corner) {
            out.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back({positions[i], n, uvs.empty() ? glm::vec2(0.0f) : uvs[i], color});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(out));
}

struct Ring {
    float radius, y;
    glm::vec2 normal;  // (outward, up) in the ring's half-plane
};

// Rings of shared vertices around the y axis, top to bottom, joined by quads (a ring of radius 0 closes a
// cap). A ring repeated with another normal starts a hard edge: the two are not joined.
std::shared_ptr<Mesh> Revolve(const std::vector<Ring>& rings, int segments) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // One column more than segments: the last repeats the first position with u = 1 instead of 0,
    // so the texture does not run backwards across the seam. Needs at least one segment and two
    // rings, or the divisions below are by zero.
    const int cols = segments + 1;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        for (int j = 0; j <= segments; ++j) {
            float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            Vertex v;
            v.position = radial * rings[i].radius + glm::vec3(0.0f, rings[i].y, 0.0f);
            v.normal = glm::normalize(radial * rings[i].normal.x + glm::vec3(0.0f, rings[i].normal.y, 0.0f));
            v.uv = {static_cast<float>(j) / static_cast<float>(segments),
                    1.0f - static_cast<float>(i) / static_cast<float>(rings.size() - 1)};
            vertices.push_back(v);
        }
    }
    // With 16 segments a ring has 17 vertices, so at(2, 3) is 2 * 17 + 3 = 37.
    auto at = [&](std::size_t r, int s) { return static_cast<std::uint32_t>(r * cols + s); };
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        if (rings[i].radius == rings[i + 1].radius && rings[i].y == rings[i + 1].y) continue;  // a hard edge
        for (int j = 0; j < segments; ++j) {
            // With a and b on the upper ring, the orders a, b, c and a, c, d make both triangles
            // face outward.
            std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            if (rings[i].radius > 0.0f) indices.insert(indices.end(), {a, b, c});  // skip the poles' slivers
            if (rings[i + 1].radius > 0.0f) indices.insert(indices.end(), {a, c, d});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> MakeBox() {
    // Each face: normal n, with axes u, v such that cross(u, v) = n.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)},
    }};
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Faces share no vertices, so each keeps its own normal and full uv square: 24 vertices and 36
    // indices in all.
    for (const auto& [n, u, v] : faces) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        glm::vec3 c = n * 0.5f, hu = u * 0.5f, hv = v * 0.5f;
        const std::array<std::pair<glm::vec3, glm::vec2>, 4> corners{
            {{c - hu - hv, {0, 0}}, {c + hu - hv, {1, 0}}, {c + hu + hv, {1, 1}}, {c - hu + hv, {0, 1}}}};
        for (const auto& [p, uv] : corners)
            vertices.push_back({p, n, uv, glm::vec4(1.0f)});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

std::shared_ptr<Mesh> MakeSphere() {
    const int rings = 10;
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        // Theta runs from the top pole to the bottom one. In float, sin(pi) comes out just below
        // zero, which Revolve's > 0 tests still take for a pole.
        float theta = glm::pi<float>() * static_cast<float>(i) / rings;
        glm::vec2 n(std::sin(theta), std::cos(theta));
        profile.push_back({0.5f * n.x, 0.5f * n.y, n});
    }
    return Revolve(profile, 16);
}

std::shared_ptr<Mesh> MakeCapsule() {
    const int cap = 3;  // rings per half sphere, besides the equator
    std::vector<Ring> profile;
    // The upper half runs theta from 0 to 90 degrees and the lower from 90 to 180. Both contain
    // the equator, at y = 0.5 and y = -0.5, and joining those two rings makes the straight wall.
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k <= cap; ++k) {
            float theta = glm::half_pi<float>() * (static_cast<float>(k) / cap + static_cast<float>(half));
            glm::vec2 n(std::sin(theta), std::cos(theta));
            profile.push_back({0.5f * n.x, 0.5f * n.y + (half == 0 ? 0.5f : -0.5f), n});
        }
    }
    return Revolve(profile, 12);
}

std::shared_ptr<Mesh> MakeCylinder() {
    // Rim positions appear twice, once with the cap's normal and once with the wall's, which gives
    // the hard edges.
    return Revolve({{0.0f, 1.0f, {0, 1}},
                    {0.5f, 1.0f, {0, 1}},
                    {0.5f, 1.0f, {1, 0}},
                    {0.5f, -1.0f, {1, 0}},
                    {0.5f, -1.0f, {0, -1}},
                    {0.0f, -1.0f, {0, -1}}},
                   16);
}

std::shared_ptr<Mesh> MakeQuad() {
    std::vector<glm::vec3> positions{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    std::vector<glm::vec2> uvs{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The first triangle gives cross((1, 1, 0), (1, 0, 0)) = (0, 0, -1), so the quad faces -z.
    return BuildFlat(positions, uvs, {0, 2, 1, 0, 3, 2}, glm::vec4(1.0f));
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> v, std::vector<std::uint32_t> i, std::vector<SubMesh> s)
    : vertices(std::move(v)), indices(std::move(i)), subMeshes(std::move(s)), serial(nextSerial++) {
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    if (!vertices.empty()) {
        // Starts from a real vertex, as starting from zero would pull the origin into the bounds.
        // An empty mesh keeps zero bounds.
        bounds.min = bounds.max = vertices.front().position;
        for (const auto& vertex : vertices) {
            bounds.min = glm::min(bounds.min, vertex.position);
            bounds.max = glm::max(bounds.max, vertex.position);
        }
    }
}

// Defined here because the header only declares MeshGpu, and the unique_ptr needs its full type to
// delete it.
Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::FlatShaded(const std::vector<glm::vec3>& positions,
                                       const std::vector<std::uint32_t>& indices, glm::vec4 color) {
    return BuildFlat(positions, {}, indices, color);
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    static const std::array<std::shared_ptr<Mesh>, 5> meshes = [] {
        // The order must match PrimitiveType, whose value is the index below.
        std::array<std::shared_ptr<Mesh>, 5> m{MakeBox(), MakeCapsule(), MakeSphere(), MakeCylinder(),
                                               MakeQuad()};
        const char* names[] = {"Box", "Capsule", "Sphere", "Cylinder", "Quad"};
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i]->SetName(names[i]);
        return m;
    }();
    return meshes[static_cast<std::size_t>(type)];
}

}  // namespace ck
