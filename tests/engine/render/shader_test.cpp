// Shader text: passes and their state, the errors that name a line, property ids and global values.
#include "engine/render/shader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace ck {
namespace {

TEST(Shader, PassesKeepTheirStateStagesAndLines) {
    auto result = Shader::FromSource("fx", R"(uniform float _Amount;
#pass First
#blend additive   // glow
#cull off
#ztest always
#zwrite off
#fragment
void main() { ck_FragColor = vec4(_Amount); }
#pass Second
#vertex
void main() { gl_Position = vec4(ck_Position, 1.0); }
#fragment
void main() { ck_FragColor = vec4(1.0); }
)");
    // This must be an ASSERT, because the next line dereferences the pointer; the parser's message
    // is printed if it is null.
    ASSERT_TRUE(result.shader) << result.error;
    const Shader& s = *result.shader;
    ASSERT_EQ(s.PassCount(), 2);
    EXPECT_THAT(s.Common(), ::testing::HasSubstr("uniform float _Amount;"));
    const ShaderPass& first = s.Pass(0);
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.blend, BlendMode::Additive);
    EXPECT_EQ(first.cull, CullMode::Off);
    EXPECT_EQ(first.zTest, DepthTest::Always);
    EXPECT_FALSE(first.zWrite);
    EXPECT_TRUE(first.vertex.empty()) << "no #vertex: a full-screen pass";
    EXPECT_EQ(first.fragmentLine, 8);
    EXPECT_THAT(first.fragment, ::testing::HasSubstr("_Amount"));
    const ShaderPass& second = s.Pass(1);
    // The second pass sets no state, so these are the defaults. They also show that additive
    // blending and the disabled depth write do not carry over from the first pass.
    EXPECT_EQ(second.blend, BlendMode::Off);
    EXPECT_TRUE(second.zWrite);
    EXPECT_EQ(second.vertexLine, 11);
    EXPECT_THAT(second.vertex, ::testing::HasSubstr("gl_Position"));
    EXPECT_EQ(s.FindPass("Second"), 1);
    EXPECT_EQ(s.FindPass("Third"), -1);
    EXPECT_EQ(s.DefaultRenderQueue(), RenderQueue::Transparent) << "the first pass blends";
}

struct BadShader {
    const char* name;
    const char* source;
    const char* error;  // part of the message, which starts with the shader name and line
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadShader's namespace.
// It makes a failing case print its name.
void PrintTo(const BadShader& c, std::ostream* os) {
    *os << c.name;
}

class ShaderErrors : public ::testing::TestWithParam<BadShader> {};

TEST_P(ShaderErrors, NameTheLineAndTheProblem) {
    auto result = Shader::FromSource("bad", GetParam().source);
    EXPECT_FALSE(result.shader);
    EXPECT_THAT(result.error, ::testing::HasSubstr(GetParam().error));
    // This holds for each case, including NoPass and NoFragment, whose expected text gives no line
    // number.
    EXPECT_THAT(result.error, ::testing::StartsWith("bad:"));
}

// Lines count from 1 and include directives: in TwoFragments the second #fragment is the fourth
// line, hence bad:4. The name field becomes the test's suffix, so it must be unique and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderErrors,
    ::testing::Values(BadShader{"Version", "#version 330\n#pass P\n#fragment\nvoid main(){}\n",
                                "bad:1: leave out #version"},
                      BadShader{"StageBeforePass", "#fragment\nvoid main(){}\n",
                                "bad:1: #fragment before the first #pass"},
                      BadShader{"UnknownBlend", "#pass P\n#blend screen\n#fragment\nvoid main(){}\n",
                                "bad:2: #blend does not take 'screen'"},
                      BadShader{"CodeBeforeStage", "#pass P\nfloat x;\n#fragment\nvoid main(){}\n",
                                "bad:2: code in pass P before its #vertex or #fragment"},
                      BadShader{"NoPass", "uniform float x;\n", "no #pass"},
                      BadShader{"NoFragment", "#pass P\n#vertex\nvoid main(){}\n", "pass P has no #fragment"},
                      BadShader{"TwoFragments", "#pass P\n#fragment\nvoid main(){}\n#fragment\n",
                                "bad:4: a second #fragment in pass P"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shader, BuiltinsAreSharedAndUnknownNamesAreNull) {
    for (const char* name : {"Lit", "Unlit", "Text", "Blit"}) {
        auto shader = Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        // Compares pointers, not contents: a second lookup must return the same shader object.
        EXPECT_EQ(shader, Shader::Find(name));
        EXPECT_GE(shader->PassCount(), 1);
    }
    EXPECT_FALSE(Shader::Find("Standard"));
}

TEST(Shader, LoadReadsAFileAndNamesAMissingOne) {
    auto missing = Shader::Load("/nonexistent/post.shader");
    EXPECT_FALSE(missing.shader);
    EXPECT_THAT(missing.error, ::testing::HasSubstr("/nonexistent/post.shader"));
}

TEST(Shader, PropertyIdsAreStablePerName) {
    int bloom = Shader::PropertyToID("_BloomTex");
    EXPECT_GT(bloom, 0);
    EXPECT_EQ(Shader::PropertyToID("_BloomTex"), bloom);
    EXPECT_NE(Shader::PropertyToID("_TempRT1"), bloom);
    EXPECT_EQ(Shader::PropertyName(bloom), "_BloomTex");
}

TEST(Shader, GlobalValuesAreSharedUntilReplaced) {
    // Global values are static and outlive a test, so the test clears them first, to be
    // independent of what ran before, and again at the end.
    Shader::ClearGlobals();
    Shader::SetGlobalFloat("_BloomIntensity", 2.5f);
    // Setting by id and reading by name, then the reverse for the texture, shows that both
    // overloads reach the same entry.
    Shader::SetGlobalVector(Shader::PropertyToID("_VignetteColor"), {1, 0, 0, 1});
    auto texture = std::make_shared<RenderTexture>(4, 4);
    Shader::SetGlobalTexture("_BloomTex", texture);
    EXPECT_EQ(Shader::GetGlobalFloat("_BloomIntensity"), 2.5f);
    EXPECT_EQ(Shader::GetGlobalVector("_VignetteColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Shader::GetGlobalTexture(Shader::PropertyToID("_BloomTex")), texture);
    // An unset name reads as zero or null instead of failing.
    EXPECT_EQ(Shader::GetGlobalFloat("_NeverSet"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalTexture("_NeverSet"), nullptr);
    Shader::SetGlobalFloat("_BloomIntensity", 1.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_BloomIntensity"), 1.0f);
    Shader::ClearGlobals();
    // The local pointer still holds the texture here, so null means that the entry was removed,
    // not that the texture died.
    EXPECT_EQ(Shader::GetGlobalTexture("_BloomTex"), nullptr);
}

}  // namespace
}  // namespace ck
