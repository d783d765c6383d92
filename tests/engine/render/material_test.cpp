// Materials and property blocks without a GPU: keywords, values, copies, queues and what batches.
#include "engine/render/material.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace ck {
namespace {

TEST(Material, KeywordsStaySortedWithoutDuplicates) {
    Material m(Shader::Find("Lit"));
    // Enabled against alphabetical order and once twice, so the checks below see both the sorting
    // and the removal of duplicates.
    m.EnableKeyword("USE_VIGNETTE");
    m.EnableKeyword("USE_BLOOM");
    m.EnableKeyword("USE_VIGNETTE");
    EXPECT_TRUE(m.IsKeywordEnabled("USE_BLOOM"));
    EXPECT_EQ(m.Keywords(), (std::vector<std::string>{"USE_BLOOM", "USE_VIGNETTE"}));
    // The key joins the sorted keywords with spaces, so it depends on which keywords are on and
    // not on the order in which they were enabled.
    EXPECT_EQ(m.KeywordKey(), "USE_BLOOM USE_VIGNETTE");
    m.DisableKeyword("USE_BLOOM");
    // Disabling a keyword that is not on must leave the others alone.
    m.DisableKeyword("USE_GRAIN");  // was never on
    EXPECT_FALSE(m.IsKeywordEnabled("USE_BLOOM"));
    EXPECT_EQ(m.KeywordKey(), "USE_VIGNETTE");
    m.SetKeyword("USE_VIGNETTE", false);
    EXPECT_TRUE(m.Keywords().empty());
    EXPECT_EQ(m.KeywordKey(), "");
}

TEST(Material, ValuesByNameAndByIdAreTheSameProperty) {
    Material m(Shader::Find("Lit"));
    m.SetFloat("_Threshold", 0.75f);
    m.SetColor(Shader::PropertyToID("_Tint"), {0.1f, 0.2f, 0.3f, 1});
    auto texture = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", texture);
    m.SetInt("_Iterations", 3);
    // Values set by name are read by id and the other way round, which works only if both lead to
    // the same entry.
    EXPECT_EQ(m.GetFloat(Shader::PropertyToID("_Threshold")), 0.75f);
    EXPECT_EQ(m.GetColor("_Tint"), glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);
    EXPECT_EQ(m.GetInt("_Iterations"), 3);
    EXPECT_TRUE(m.HasProperty("_Tint"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // Reading a colour that was never set gives zeros and does not throw; HasProperty is how to
    // tell it from a stored zero.
    EXPECT_EQ(m.GetColor("_Missing"), glm::vec4(0.0f));
    // Without a name, SetColor writes "_BaseColor", which is also what Color() reads.
    m.SetColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.Color(), glm::vec4(1, 0, 0, 1));
}

TEST(Material, ACopyHasTheValuesAndItsOwnIdentity) {
    auto original = Material::Lit({0, 1, 0, 1});
    original->EnableKeyword("TWO_TONE");
    Material copy(*original);
    // The serial is not copied, so the two materials can be told apart even while all their values
    // agree.
    EXPECT_NE(copy.Serial(), original->Serial());
    EXPECT_EQ(copy.Color(), original->Color());
    EXPECT_TRUE(copy.IsKeywordEnabled("TWO_TONE"));
    // Changing the copy afterwards shows that the values are not shared with the original.
    copy.SetColor({1, 1, 1, 1});
    EXPECT_EQ(original->Color(), glm::vec4(0, 1, 0, 1));
}

TEST(Material, TheQueueFollowsTheShaderTheBlendOverrideAndAnExplicitValue) {
    Material m(Shader::Find("Lit"));
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Opaque);
    // With no explicit queue set, the blend mode decides: alpha blending moves the material from
    // Opaque to Transparent.
    m.SetBlendOverride(BlendMode::Alpha);
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Transparent);
    // An explicit value wins over the queue derived from the blend override, which is still in
    // place here.
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.GetRenderQueue(), 2450);
    // The shader alone can make a material transparent, without any override.
    EXPECT_EQ(Material(Shader::Find("Text")).GetRenderQueue(), RenderQueue::Transparent);
}

