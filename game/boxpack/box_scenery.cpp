// Building the box game's meshes, colliders and effects.
#include "game/boxpack/box_scenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/particle_effect.h"
#include "engine/anim/particle_renderer.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/frame/scenery_pieces.h"

namespace ck {
namespace {

using P = PrimitiveType;

using Part = scenery::MeshPart;
using scenery::Turn;

// A collider of an item: a box of `size`, or a capsule (radius size.x, height size.y, along `axis`),
// or a sphere (radius size.x).
struct Solid {
    // AddCollider tells boxes and capsules apart and treats any other type as a sphere.
    P type;
    // Centre in the item's space before itemScale; DressItem multiplies it and the size by that
    // scale.
    glm::vec3 at;
    glm::vec3 size;
    glm::vec3 euler{0.0f};
    // Local axis of a capsule: 1 is y, upright, and 2 is z, lying along the item.
    int axis = 1;
};

// The two lists describe one item twice: the parts are merged into a single drawn mesh, while the
// solids become separate, simpler colliders. A change of shape usually needs both.
struct Kind {
    std::vector<Part> parts;
    std::vector<Solid> solids;
};

// A capsule lying on the table along z, turned by `yaw`.
Part Lying(glm::vec3 at, float diameter, float length, int zone, float yaw = 0.0f) {
    // The capsule's length runs along its y, so a pitch of 90 degrees lays it along z before the
    // yaw turns it on the table.
    return {P::Capsule, at, {diameter, length, diameter}, zone, {90.0f, yaw, 0.0f}};
}

// Models stand with their underside at about y = 0 and footwear points its toe to +z. The
// constructor takes the parts and DressItem the solids, so both read the same description. Part
// sizes are full extents, but a capsule solid gives its radius first: the sock's foot is drawn
// 0.34 across and collides with a radius of 0.18.
Kind Describe(ItemKind kind) {
    switch (kind) {
        case ItemKind::Sneaker:
            // The side strips reach x = 0.235 while the upper ends at 0.22, so they stand out of
            // it by 0.015. The two solids overlap as well: the sole reaches y = 0.12 and the upper
            // begins at 0.11, leaving no slot between them.
            return {{{P::Box, {0, 0.06f, 0}, {0.5f, 0.12f, 1.15f}, 1},
                     {P::Box, {0, 0.27f, -0.18f}, {0.44f, 0.32f, 0.7f}, 0},
                     {P::Sphere, {0, 0.17f, 0.28f}, {0.46f, 0.3f, 0.62f}, 0},
                     {P::Sphere, {0, 0.12f, 0.42f}, {0.44f, 0.18f, 0.34f}, 1},
                     {P::Cylinder, {0, 0.44f, -0.3f}, {0.4f, 0.06f, 0.36f}, 1},
                     {P::Box, {0.225f, 0.27f, -0.08f}, {0.02f, 0.1f, 0.45f}, 1, {0, 0, 0}, 1.1f},
                     {P::Box, {-0.225f, 0.27f, -0.08f}, {0.02f, 0.1f, 0.45f}, 1, {0, 0, 0}, 1.1f},
                     {P::Box, {0, 0.36f, 0.1f}, {0.2f, 0.03f, 0.3f}, 1, {-20, 0, 0}, 1.15f}},
                    {{P::Box, {0, 0.06f, 0}, {0.5f, 0.12f, 1.15f}},
                     {P::Box, {0, 0.28f, -0.1f}, {0.44f, 0.34f, 0.8f}}}};
        case ItemKind::Boot:
            // Two boxes form an L, so other items can lie over the foot beside the shaft. The foot
            // ends at y = 0.4 and the shaft starts at 0.36, so they join without a gap.
            return {{{P::Box, {0, 0.06f, 0.05f}, {0.48f, 0.12f, 1.05f}, 1},
                     {P::Box, {0, 0.26f, 0.08f}, {0.44f, 0.3f, 0.8f}, 0},
                     {P::Sphere, {0, 0.22f, 0.4f}, {0.44f, 0.32f, 0.42f}, 0},
                     {P::Box, {0, 0.62f, -0.22f}, {0.44f, 0.8f, 0.46f}, 0},
                     {P::Box, {0, 1.04f, -0.22f}, {0.5f, 0.12f, 0.5f}, 1},
                     {P::Box, {0, 0.08f, -0.3f}, {0.46f, 0.16f, 0.34f}, 1, {0, 0, 0}, 0.85f}},
                    {{P::Box, {0, 0.2f, 0.05f}, {0.48f, 0.4f, 1.05f}},
                     {P::Box, {0, 0.72f, -0.22f}, {0.5f, 0.72f, 0.5f}}}};
        case ItemKind::Sock:
            // The bands are slightly wider than the leg, 0.39 and 0.37 against 0.36, or they would
            // vanish inside it. Capsules keep the collider as round as the drawing.
            return {{{P::Cylinder, {0, 0.52f, -0.3f}, {0.36f, 0.72f, 0.36f}, 0},
                     {P::Cylinder, {0, 0.92f, -0.3f}, {0.39f, 0.14f, 0.39f}, 1},
                     {P::Cylinder, {0, 0.64f, -0.3f}, {0.37f, 0.08f, 0.37f}, 1},
                     Lying({0, 0.18f, 0.06f}, 0.34f, 0.82f, 0),
                     {P::Sphere, {0, 0.18f, -0.3f}, {0.37f, 0.37f, 0.37f}, 1},
                     {P::Sphere, {0, 0.18f, 0.4f}, {0.35f, 0.34f, 0.3f}, 1}},
                    {{P::Capsule, {0, 0.55f, -0.3f}, {0.19f, 0.82f, 0}},
                     {P::Capsule, {0, 0.18f, 0.05f}, {0.18f, 0.9f, 0}, {0, 0, 0}, 2}}};
        case ItemKind::Mitten:
            // The drawn thumb is tipped over by Lying, while its solid already runs along z
            // through axis 2 and needs the yaw alone. Both use 35 degrees and must change
            // together.
            return {{{P::Sphere, {0, 0.1f, 0.12f}, {0.6f, 0.2f, 0.78f}, 0},
                     {P::Box, {0, 0.1f, -0.1f}, {0.56f, 0.18f, 0.46f}, 0},
                     Lying({0.3f, 0.1f, 0.05f}, 0.2f, 0.42f, 0, 35.0f),
                     {P::Box, {0, 0.1f, -0.42f}, {0.62f, 0.22f, 0.22f}, 1},
                     {P::Box, {0, 0.1f, -0.28f}, {0.58f, 0.2f, 0.05f}, 1, {0, 0, 0}, 1.1f}},
                    {{P::Box, {0, 0.1f, -0.02f}, {0.6f, 0.2f, 0.98f}},
                     {P::Capsule, {0.3f, 0.1f, 0.05f}, {0.1f, 0.42f, 0}, {0, 35, 0}, 2}}};
        case ItemKind::Glove:
            // One box stands for the palm, the cuff and the four fingers; the thumb has its own
            // capsule because it sticks out at 45 degrees.
            return {{{P::Box, {0, 0.08f, -0.05f}, {0.55f, 0.16f, 0.5f}, 0},
                     Lying({-0.2f, 0.08f, 0.38f}, 0.13f, 0.38f, 0),
                     Lying({-0.067f, 0.08f, 0.43f}, 0.13f, 0.46f, 0),
                     Lying({0.067f, 0.08f, 0.42f}, 0.13f, 0.44f, 0),
                     Lying({0.2f, 0.08f, 0.36f}, 0.13f, 0.34f, 0),
                     Lying({0.33f, 0.08f, 0.02f}, 0.14f, 0.36f, 0, 45.0f),
                     {P::Box, {0, 0.08f, -0.4f}, {0.58f, 0.18f, 0.24f}, 1}},
                    {{P::Box, {0, 0.08f, 0.08f}, {0.58f, 0.16f, 1.0f}},
                     {P::Capsule, {0.33f, 0.08f, 0.02f}, {0.07f, 0.36f, 0}, {0, 45, 0}, 2}}};
        case ItemKind::Slipper:
            return {{{P::Sphere, {0, 0.06f, 0}, {0.54f, 0.14f, 1.15f}, 1},
                     {P::Sphere, {0, 0.14f, 0.22f}, {0.5f, 0.28f, 0.62f}, 0},
                     {P::Sphere, {0, 0.3f, 0.28f}, {0.2f, 0.2f, 0.2f}, 1, {0, 0, 0}, 1.1f},
                     {P::Box, {0, 0.12f, -0.42f}, {0.44f, 0.1f, 0.12f}, 0}},
                    {{P::Box, {0, 0.1f, 0}, {0.54f, 0.2f, 1.15f}}}};
        case ItemKind::FlipFlop:
            // The inner sole spans y 0.08 to 0.10, so it lies exactly on top of the 0.08 thick
            // outer one.
            return {{{P::Box, {0, 0.04f, 0}, {0.46f, 0.08f, 1.1f}, 0},
                     {P::Box, {0, 0.09f, 0}, {0.42f, 0.02f, 1.04f}, 1, {0, 0, 0}, 1.1f},
                     Lying({0.1f, 0.14f, 0.12f}, 0.06f, 0.5f, 1, 28.0f),
                     Lying({-0.1f, 0.14f, 0.12f}, 0.06f, 0.5f, 1, -28.0f),
                     {P::Sphere, {0, 0.13f, 0.34f}, {0.08f, 0.08f, 0.08f}, 1}},
                    {{P::Box, {0, 0.07f, 0}, {0.46f, 0.14f, 1.1f}}}};
        case ItemKind::Earring: {
            Kind k;
            // Fourteen beads on a circle of radius 0.3 lie about 0.134 apart, less than their
            // diameter of 0.15, so they overlap into a closed ring. Fewer or smaller beads would
            // open gaps.
            for (int i = 0; i < 14; ++i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) / 14.0f;
                k.parts.push_back({P::Sphere,
                                   {0.3f * std::cos(a), 0.07f, -0.05f + 0.3f * std::sin(a)},
                                   glm::vec3(0.15f),
                                   0});
            }
            k.parts.push_back({P::Sphere, {0, 0.1f, 0.36f}, {0.26f, 0.2f, 0.26f}, 1, {0, 0, 0}, 1.15f});
            k.parts.push_back(Lying({0, 0.07f, -0.4f}, 0.06f, 0.22f, 0));
            // A flat box closes the hole of the ring, so nothing can thread through it. Its width
            // of 0.75 is the ring's outer diameter: 2 * (0.3 + 0.075).
            k.solids = {{P::Box, {0, 0.08f, -0.02f}, {0.75f, 0.16f, 0.88f}}};
            return k;
        }
        case ItemKind::HighHeel:
            // The drawn heel is 0.08 thin, but its solid is a block 0.36 wide and 0.28 deep, from
            // the ground up to y = 0.6, which gives the shoe something broad to stand on.
            return {{{P::Box, {0, 0.05f, 0.25f}, {0.36f, 0.1f, 0.55f}, 1},
                     {P::Box, {0, 0.25f, -0.17f}, {0.34f, 0.06f, 0.52f}, 1, {-32, 0, 0}},
                     {P::Cylinder, {0, 0.22f, -0.42f}, {0.08f, 0.44f, 0.08f}, 1, {0, 0, 0}, 0.8f},
                     {P::Sphere, {0, 0.14f, 0.3f}, {0.34f, 0.2f, 0.46f}, 0},
                     {P::Box, {0, 0.42f, -0.4f}, {0.34f, 0.18f, 0.12f}, 0},
                     {P::Box, {0, 0.3f, -0.2f}, {0.36f, 0.04f, 0.06f}, 0, {0, 0, 0}, 1.1f}},
                    {{P::Box, {0, 0.1f, 0.2f}, {0.36f, 0.2f, 0.65f}},
                     {P::Box, {0, 0.3f, -0.33f}, {0.36f, 0.6f, 0.28f}}}};
        case ItemKind::Skate:
            // The blade is 0.06 wide, yet the lower solid is as wide as the boot, 0.42. With a
            // collider as thin as the blade the skate would tip over.
            return {{{P::Box, {0, 0.04f, 0}, {0.06f, 0.08f, 1.1f}, 1, {0, 0, 0}, 1.2f},
                     {P::Box, {0, 0.12f, 0.3f}, {0.08f, 0.12f, 0.1f}, 1, {0, 0, 0}, 1.1f},
                     {P::Box, {0, 0.12f, -0.3f}, {0.08f, 0.12f, 0.1f}, 1, {0, 0, 0}, 1.1f},
                     {P::Box, {0, 0.3f, 0.05f}, {0.42f, 0.28f, 0.85f}, 0},
                     {P::Sphere, {0, 0.28f, 0.38f}, {0.42f, 0.3f, 0.36f}, 0},
                     {P::Box, {0, 0.62f, -0.2f}, {0.42f, 0.54f, 0.42f}, 0},
                     {P::Box, {0, 0.46f, 0.14f}, {0.2f, 0.03f, 0.42f}, 1, {-8, 0, 0}, 1.15f},
                     {P::Box, {0, 0.9f, -0.2f}, {0.45f, 0.08f, 0.45f}, 1}},
                    {{P::Box, {0, 0.1f, 0}, {0.42f, 0.2f, 1.1f}},
                     {P::Box, {0, 0.5f, -0.05f}, {0.44f, 0.84f, 0.8f}}}};
    }
    // Reached for a value without a case above; the empty lists give no drawn parts and no
    // colliders.
    return {};
}

// The constructor builds the meshes in this order and ItemMesh looks them up by the enum's number,
// so the list must follow the numeric values from 0 without gaps. A new kind needs an entry here
// and a case in Describe.
constexpr ItemKind kAllKinds[] = {
    ItemKind::Sneaker, ItemKind::Boot,     ItemKind::Sock,    ItemKind::Mitten,   ItemKind::Glove,
    ItemKind::Slipper, ItemKind::FlipFlop, ItemKind::Earring, ItemKind::HighHeel, ItemKind::Skate};

// A block that narrows upwards: 0.84 by 0.44 at the base, 0.64 by 0.26 at the top, 0.28 high.
// DressItem repeats the base size and height in the bar's collider.
std::shared_ptr<Mesh> GoldBarMesh() {
    const float bx = 0.42f, bz = 0.22f, tx = 0.32f, tz = 0.13f, h = 0.28f;
    std::vector<glm::vec3> p = {{-bx, 0, -bz}, {bx, 0, -bz}, {bx, 0, bz}, {-bx, 0, bz},
                                {-tx, h, -tz}, {tx, h, -tz}, {tx, h, tz}, {-tx, h, tz}};
    // Centres the bar on its origin, so it spans y -0.14 to 0.14; the lift and the shine in
    // DressItem count on these numbers.
    for (glm::vec3& v : p)
        v.y -= h * 0.5f;
    // Two triangles for each of the six faces: bottom, top, then the four sides. The corners run
    // so that the right-hand rule points outwards; swapping two of them would turn that triangle
    // inside out.
    std::vector<std::uint32_t> i = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                    1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    auto mesh = Mesh::FlatShaded(p, i);
    mesh->SetName("GoldBar");
    return mesh;
}

// Each collider gets a child object of its own, because its offset and rotation live in the
// transform. The layer is set on that child too, since collision pairs and pick masks go by layer.
void AddCollider(GameObject& parent, const Solid& s, int layer, int index) {
    GameObject& go =
        parent.GetScene().CreateGameObject("Collider" + std::to_string(index), &parent.GetTransform());
    go.SetLayer(layer);
    go.GetTransform().SetLocalPosition(s.at);
    go.GetTransform().SetLocalRotation(Turn(s.euler));
    if (s.type == P::Box) {
        go.AddComponent<BoxCollider>().SetSize(s.size);
    } else if (s.type == P::Capsule) {
        // A capsule reads the radius from size.x and the height from size.y and ignores size.z,
        // which is why the tables pass 0 there.
        auto& c = go.AddComponent<CapsuleCollider>();
        c.SetRadius(s.size.x);
        c.SetHeight(s.size.y);
        c.SetDirection(s.axis);
    } else {
        go.AddComponent<SphereCollider>().SetRadius(s.size.x);
    }
}

// Creates the collider without anything to see; the look comes from separate Piece calls, so
// moving a wall means changing both.
GameObject& SolidBox(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size, int layer) {
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.SetLayer(layer);
    go.GetTransform().SetLocalPosition(at);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

}  // namespace

// Builds one merged mesh per kind up front, so items of the same kind share it rather than merging
// their parts again.
BoxScenery::BoxScenery(const BoxSettings& s)
    : settings(s),
      lit(scenery::SharedMaterial("BoxLit", true)),
      unlit(scenery::SharedMaterial("BoxUnlit", false)),
      unlitSoft(scenery::SharedMaterial("BoxUnlitSoft", false, true)),
      itemMaterial(scenery::SharedMaterial("BoxItem", true)) {
    itemMaterial->EnableKeyword("TONE_BY_UV");
    for (ItemKind kind : kAllKinds)
        itemMeshes.push_back(
            scenery::MergeParts(Describe(kind).parts, "Item" + std::to_string(static_cast<int>(kind))));
    goldMesh = GoldBarMesh();
}

// Gives a reference into the scenery's own list, so it must not outlive the scenery. The index is
// not checked: the kind has to be in kAllKinds.
const std::shared_ptr<Mesh>& BoxScenery::ItemMesh(ItemKind kind) const {
    return itemMeshes[static_cast<std::size_t>(kind)];
}

GameObject& BoxScenery::Piece(GameObject& parent, const char* name, PrimitiveType type, glm::vec3 position,
                              glm::vec3 scale, glm::vec4 color, glm::vec3 euler, bool glowing,
                              bool soft) const {
    GameObject& go = scenery::Child(parent, name);
    Transform& t = go.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalRotation(Turn(euler));
    // Halving y lets callers give the full height for capsules and cylinders, just as for boxes: a
    // disc asked to be 0.12 thick gets a y scale of 0.06.
    if (type == P::Capsule || type == P::Cylinder) scale.y *= 0.5f;
    t.SetLocalScale(scale);
    // Soft is tested first and wins over glowing; with neither set the piece is lit.
    scenery::Draw(go, type, soft ? unlitSoft : glowing ? unlit : lit, color);
    return go;
}

// Hangs three things under the root: the merged model, the colliders and a gold bar that starts
// hidden. The root itself keeps its scale, so each of them applies itemScale on its own.
GameObject& BoxScenery::DressItem(GameObject& root, ItemKind kind, int layer) const {
    const float s = settings.look.itemScale;
    Scene& scene = root.GetScene();
    GameObject& model = scene.CreateGameObject("Model", &root.GetTransform());
    model.SetLayer(layer);
    model.GetTransform().SetLocalScale(glm::vec3(s));
    auto& renderer = model.AddComponent<MeshRenderer>();
    renderer.SetMesh(ItemMesh(kind));
    renderer.SetSharedMaterial(itemMaterial);

    const Kind k = Describe(kind);
    for (std::size_t i = 0; i < k.solids.size(); ++i) {
        // Works on a copy, scaling position and size by the same factor as the model; angles and
        // axis do not change with scale. At a scale of 2 the sneaker's sole collider becomes 1.0
        // by 0.24 by 2.3.
        Solid scaled = k.solids[i];
        scaled.at *= s;
        scaled.size *= s;
        AddCollider(root, scaled, layer, static_cast<int>(i));
    }

    GameObject& bar = scene.CreateGameObject("GoldBar", &root.GetTransform());
    bar.SetLayer(layer);
    // Half of the bar's height of 0.28, scaled, so the bar rests on the item's base plane instead
    // of sinking through it.
    bar.GetTransform().SetLocalPosition({0.0f, 0.14f * s, 0.0f});
    bar.AddComponent<BoxCollider>().SetSize(glm::vec3(0.84f, 0.28f, 0.44f) * s);
    // The mesh has its own object so that the scale applies to it alone. On the bar it would scale
    // the collider a second time, as that size is already multiplied.
    GameObject& mesh = scene.CreateGameObject("GoldMesh", &bar.GetTransform());
    mesh.SetLayer(layer);
    mesh.GetTransform().SetLocalScale(glm::vec3(s));
    auto& gold = mesh.AddComponent<MeshRenderer>();
    gold.SetMesh(goldMesh);
    gold.SetSharedMaterial(lit);
    // The lit material is shared with other scenery, so the gold colour goes into this renderer's
    // property block; setting it on the material would tint them too.
    MaterialPropertyBlock block;
    block.SetColor(Material::BaseColorId(), settings.look.gold);
    gold.SetPropertyBlock(block);
    // A shine on the top face.
    Piece(mesh, "Shine", P::Box, {-0.12f, 0.141f, -0.04f}, {0.22f, 0.004f, 0.05f},
          glm::vec4(1.0f, 0.97f, 0.8f, 1.0f), glm::vec3(0.0f), true);
    // Hidden together with its collider, so a normal item collides with its own solids only. The
    // caller keeps the returned reference to reach the bar later.
    bar.SetActive(false);
    return bar;
}

// Builds the solids and the visible pieces side by side from the same measures, with the playing
// surface at y = 0. The y of the table's size and centre is world z.
void BoxScenery::BuildTable(GameObject& root, int layer) const {
    const BoxLook& l = settings.look;
    const glm::vec2 size = settings.tableSize;
    const glm::vec2 c = settings.tableCenter;
    const float wall = settings.wallHeight;
    // A deep top: an item falling from high up never crosses half of it in one step.
    constexpr float kThick = 6.0f, kWall = 0.35f;
    root.SetLayer(layer);
    // Centred half its thickness down, at y = -3, so the 6 deep block ends exactly at 0.
    SolidBox(root, "Top", {c.x, -kThick / 2, c.y}, {size.x, kThick, size.y}, layer);
    // Places the walls just outside the surface: for a table 10 wide the centre is at 5.175 and
    // the inner face at 5.0, so no playing area is lost.
    const float hx = size.x / 2 + kWall / 2, hz = size.y / 2 + kWall / 2;
    // The side walls run one wall thickness past both ends, which closes the corners that the far
    // and near walls leave open.
    SolidBox(root, "WallLeft", {c.x - hx, wall / 2, c.y}, {kWall, wall, size.y + 2 * kWall}, layer);
    SolidBox(root, "WallRight", {c.x + hx, wall / 2, c.y}, {kWall, wall, size.y + 2 * kWall}, layer);
    SolidBox(root, "WallFar", {c.x, wall / 2, c.y - hz}, {size.x, wall, kWall}, layer);
    SolidBox(root, "WallNear", {c.x, wall / 2, c.y + hz}, {size.x, wall, kWall}, layer);

    Piece(root, "TopLook", P::Box, {c.x, -0.05f, c.y}, {size.x, 0.1f, size.y}, l.tableTop);
    // Spans y -1.1 to -0.1, right below the visible top, and shows as an edge 0.6 wide all round.
    Piece(root, "Slab", P::Box, {c.x, -0.6f, c.y}, {size.x + 1.2f, 1.0f, size.y + 1.2f}, l.tableEdge);
    // The rail is the edge colour brightened by 12 percent; the last factor of 1 leaves alpha
    // alone.
    const glm::vec4 rail = l.tableEdge * glm::vec4(1.12f, 1.12f, 1.12f, 1.0f);
    Piece(root, "RailLeft", P::Box, {c.x - hx, wall / 2, c.y}, {kWall, wall, size.y + 2 * kWall}, rail);
    Piece(root, "RailRight", P::Box, {c.x + hx, wall / 2, c.y}, {kWall, wall, size.y + 2 * kWall}, rail);
    Piece(root, "RailFar", P::Box, {c.x, wall / 2, c.y - hz}, {size.x + 2 * kWall, wall, kWall}, rail);
    Piece(root, "RailNear", P::Box, {c.x, wall / 2, c.y + hz}, {size.x + 2 * kWall, wall, kWall}, rail);
    // Planks: a few darker seams along the table.
    for (int i = 1; i < 5; ++i) {
        // Four seams cut the top into five equal planks: on a table 10 wide centred on 0 they lie
        // at x = -3, -1, 1 and 3.
        const float x = c.x - size.x / 2 + size.x * static_cast<float>(i) / 5.0f;
        // The seam rises to y = 0.003, just above the top, so the two surfaces do not flicker
        // through each other.
        Piece(root, "Seam", P::Box, {x, 0.001f, c.y}, {0.04f, 0.004f, size.y},
              l.tableTop * glm::vec4(0.88f, 0.85f, 0.82f, 1.0f));
    }
}

// One solid shell serves three looks that take the same space, so changing the look does not
// disturb the physics. BuildBoxScene finds Cardboard, Chest, Safe and Flaps by these names.
void BoxScenery::BuildBox(GameObject& root, int layer) const {
    const BoxLook& l = settings.look;
    const glm::vec3 size = settings.boxSize;
    constexpr float kWall = 0.16f;
    // The shell: a floor and four walls, solid.
    GameObject& shell = root.GetScene().CreateGameObject("Shell", &root.GetTransform());
    shell.SetLayer(layer);
    // Its upper face is at y = 0.12, the height on which BuildBoxScene rests the trigger.
    SolidBox(shell, "Floor", {0, 0.06f, 0}, {size.x, 0.12f, size.z}, layer);
    // Walls grow inwards from the outer size, so the room inside is 0.32 smaller: a box 3 wide
    // leaves 2.68 between its side walls.
    SolidBox(shell, "WallLeft", {-size.x / 2 + kWall / 2, size.y / 2, 0}, {kWall, size.y, size.z}, layer);
    SolidBox(shell, "WallRight", {size.x / 2 - kWall / 2, size.y / 2, 0}, {kWall, size.y, size.z}, layer);
    SolidBox(shell, "WallBack", {0, size.y / 2, -size.z / 2 + kWall / 2}, {size.x, size.y, kWall}, layer);
    SolidBox(shell, "WallFront", {0, size.y / 2, size.z / 2 - kWall / 2}, {size.x, size.y, kWall}, layer);

    auto walls = [&](GameObject& look, glm::vec4 outside, glm::vec4 inside) {
        // Slightly smaller than the box, so its sides end inside the walls and do not show through
        // their outer faces.
        Piece(look, "Bottom", P::Box, {0, 0.06f, 0}, {size.x - 0.05f, 0.12f, size.z - 0.05f}, inside);
        Piece(look, "Left", P::Box, {-size.x / 2 + kWall / 2, size.y / 2, 0}, {kWall, size.y, size.z},
              outside);
        Piece(look, "Right", P::Box, {size.x / 2 - kWall / 2, size.y / 2, 0}, {kWall, size.y, size.z},
              outside);
        Piece(look, "Back", P::Box, {0, size.y / 2, -size.z / 2 + kWall / 2}, {size.x, size.y, kWall},
              outside);
        Piece(look, "Front", P::Box, {0, size.y / 2, size.z / 2 - kWall / 2}, {size.x, size.y, kWall},
              outside);
    };
    // Looks go on layer 0, apart from the shell's layer, because they are there to be drawn and
    // not to collide.
    auto look = [&](const char* name) -> GameObject& {
        GameObject& go = root.GetScene().CreateGameObject(name, &root.GetTransform());
        go.SetLayer(0);
        return go;
    };

    GameObject& cardboard = look("Cardboard");
    walls(cardboard, l.cardboard, l.cardboardDark);
    // Open flaps folded out over the four edges, and the tape on the front.
    GameObject& flaps = look("Flaps");
    // Moved under the cardboard so the flaps disappear with it when another look is shown.
    flaps.GetTransform().SetParent(&cardboard.GetTransform(), false);
    const glm::vec4 flap = l.cardboard * glm::vec4(1.06f, 1.06f, 1.06f, 1.0f);
    // The hinge sits on the rim and the board starts there, reaching outwards by its depth, so
    // turning the hinge folds the flap about the edge. The pitch of -35 degrees lifts the outer
    // end: a flap 1.0 deep reaches 0.82 out and 0.57 up. The yaw picks the side of the box.
    auto hinge = [&](const char* name, glm::vec3 at, float yaw, float width, float depth) {
        GameObject& h = root.GetScene().CreateGameObject(name, &flaps.GetTransform());
        h.GetTransform().SetLocalPosition(at);
        h.GetTransform().SetLocalRotation(Turn({-35.0f, yaw, 0.0f}));
        Piece(h, "Flap", P::Box, {0, 0, depth / 2}, {width, 0.06f, depth}, flap);
    };
    hinge("FlapFront", {0, size.y, size.z / 2}, 0.0f, size.x, size.z * 0.45f);
    hinge("FlapBack", {0, size.y, -size.z / 2}, 180.0f, size.x, size.z * 0.45f);
    // The side flaps are turned by 90 degrees, so their width follows the box's z and their depth
    // its x.
    hinge("FlapLeft", {-size.x / 2, size.y, 0}, -90.0f, size.z, size.x * 0.3f);
    hinge("FlapRight", {size.x / 2, size.y, 0}, 90.0f, size.z, size.x * 0.3f);
    // Runs from the ground to a tenth of the box's height above the rim, and sits slightly in
    // front of the wall so that it is not hidden in it.
    Piece(cardboard, "Tape", P::Box, {0, size.y * 0.55f, size.z / 2 + 0.005f}, {0.5f, size.y * 1.1f, 0.02f},
          l.tape);
    Piece(cardboard, "Arrow", P::Box, {size.x * 0.3f, size.y * 0.6f, size.z / 2 + 0.006f},
          {0.08f, 0.45f, 0.01f}, l.cardboardDark);

    GameObject& chest = look("Chest");
    walls(chest, l.chest, l.chest * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    // The bands are 0.04 larger than the chest in height and depth, so they stand 0.02 proud of
    // the wood on both sides.
    for (float x : {-size.x * 0.32f, size.x * 0.32f})
        Piece(chest, "Band", P::Box, {x, size.y / 2, 0}, {0.22f, size.y + 0.04f, size.z + 0.04f},
              l.chestBand);
    Piece(chest, "Rim", P::Box, {0, size.y - 0.04f, 0}, {size.x + 0.05f, 0.12f, size.z + 0.05f}, l.chestBand);
    // The lid's origin is the rear top edge and its pieces extend forwards from there, so its
    // rotation acts as a hinge. At 0 degrees it would cover the chest; -110 leans it back past
    // upright.
    GameObject& lid = root.GetScene().CreateGameObject("Lid", &chest.GetTransform());
    lid.GetTransform().SetLocalPosition({0, size.y, -size.z / 2});
    lid.GetTransform().SetLocalRotation(Turn({-110.0f, 0.0f, 0.0f}));
    Piece(lid, "LidTop", P::Box, {0, 0.1f, size.z / 2}, {size.x, 0.2f, size.z}, l.chest);
    // Rolled 90 degrees about z, so the cylinder's length lies across the chest; that is why
    // size.x stands in the height's place.
    Piece(lid, "LidArc", P::Cylinder, {0, 0.22f, size.z / 2}, {size.z * 0.9f, size.x, size.z * 0.35f},
          l.chest, {0, 0, 90});
    Piece(lid, "LidBand", P::Box, {0, 0.12f, size.z / 2}, {0.24f, 0.26f, size.z + 0.04f}, l.chestBand);
    Piece(chest, "Lock", P::Box, {0, size.y * 0.7f, size.z / 2 + 0.04f}, {0.4f, 0.45f, 0.08f}, l.chestBand);
    // The chest and the safe start hidden, leaving the cardboard as the look shown at first.
    chest.SetActive(false);

    GameObject& safe = look("Safe");
    walls(safe, l.safe, l.safe * glm::vec4(0.55f, 0.55f, 0.6f, 1.0f));
    Piece(safe, "Door", P::Box, {size.x / 2 + 0.1f, size.y / 2, size.z / 2 + 0.5f}, {0.14f, size.y, 1.2f},
          l.safe * glm::vec4(1.1f, 1.1f, 1.1f, 1.0f), {0, -30, 0});
    // Tipped by 90 degrees so the flat side of the disc faces the front. It spans 0.01 to 0.09
    // ahead of the wall.
    Piece(safe, "Dial", P::Cylinder, {0, size.y * 0.5f, size.z / 2 + 0.05f}, {0.5f, 0.08f, 0.5f}, l.chestBand,
          {90, 0, 0});
    safe.SetActive(false);
}

// Mood 0 is neutral, 1 is good and any other value is bad; the variant picks the drawing within
// the mood. The pieces glow, meaning they use the unlit material, so a face looks the same from
// any side of the sun.
GameObject& BoxScenery::EmojiFace(GameObject& parent, int mood, int variant) const {
    const BoxLook& l = settings.look;
    GameObject& face = parent.GetScene().CreateGameObject(
        "Face" + std::to_string(mood) + std::to_string(variant), &parent.GetTransform());
    // The face looks along its +y; up on the screen is its -z.
    Piece(face, "Disc", P::Cylinder, {0, 0, 0}, {1.0f, 0.12f, 1.0f}, l.emojiFace, glm::vec3(0.0f), true);
    Piece(face, "Rim", P::Cylinder, {0, -0.02f, 0}, {1.08f, 0.1f, 1.08f},
          l.emojiFace * glm::vec4(0.85f, 0.6f, 0.2f, 1.0f), glm::vec3(0.0f), true);
    const glm::vec4 f = l.emojiFeatures;
    // The disc ends at y = 0.06. Features 0.02 thick centred here span 0.055 to 0.075, so they are
    // rooted in the disc and still show above it.
    const float top = 0.065f;
    // The second coordinate becomes the face's z, which points down on the screen: eyes have
    // negative values and mouths positive ones.
    auto dot = [&](glm::vec2 at, glm::vec2 size, glm::vec4 color) {
        Piece(face, "Feature", P::Cylinder, {at.x, top, at.y}, {size.x, 0.02f, size.y}, color,
              glm::vec3(0.0f), true);
    };
    // Draws a curve as seven dots, both ends included. Since z points down on the screen, angles
    // from 0 to 180 bend like a smile and from 180 to 360 like a frown. From 50 to 130 degrees at
    // radius 0.18 the dots lie 0.042 apart, less than their width of 0.07, so they merge into one
    // line; a longer arc needs thicker dots.
    auto arc = [&](glm::vec2 center, float radius, float from, float to, float thick, glm::vec4 color) {
        for (int i = 0; i <= 6; ++i) {
            const float a = glm::radians(from + (to - from) * static_cast<float>(i) / 6.0f);
            dot({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, glm::vec2(thick), color);
        }
    };
    const glm::vec4 blush{1.0f, 0.5f, 0.45f, 1.0f};
    const glm::vec4 white{1.0f};
    if (mood == 0) {
        dot({-0.18f, -0.12f}, {0.12f, 0.16f}, f);
        dot({0.18f, -0.12f}, {0.12f, 0.16f}, f);
        // Variant 0 has a straight mouth, any other a faint smile.
        if (variant == 0)
            Piece(face, "Mouth", P::Box, {0, top, 0.2f}, {0.34f, 0.02f, 0.06f}, f, glm::vec3(0.0f), true);
        else
            arc({0.0f, 0.06f}, 0.18f, 50.0f, 130.0f, 0.07f, f);
    } else if (mood == 1) {
        if (variant == 0) {
            // Angles above 180 arch upwards on the screen, which gives eyes closed in laughter.
            arc({-0.18f, -0.08f}, 0.09f, 200.0f, 340.0f, 0.06f, f);
            arc({0.18f, -0.08f}, 0.09f, 200.0f, 340.0f, 0.06f, f);
            arc({0.0f, 0.02f}, 0.24f, 25.0f, 155.0f, 0.08f, f);
        } else if (variant == 1) {
            dot({-0.18f, -0.14f}, {0.13f, 0.17f}, f);
            dot({0.18f, -0.14f}, {0.13f, 0.17f}, f);
            Piece(face, "Grin", P::Sphere, {0, top - 0.02f, 0.16f}, {0.44f, 0.05f, 0.26f}, f, glm::vec3(0.0f),
                  true);
            // Centred 0.01 higher than the mouth and equally thick, so the tongue shows on top of
            // it.
            Piece(face, "Tongue", P::Sphere, {0, top - 0.01f, 0.22f}, {0.2f, 0.05f, 0.1f}, blush,
                  glm::vec3(0.0f), true);
        } else {
            // Star eyes.
            for (float x : {-0.19f, 0.19f}) {
                // Three bars crossed at one centre, 45 degrees apart, make a star with six arms.
                Piece(face, "Star", P::Box, {x, top, -0.12f}, {0.2f, 0.02f, 0.07f}, white, {0, 45, 0}, true);
                Piece(face, "Star", P::Box, {x, top, -0.12f}, {0.2f, 0.02f, 0.07f}, white, {0, -45, 0}, true);
                Piece(face, "Star", P::Box, {x, top, -0.12f}, {0.22f, 0.02f, 0.07f}, white, {0, 0, 0}, true);
            }
            arc({0.0f, 0.04f}, 0.22f, 30.0f, 150.0f, 0.08f, f);
        }
        // The cheeks are shared by the three good variants.
        dot({-0.32f, 0.06f}, {0.14f, 0.09f}, blush);
        dot({0.32f, 0.06f}, {0.14f, 0.09f}, blush);
    } else {
        dot({-0.18f, -0.1f}, {0.12f, 0.14f}, f);
        dot({0.18f, -0.1f}, {0.12f, 0.14f}, f);
        // The opposite yaws drop the inner ends of both brows towards the nose, which makes the
        // face look cross.
        Piece(face, "Brow", P::Box, {-0.18f, top, -0.27f}, {0.2f, 0.02f, 0.05f}, f, {0, -20, 0}, true);
        Piece(face, "Brow", P::Box, {0.18f, top, -0.27f}, {0.2f, 0.02f, 0.05f}, f, {0, 20, 0}, true);
        if (variant == 0)
            arc({0.0f, 0.34f}, 0.2f, 220.0f, 320.0f, 0.07f, f);
        else
            Piece(face, "Mouth", P::Sphere, {0, top - 0.02f, 0.2f}, {0.22f, 0.05f, 0.16f}, f, glm::vec3(0.0f),
                  true);
    }
    // Faces start hidden, so an emoji with several of them does not show them on top of each
    // other.
    face.SetActive(false);
    return face;
}

// Passes the unlit material for each effect, so particles keep their colour whatever the sun's
// angle.
void BoxScenery::DressParticles(ParticleEffect& effect, const BoxParticleLook& p, PrimitiveType shape) const {
    scenery::DressParticles(effect, p, shape, unlit);
}

void BoxScenery::DressHighlight(GameObject& highlight) const {
    const glm::vec3 size = settings.boxSize;
    Piece(highlight, "Glow", P::Cylinder, {0, 0.02f, 0}, {size.x * 1.9f, 0.01f, size.z * 2.1f},
          settings.look.highlight, glm::vec3(0.0f), true, true);
    // Lies 0.01 above the outer disc, so their faces do not coincide, and has 1.4 times its alpha,
    // so the glow grows stronger towards the box.
    Piece(highlight, "GlowInner", P::Cylinder, {0, 0.03f, 0}, {size.x * 1.5f, 0.01f, size.z * 1.7f},
          settings.look.highlight * glm::vec4(1, 1, 1, 1.4f), glm::vec3(0.0f), true, true);
}

void BoxScenery::BuildWorld(GameObject& root) const {
    const BoxLook& l = settings.look;
    // A drawn backdrop far below the table, without a collider of its own here.
    Piece(root, "Floor", P::Box, {0, -6.0f, 0}, {200.0f, 0.5f, 200.0f}, l.floor);
    GameObject& sun = root.GetScene().CreateGameObject("Sun", &root.GetTransform());
    sun.GetTransform().SetEulerAngles(l.sunAngles);
    auto& light = sun.AddComponent<Light>();
    light.SetColor(l.sunColor);
    light.SetIntensity(l.sunIntensity);
    // Ambient light and fog are set through static calls, not on an object of this scene, so they
    // do not go away when the root is destroyed.
    RenderSettings::SetAmbientSkyColor(glm::vec3(l.ambientSky));
    RenderSettings::SetAmbientGroundColor(glm::vec3(l.ambientGround));
    RenderSettings::SetFog(false);
}

}  // namespace ck
