// Culling, batching and drawing of one camera's view.
#include "engine/render/detail/scene_drawer.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"

namespace ck::render_detail {
namespace {

using Planes = std::array<glm::vec4, 6>;

// The view volume's planes from a view-projection matrix, normals pointing inwards.
Planes FrustumPlanes(const glm::mat4& m) {
    // GLM indexes columns first, so m[c][r] gathered over c gives a row. Dotting rows 0 to 3 with
    // a world point gives its clip x, y, z and w.
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z. The left plane is therefore
    // r3 + r0, because w + x >= 0 there, and the right one is r3 - r0.
    Planes p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Scaling by the normal's length turns the plane equation into a distance in world units,
    // which SphereVisible needs to compare it with a radius.
    for (auto& plane : p)
        plane /= glm::length(glm::vec3(plane));
    return p;
}

// Rejects a sphere only when it lies wholly behind one plane. One near a corner of the volume can
// pass while outside, which costs a needless draw but drops nothing visible.
bool SphereVisible(const Planes& planes, glm::vec3 center, float radius) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

// Looks in the block, then the material, then the shader globals, and falls back to white. An
// entry that holds something other than a vec4 is passed over as if it were absent.
glm::vec4 Resolve(int id, const PropertySheet& block, const PropertySheet& material) {
    if (const auto* v = block.Find(id); v && std::holds_alternative<glm::vec4>(*v))
        return std::get<glm::vec4>(*v);
    if (const auto* v = material.Find(id); v && std::holds_alternative<glm::vec4>(*v))
        return std::get<glm::vec4>(*v);
    return Shader::Globals().GetVector(id, glm::vec4(1.0f));
}

// A transform's local matrix, built as the affine matrix it is rather than as three 4x4 products.
glm::mat4 LocalMatrix(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const glm::vec3 s = t.LocalScale();
    // Scaling the rotation's columns gives the same result as translation * rotation * scale, so
    // scale applies first and translation last.
    return glm::mat4(glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f),
                     glm::vec4(t.LocalPosition(), 1.0f));
}

// a * b for affine matrices: the bottom rows are (0, 0, 0, 1).
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    const glm::mat3 a3(a);
    // The fourth column is a position, so it also takes a's translation; the first three are
    // directions and must not.
    return glm::mat4(glm::vec4(a3 * glm::vec3(b[0]), 0.0f), glm::vec4(a3 * glm::vec3(b[1]), 0.0f),
                     glm::vec4(a3 * glm::vec3(b[2]), 0.0f),
                     glm::vec4(a3 * glm::vec3(b[3]) + glm::vec3(a[3]), 1.0f));
}

bool InMask(const Camera& camera, const GameObject& object) {
    int layer = object.Layer();
    // The range test has to come before the shift, since shifting a 32-bit value by a negative
    // count or by 32 and more is undefined. Layer 5 tests bit value 32.
    return layer >= 0 && layer < 32 && (camera.CullingMask() & (1u << layer)) != 0;
}

}  // namespace

// Mixes in mesh, material, submesh and solo renderer, multiplying before each xor so that swapping
// two values gives a different hash.
std::size_t SceneDrawer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.mesh);
    h = h * 1000003u ^ std::hash<std::uint64_t>()(k.material);
    h = h * 1000003u ^ k.subMesh;
    h = h * 1000003u ^ std::hash<const void*>()(k.solo);
    return h;
}

// Fills the per-camera values the shaders read. It must run before Collect, which culls with the
// viewProjection stored here.
void SceneDrawer::SetupBuiltins(const Camera& camera, glm::ivec2 targetSize) {
    BuiltinValues& b = device.Builtins();
    b.view = camera.WorldToCameraMatrix();
    b.projection = camera.ProjectionMatrix();
    b.viewProjection = b.projection * b.view;
    b.cameraPosition = camera.GetTransform().Position();
    b.cameraParams = {camera.NearClipPlane(), camera.FarClipPlane(), camera.Orthographic() ? 1.0f : 0.0f,
                      0.0f};
    glm::vec2 size(targetSize);
    // Carries the whole target's size, not the camera's rectangle, with the reciprocals in z and
    // w: 1280 x 720 gives (1280, 720, 1/1280, 1/720).
    b.screenParams = {size.x, size.y, 1.0f / size.x, 1.0f / size.y};
    b.time = Time::TimeSinceStart();
    // Both branches negate the direction, so shaders see one convention whether or not the scene
    // has a main light.
    if (const Light* light = Light::Main()) {
        b.lightDirection = -light->GetTransform().Forward();
        b.lightColor = light->Color() * light->Intensity();
    } else {
        b.lightDirection = -RenderSettings::DefaultLightDirection();
        b.lightColor = RenderSettings::DefaultLightColor();
    }
    b.ambientSky = RenderSettings::AmbientSkyColor();
    b.ambientGround = RenderSettings::AmbientGroundColor();
    b.fogColor = RenderSettings::FogColor();
    b.fogParams = {RenderSettings::FogStart(), RenderSettings::FogEnd(), RenderSettings::Fog() ? 1.0f : 0.0f,
                   0.0f};
    // The new serial makes UseProgram upload these values again. Without it, a program already
    // used for the previous camera would keep that camera's matrices.
    device.BuiltinsChanged();
}