TEST(MaterialPropertyBlock, OnlyTheThreeInstancedColoursKeepARendererInItsBatch) {
    // Each case fills a fresh block; `instanced` tells whether its renderer may still be drawn
    // together with others.
    struct Case {
        std::function<void(MaterialPropertyBlock&)> fill;
        bool instanced;
    };
    // An empty block counts as instanced. In the last case one texture next to an allowed colour
    // is enough to take the renderer out of its batch.
    std::vector<Case> cases{
        {[](MaterialPropertyBlock&) {}, true},
        {[](MaterialPropertyBlock& b) {
             b.SetColor("_BaseColor", {1, 0, 0, 1});
         },
         true},
        {[](MaterialPropertyBlock& b) {
             b.SetColor("_Color1", {1, 0, 0, 1});
             b.SetColor("_Color2", {0, 1, 0, 1});
         },
         true},
        {[](MaterialPropertyBlock& b) { b.SetFloat("_ToneSplit", 0.2f); }, false},
        {[](MaterialPropertyBlock& b) {
             b.SetColor("_BaseColor", {1, 0, 0, 1});
             b.SetTexture("_MainTex", Texture2D::White());
         },
         false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        MaterialPropertyBlock block;
        cases[i].fill(block);
        EXPECT_EQ(block.OnlyInstancedColors(), cases[i].instanced) << "case " << i;
    }
}

TEST(MeshRenderer, AMaterialInstanceChangesThisRendererOnly) {
    Scene scene("s", 0);
    auto shared = Material::Lit({0, 0, 1, 1});
    auto& a = scene.CreateGameObject("a").AddComponent<MeshRenderer>(PrimitiveType::Box, shared);
    auto& b = scene.CreateGameObject("b").AddComponent<MeshRenderer>(PrimitiveType::Box, shared);
    // The first call replaces this renderer's shared material with a copy of its own, which
    // SharedMaterial() returns from then on; b keeps the original.
    Material& own = a.MaterialInstance();
    own.SetColor({1, 0, 0, 1});
    EXPECT_EQ(&own, &a.MaterialInstance()) << "made once";
    EXPECT_EQ(a.SharedMaterial().get(), &own);
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_EQ(shared->Color(), glm::vec4(0, 0, 1, 1));
    // A renderer without a material draws the default one, and its instance copies that.
    auto& c = scene.CreateGameObject("c").AddComponent<MeshRenderer>();
    EXPECT_EQ(c.SharedMaterial(), Material::Default());
    // Asking for slot 1 on a renderer with no materials extends its list to two. The green goes
    // into the new copy, so the default material keeps its grey.
    c.MaterialInstance(1).SetColor({0, 1, 0, 1});
    EXPECT_EQ(c.SharedMaterials().size(), 2u);
    EXPECT_EQ(Material::Default()->Color(), glm::vec4(0.8f, 0.8f, 0.8f, 1));
}

TEST(MeshRenderer, TheRegistryHoldsEnabledRenderersOnActiveObjects) {
    auto count = [] { return MeshRenderer::Enabled().size(); };
    // The registry is shared by the whole process, so the test compares with the count at the
    // start instead of assuming zero.
    std::size_t before = count();
    {
        Scene scene("s", 0);
        auto& o = scene.CreateGameObject("o");
        auto& r = o.AddComponent<MeshRenderer>(PrimitiveType::Sphere);
        auto& other = scene.CreateGameObject("p").AddComponent<MeshRenderer>(PrimitiveType::Box);
        EXPECT_EQ(count(), before + 2);
        // Deactivating the object removes its renderer although the component itself stays
        // enabled.
        o.SetActive(false);
        EXPECT_EQ(count(), before + 1);
        o.SetActive(true);
        // The object is active again but the component is now off, so the count stays one short:
        // both must be on for a renderer to be listed.
        r.SetEnabled(false);
        EXPECT_EQ(count(), before + 1);
        EXPECT_EQ(MeshRenderer::Enabled().back(), &other);
        scene.Destroy(other.GetGameObject());
        // Destroy only marks the object; the renderer leaves the registry when the destroys are
        // flushed.
        scene.FlushDestroys();
        EXPECT_EQ(count(), before);
        // Enabled once more so that a registered renderer is left for the scene's destructor to
        // remove.
        r.SetEnabled(true);
        EXPECT_EQ(count(), before + 1);
    }
    EXPECT_EQ(count(), before) << "unloading the scene unregisters";
}

// The renderer reads the draw records, not the renderers: every change to an enabled renderer, and every
// renderer leaving the registry, must show in them.
TEST(MeshRenderer, DrawRecordsFollowTheirRenderers) {
    // Records sit at the same index as their renderers in Enabled(), which is why the sizes must
    // match. A renderer that is not listed gives an index equal to the size, and at() throws. Look
    // the record up anew after each change, since its position can move.
    auto recordOf = [](const MeshRenderer& r) -> const MeshDrawRecord& {
        const auto& enabled = MeshRenderer::Enabled();
        EXPECT_EQ(enabled.size(), MeshRenderer::DrawRecords().size());
        auto at = std::find(enabled.begin(), enabled.end(), &r) - enabled.begin();
        return MeshRenderer::DrawRecords().at(static_cast<std::size_t>(at));
    };
    Scene scene("s", 0);
    // Created before r, so that disabling it at the end takes away an entry that came ahead of
    // r's.
    auto& first = scene.CreateGameObject("first").AddComponent<MeshRenderer>(PrimitiveType::Box);
    auto& r = scene.CreateGameObject("r").AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    EXPECT_EQ(recordOf(r).mesh, r.GetMesh().get());
    EXPECT_EQ(recordOf(r).material, nullptr) << "no material: the default is drawn";
    EXPECT_FALSE(recordOf(r).solo);

    MaterialPropertyBlock block;
    block.SetColor(Material::Color1Id(), {0, 1, 0, 1});
    r.SetPropertyBlock(block);
    // Only the first tone colour is set, and it shows as the mask value 2; clearing the block
    // below brings the mask back to 0.
    EXPECT_EQ(recordOf(r).colorMask, 2);
    EXPECT_EQ(recordOf(r).color1, glm::vec4(0, 1, 0, 1));
    // The block still holds the colour, so it is the added float that makes the renderer solo.
    block.SetFloat(Shader::PropertyToID("_Glow"), 1.0f);
    r.SetPropertyBlock(block);
    EXPECT_TRUE(recordOf(r).solo) << "more than the instanced colours";
    r.ClearPropertyBlock();
    EXPECT_EQ(recordOf(r).colorMask, 0);
    EXPECT_FALSE(recordOf(r).solo);

    auto material = std::make_shared<Material>(Shader::Find("Lit"));
    r.SetSharedMaterial(material);
    EXPECT_EQ(recordOf(r).material, material.get());
    Material& own = r.MaterialInstance();
    // Making an instance swaps the material inside the renderer, and the record must point at the
    // copy rather than at the shared one.
    EXPECT_EQ(recordOf(r).material, &own);
    r.SetSharedMaterials({material, material});
    // The count is of slots, not of different materials: the same one given twice counts as 2.
    EXPECT_EQ(recordOf(r).materialCount, 2u);
    r.SetPrimitive(PrimitiveType::Box);
    EXPECT_EQ(recordOf(r).mesh, r.GetMesh().get());

    // Changed while disabled, then enabled again; and moved by another renderer leaving.
    r.SetEnabled(false);
    // A disabled renderer has no record to update, so enabling it must build one from its current
    // state, here without a mesh.
    r.SetMesh(nullptr);
    r.SetEnabled(true);
    EXPECT_EQ(recordOf(r).mesh, nullptr);
    first.SetEnabled(false);
    // After `first` leaves, the record found at r's index must still describe r and its object, or
    // the wrong thing would be drawn.
    EXPECT_EQ(recordOf(r).renderer, &r);
    EXPECT_EQ(recordOf(r).object, &r.GetGameObject());
}

}  // namespace
}  // namespace ck
