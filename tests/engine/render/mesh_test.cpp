// The primitives: closed, facing outwards, the usual sizes; flat shading from shared corners.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

namespace ck {
namespace {

// One row per primitive: the bounds it must fill, the range its volume must fall in, and whether
// its surface closes.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    glm::vec3 min, max;
    float minVolume, maxVolume;  // faceted shapes are a little smaller than the smooth ones
    bool closed;
};
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, AreClosedAndFaceOutwards) {
    const PrimitiveCase& c = GetParam();
    const Mesh& mesh = *Mesh::Primitive(c.type);
    // A second request must return the same object. No handle is kept here, so the reference stays
    // good only while something else owns the mesh.
    EXPECT_EQ(&mesh, Mesh::Primitive(c.type).get()) << "shared";
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.GetBounds().min[axis], c.min[axis], 1e-5f);
        EXPECT_NEAR(mesh.GetBounds().max[axis], c.max[axis], 1e-5f);
    }
    // Fatal, because the loop below reads indices in threes.
    ASSERT_EQ(mesh.Indices().size() % 3, 0u);
    double volume = 0;
    glm::dvec3 areaNormals(0.0);
    const auto& v = mesh.Vertices();
    for (std::size_t t = 0; t < mesh.Indices().size(); t += 3) {
        const Vertex &a = v[mesh.Indices()[t]], &b = v[mesh.Indices()[t + 1]], &d = v[mesh.Indices()[t + 2]];
        glm::vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
        // Has to come before the normalize, which would divide by zero for a triangle without
        // area.
        ASSERT_GT(glm::length(cross), 0.0f) << "no degenerate triangles";
        glm::vec3 faceNormal = glm::normalize(cross);
        for (const Vertex* corner : {&a, &b, &d}) {
            EXPECT_NEAR(glm::length(corner->normal), 1.0f, 1e-4f);
            // 0.3 is the cosine of about 72 degrees, which leaves room for smooth normals that
            // differ from the flat face.
            EXPECT_GT(glm::dot(corner->normal, faceNormal), 0.3f)
                << "vertex normals lean the way the face looks";
        }
        // Signed volume of the tetrahedron from the origin to this triangle. Each box face has
        // area 1 at distance 0.5 and adds 1/6, so six faces give 1.
        volume +=
            glm::dot(glm::dvec3(a.position), glm::cross(glm::dvec3(b.position), glm::dvec3(d.position))) /
            6.0;
        // The cross product is twice the triangle's area long, hence the half.
        areaNormals += glm::dvec3(cross) * 0.5;
    }
    // Divergence theorem: outward-facing triangles of a closed surface enclose a positive volume and
    // their area-weighted normals cancel.
    EXPECT_GE(volume, c.minVolume);
    EXPECT_LE(volume, c.maxVolume);
    // The quad is left out: its normals add up to length 1 instead of cancelling.
    if (c.closed) {
        EXPECT_LT(glm::length(areaNormals), 1e-4);
    }
    EXPECT_EQ(mesh.SubMeshes().size(), 1u);
    EXPECT_EQ(mesh.SubMeshes()[0].indexCount, mesh.Indices().size());
}

// Upper limits are the smooth volumes at radius 0.5: sphere 0.5236, cylinder of height 2 1.5708,
// capsule 0.7854 + 0.5236 = 1.309. The quad lies in z = 0, so each term of its sum is zero.
INSTANTIATE_TEST_SUITE_P(
    All, Primitives,
    ::testing::Values(
        PrimitiveCase{"Box", PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f), 0.9999f, 1.0001f, true},
        PrimitiveCase{"Sphere", PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), 0.45f, 0.5236f,
                      true},
        PrimitiveCase{
            "Capsule", PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1.15f, 1.309f, true},
        PrimitiveCase{
            "Cylinder", PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1.50f, 1.5708f, true},
        PrimitiveCase{"Quad", PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0.0f, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, TheQuadFacesACameraLookingAlongZ) {
    const Mesh& quad = *Mesh::Primitive(PrimitiveType::Quad);
    ASSERT_EQ(quad.TriangleCount(), 2u);
    for (const Vertex& v : quad.Vertices())
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    // u runs with +x, v with +y, so a texture reads the right way round from that camera.
    for (const Vertex& v : quad.Vertices())
        EXPECT_EQ(v.uv, glm::vec2(v.position) + 0.5f);
}

TEST(Mesh, FlatShadedGivesEachTriangleItsOwnVertices) {
    // A tetrahedron from four shared corners.
    std::vector<glm::vec3> corners{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Four triangles of three corners make 12 vertices. The first, 0-2-1, has the normal (0,1,0) x
    // (1,0,0) = (0,0,-1), which points out of the solid.
    auto mesh = Mesh::FlatShaded(corners, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}, {1, 0, 0, 1});
    EXPECT_EQ(mesh->Vertices().size(), 12u);
    EXPECT_EQ(mesh->Vertices()[0].normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh->Vertices()[0].color, glm::vec4(1, 0, 0, 1));
    // The bounds are taken per axis: no corner lies at (1,1,1).
    EXPECT_EQ(mesh->GetBounds().max, glm::vec3(1));
    EXPECT_NE(mesh->Serial(), Mesh::Primitive(PrimitiveType::Box)->Serial());
}

}  // namespace
}  // namespace ck