// Multiplies up the parent chain, caching parents' matrices so that siblings share the work. An
// entry counts only for the pass that wrote it, so transforms must not move while Collect runs.
glm::mat4 SceneDrawer::WorldMatrix(const Transform& transform) {
    const Transform* parent = transform.Parent();
    if (!parent) return LocalMatrix(transform);
    // Direct-mapped cache: the address picks one slot, and two parents that fall on the same slot
    // simply overwrite each other and get recomputed.
    const std::size_t slot =
        (reinterpret_cast<std::uintptr_t>(parent) / alignof(Transform)) % parentMatrices.size();
    CachedMatrix& cached = parentMatrices[slot];
    if (cached.transform != parent || cached.pass != pass) {
        // The recursion may use this same slot for an ancestor, so the result is held in a local
        // and the entry is written only after it returns.
        const glm::mat4 matrix = WorldMatrix(*parent);
        cached = {parent, pass, matrix};
    }
    return AffineProduct(cached.matrix, LocalMatrix(transform));
}

// Finds or opens the batch for a key, trying a short ring of recent keys before the hash map. The
// returned reference is meant for immediate use, as a later call may grow the batch list.
SceneDrawer::Batch& SceneDrawer::BatchFor(const Key& key, const Mesh* mesh, const Material* material) {
    for (std::size_t i = 0; i < recentCount; ++i)
        if (recentBatches[i].key == key) return batches[recentBatches[i].index];
    // The next free index is offered as the value; if the key is already present, its existing
    // index is kept and nothing is added.
    auto [it, added] = batchIndex.try_emplace(key, batchCount);
    if (added) {
        // Slots left from earlier passes are reused, so the list grows only when this pass needs
        // more batches than it already holds. Collect has emptied their instance lists, and the
        // fields below are overwritten.
        if (batchCount == batches.size()) batches.emplace_back();
        Batch& b = batches[batchCount++];
        b.mesh = mesh;
        b.subMesh = key.subMesh;
        b.material = material;
        b.solo = key.solo;
        b.queue = material->GetRenderQueue();
        b.distance = 0.0f;
        // Batch colours are resolved without a property block, because several renderers may share
        // the batch; Collect substitutes a renderer's own colours per instance.
        static const PropertySheet noBlock;
        const PropertySheet& ms = material->Properties();
        b.baseColor = Resolve(Material::BaseColorId(), noBlock, ms);
        b.color1 = Resolve(Material::Color1Id(), noBlock, ms);
        b.color2 = Resolve(Material::Color2Id(), noBlock, ms);
    }
    // Once the ring is full, the oldest entry is replaced. It stores an index rather than a
    // pointer, which stays right when the batch list grows.
    recentBatches[recentNext] = {key, it->second};
    recentNext = (recentNext + 1) % recentBatches.size();
    recentCount = std::min(recentCount + 1, recentBatches.size());
    return batches[it->second];
}

namespace {
// This thread's CPU time: the software GL driver's threads share the machine, and a wall clock would
// count the time they keep the main thread waiting for a core.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are joined as milliseconds: 2 s and 500,000,000 ns give 2500.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

// Walks the draw records, culls them, groups the survivors into batches, sorts those into draw
// order and uploads the instances. DrawBatch relies on the offsets set here.
void SceneDrawer::Collect(const Camera& camera) {
    const double start = ThreadMilliseconds();
    // A new pass number invalidates every cached parent matrix at once, without clearing the
    // table, and marks which text layouts DrawText uses.
    ++pass;
    // Clearing the lists instead of destroying the batches keeps their memory for the coming pass.
    for (std::size_t i = 0; i < batchCount; ++i) {
        batches[i].instances.clear();
        batches[i].distances.clear();
    }
    batchIndex.clear();
    batchCount = 0;
    // The ring must be emptied along with the map, or its indices would name batches of the
    // previous pass.
    recentCount = recentNext = 0;
    const Scene* scene = &camera.GetScene();
    Planes planes = FrustumPlanes(device.Builtins().viewProjection);
    glm::vec3 eye = camera.GetTransform().Position();
    glm::vec3 forward = camera.GetTransform().Forward();

    // The walk reads the contiguous draw records; the objects (layer, scene, transform) and their
    // parents lie all over the heap, so they are asked for a few records ahead and the memory fetches
    // overlap instead of queueing one after another.
    const std::vector<MeshDrawRecord>& records = MeshRenderer::DrawRecords();
    const Material* defaultMaterial = Material::Default().get();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 4 < records.size()) {
            const GameObject* ahead = records[i + 4].object;
            __builtin_prefetch(ahead);
            __builtin_prefetch(&ahead->GetTransform());
        }
        // Nearer, the objects above (a figure's parts share them, a crowd member has a few).
        if (i + 2 < records.size())
            if (const Transform* parent = records[i + 2].object->GetTransform().Parent()) {
                __builtin_prefetch(parent);
                __builtin_prefetch(reinterpret_cast<const char*>(parent) + 64);
            }
        if (i + 1 < records.size())
            if (const Transform* parent = records[i + 1].object->GetTransform().Parent())
                if (const Transform* above = parent->Parent()) {
                    __builtin_prefetch(above);
                    __builtin_prefetch(reinterpret_cast<const char*>(above) + 64);
                }
        const MeshDrawRecord& r = records[i];
        const GameObject& object = *r.object;
        const Mesh* mesh = r.mesh;
        // The null test comes first because the next one reads the mesh.
        if (!mesh || mesh->Indices().empty() || &object.GetScene() != scene || !InMask(camera, object))
            continue;
        glm::mat4 model = WorldMatrix(object.GetTransform());
        const Bounds& bounds = mesh->GetBounds();
        glm::vec3 center(model * glm::vec4(bounds.Center(), 1.0f));
        // The largest axis scale; the square root of the largest square is the same number.
        float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
        // The bounding sphere's radius is the extents' length times the largest axis scale, so
        // uneven scaling cannot make it too small. Extents (1, 2, 2) at scale 2 give 3 * 2 = 6.
        if (!SphereVisible(planes, center, glm::length(bounds.Extents()) * scale)) continue;

        // Putting the renderer in the key keeps it out of shared batches, so DrawBatch can apply
        // its property block to the whole batch.
        const MeshRenderer* solo = r.solo ? r.renderer : nullptr;
        // At least one round runs, so a record with no materials can still be drawn with the
        // default one.
        std::size_t materialCount = std::max<std::uint32_t>(r.materialCount, 1);
        for (std::size_t m = 0; m < materialCount; ++m) {
            const Material* material = m == 0 ? r.material : r.renderer->SharedMaterials()[m].get();
            if (!material) material = defaultMaterial;
            if (!material->GetShader()) continue;
            // Materials beyond the last submesh draw that submesh again: three materials on two
            // submeshes use 0, 1, 1.
            auto subMesh = static_cast<std::uint32_t>(std::min(m, mesh->SubMeshes().size() - 1));
            Batch& b = BatchFor(Key{mesh->Serial(), material->Serial(), subMesh, solo}, mesh, material);
            InstanceData& instance = b.instances.emplace_back();
            instance.model = model;
            // A block's colour wins over the material's (as Resolve reads them).
            instance.baseColor = r.colorMask & 1 ? r.baseColor : b.baseColor;
            instance.color1 = r.colorMask & 2 ? r.color1 : b.color1;
            instance.color2 = r.colorMask & 4 ? r.color2 : b.color2;
            // Distances are gathered only for queues from 2500 up, one per instance in the same
            // order. Each is the depth along the view direction, not the straight-line distance,
            // and the batch keeps its farthest.
            if (b.queue >= 2500) {
                float d = glm::dot(center - eye, forward);
                b.distances.push_back(d);
                b.distance = std::max(b.distance, d);
            }
        }
    }

    // Pointers are taken only now, when no more batches will be added and the list can no longer
    // move them.
    order.clear();
    for (std::size_t i = 0; i < batchCount; ++i)
        order.push_back(&batches[i]);
    // Queue decides first. Transparent batches then go by farthest instance, so 30 draws before
    // 12; opaque ones are grouped by shader and material to reduce state changes. Ties keep the
    // order in which batches were opened.
    std::stable_sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
        if (a->queue != b->queue) return a->queue < b->queue;
        if (a->queue >= 2500) return a->distance > b->distance;
        auto sa = a->material->GetShader()->Serial(), sb = b->material->GetShader()->Serial();
        if (sa != sb) return sa < sb;
        return a->material->Serial() < b->material->Serial();
    });

    // Transparent instances back to front inside their batch; then one upload for the camera.
    staging.clear();
    for (const Batch* cb : order) {
        auto* b = const_cast<Batch*>(cb);
        if (b->queue >= 2500 && b->instances.size() > 1) {
            // Indices are sorted rather than the instances, whose distances live in a separate
            // list. That list is not reordered, so it no longer matches the instances after the
            // swap.
            std::vector<std::size_t>& idx = sortIndices;
            idx.resize(b->instances.size());
            std::iota(idx.begin(), idx.end(), 0);
            std::sort(idx.begin(), idx.end(),
                      [&](std::size_t x, std::size_t y) { return b->distances[x] > b->distances[y]; });
            sorted.clear();
            for (auto i : idx)
                sorted.push_back(b->instances[i]);
            b->instances.swap(sorted);
        }
        // All batches share one instance buffer, so each records where its run begins: sizes 3, 5
        // and 2 start at 0, 3 and 8.
        b->firstInstance = staging.size();
        staging.insert(staging.end(), b->instances.begin(), b->instances.end());
    }
    // The time is taken before the upload, so the figure covers preparation and not the GL
    // transfer.
    device.Stats().prepareMilliseconds += ThreadMilliseconds() - start;
    device.UploadInstances(staging);
}

// Draws the batch once per usable pass of its shader, reading the instances Collect uploaded.
void SceneDrawer::DrawBatch(const Batch& batch) {
    const Material& material = *batch.material;
    const Shader& shader = *material.GetShader();
    // Only a solo batch has a block. It is passed ahead of the material's sheet, so its values
    // win.
    const PropertySheet* block = batch.solo ? &batch.solo->GetPropertyBlock().Properties() : nullptr;
    for (int p = 0; p < shader.PassCount(); ++p) {
        if (shader.Pass(p).vertex.empty()) continue;  // full-screen passes are for blits
        Program* program = device.GetProgram(shader, p, material.KeywordKey(), material.Keywords());
        // A pass that fails to compile is skipped, and the remaining passes still draw.
        if (!program) continue;
        device.UseProgram(*program);
        device.ApplyProperties(*program, block, &material.Properties());
        device.ApplyState(shader.Pass(p), material.BlendOverride(), false);
        device.DrawMeshInstanced(*batch.mesh, batch.mesh->SubMeshes()[batch.subMesh], batch.firstInstance,
                                 batch.instances.size());
    }
}

// Gathers the glyphs of every visible text into one world-space vertex list and draws it in a
// single call.
void SceneDrawer::DrawText(const Camera& camera) {
    const std::vector<TextMesh*>& texts = TextMesh::Enabled();
    if (texts.empty()) return;
    const double start = ThreadMilliseconds();
    const auto& font = Font::Default();
    if (!font) return;
    textVertices.clear();
    const Scene* scene = &camera.GetScene();
    for (const TextMesh* t : texts) {
        if (t->Text().empty() || &t->GetScene() != scene || !InMask(camera, t->GetGameObject())) continue;
        TextAlign align = t->GetAlignment() == TextMesh::Alignment::Left    ? TextAlign::Left
                          : t->GetAlignment() == TextMesh::Alignment::Right ? TextAlign::Right
                                                                            : TextAlign::Center;
        // The layout is reused until the font, text or alignment changes. Comparing the contents
        // also covers a new TextMesh that happens to get a forgotten one's address.
        LaidOutText& laidOut = textLayouts[t];
        if (laidOut.font.lock() != font || laidOut.align != static_cast<int>(align) ||
            laidOut.text != t->Text()) {
            laidOut.layout = font->Layout(t->Text(), 1.0f, align);
            laidOut.text = t->Text();
            laidOut.align = static_cast<int>(align);
            laidOut.font = font;
        }
        laidOut.pass = pass;
        const TextLayout& layout = laidOut.layout;
        // Layouts are made at size 1, so a changed character size needs no new layout. Size 0.5
        // with a line height of 1.25 gives 0.4; the lower limit prevents division by zero.
        float scale = t->CharacterSize() / std::max(layout.lineHeight, 1e-6f);
        glm::mat4 model = t->GetTransform().LocalToWorldMatrix();
        float lift = layout.size.y * 0.5f;  // the block's vertical middle sits on the object
        glm::vec4 color = t->Color();
        for (const GlyphQuad& g : layout.glyphs) {
            auto corner = [&](float x, float y, float u, float v) {
                // The lift is in layout units, so it is added before scaling.
                glm::vec3 p(model * glm::vec4(x * scale, (y + lift) * scale, 0.0f, 1.0f));
                textVertices.push_back({p, glm::vec3(0.0f), {u, v}, color});
            };
            // Two triangles; culling is off for text, so their winding does not matter.
            corner(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
            corner(g.max.x, g.min.y, g.uvMax.x, g.uvMin.y);
            corner(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
            corner(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
            corner(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
            corner(g.min.x, g.max.y, g.uvMin.x, g.uvMax.y);
        }
    }
    // Texts that were not drawn this pass (gone, or in another camera's view) are forgotten once they
    // outnumber the drawn ones.
    if (textLayouts.size() > 2 * texts.size() + 16)
        std::erase_if(textLayouts, [this](const auto& entry) { return entry.second.pass != pass; });
    device.Stats().prepareMilliseconds += ThreadMilliseconds() - start;
    if (textVertices.empty()) return;
    static const std::shared_ptr<Shader> shader = Shader::Find("Text");
    static const std::string noKeywords;
    Program* program = device.GetProgram(*shader, 0, noKeywords, {});
    if (!program) return;
    // The atlas goes in as the first sheet, so it takes precedence over a global of the same name.
    PropertySheet sheet;
    sheet.Set(Shader::PropertyToID("_MainTex"), std::static_pointer_cast<Texture>(font->Atlas()));
    device.UseProgram(*program);
    device.ApplyProperties(*program, &sheet, nullptr);
    device.ApplyState(shader->Pass(0), std::nullopt, false);
    device.DrawVertices(textVertices);
}

// Draws one camera into a target, or into the window when target is null: clear, builtins,
// Collect, batches in order, then text on top.
void SceneDrawer::DrawCamera(Camera& camera, const RenderTexture* target, glm::ivec2 windowSize) {
    glm::ivec2 targetSize = target ? target->Size() : windowSize;
    device.BindTarget(target, false, windowSize);
    glm::vec4 r = camera.PixelRect();
    auto px = glm::ivec4(glm::round(r));
    // BindTarget set the viewport to the whole target; this narrows it to the camera's rectangle.
    glViewport(px.x, px.y, px.z, px.w);
    // glClear ignores the viewport but obeys the scissor, so without this a camera with a partial
    // rectangle would wipe the rest of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px.x, px.y, px.z, px.w);
    if (camera.GetClearFlags() != Camera::ClearFlags::Nothing) {
        glm::vec4 c = camera.BackgroundColor();
        glClearColor(c.x, c.y, c.z, c.w);
        glClearDepthf(1.0f);
        // glClear also obeys the depth mask, which must be on or the depth buffer would keep its
        // old contents.
        glDepthMask(GL_TRUE);
        // Depth is cleared in every mode but Nothing; colour only for SolidColor.
        glClear(GL_DEPTH_BUFFER_BIT |
                (camera.GetClearFlags() == Camera::ClearFlags::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
    }
    SetupBuiltins(camera, targetSize);
    // Our view matrix mirrors z, so front faces wind the other way round on screen.
    glFrontFace(GL_CW);
    Collect(camera);
    // The depth texture is published once, just before the first batch of queue 2500 or above. The
    // sort has put the opaque batches ahead of it, so their depth is already written.
    bool depthPublished = false;
    for (const Batch* b : order) {
        if (b->queue >= 2500 && !depthPublished) {
            depthPublished = true;
            if (camera.DepthTextureMode() && target && target->DepthTexture())
                Shader::SetGlobalTexture("_CameraDepthTexture", target->DepthTexture());
        }
        DrawBatch(*b);
    }
    // With no transparent batch the loop never published it, so that happens here, still ahead of
    // the text.
    if (!depthPublished && camera.DepthTextureMode() && target && target->DepthTexture())
        Shader::SetGlobalTexture("_CameraDepthTexture", target->DepthTexture());
    DrawText(camera);
    // The scissor, depth mask and blending are reset so that later clears and draws do not inherit
    // this camera's settings.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++device.Stats().cameras;
}

}  // namespace ck::render_detail
