// The built-in shaders: flat-shaded lit and unlit surfaces, world text, overlays and the copy blit.
#include "engine/render/detail/builtin_shaders.h"

#include <string>

namespace ck::render_detail {
namespace {

// Shared by Lit and Unlit; Unlit is this text behind `#define UNLIT 1`. Vertex normals are not read: every
// face is lit with its own plane.
constexpr const char* kSurface = R"(uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _ToneSplit;

#pass Forward
#vertex
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 world = ck_InstanceModel * vec4(ck_Position, 1.0);
    vWorld = world.xyz;
    vUV = ck_UV0;
#ifdef TWO_TONE
    vec4 tone = ck_Position.y > _ToneSplit ? ck_InstanceColor2 : ck_InstanceColor1;
#elif defined(TONE_BY_UV)
    vec4 tone = ck_UV0.x > 0.5 ? ck_InstanceColor2 : ck_InstanceColor1;
#else
    vec4 tone = ck_InstanceColor1;
#endif
    vColor = ck_InstanceBaseColor * ck_Color * tone;
    gl_Position = ck_MatrixVP * world;
}
#fragment
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
void main() {
    vec4 albedo = vColor;
#ifdef TEXTURED
    albedo *= texture(_MainTex, vUV);
#endif
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
    // Flat shading: the face's normal from how the position changes across the screen (the triangle's
    // plane, facing the camera), so meshes can share vertices between faces.
    vec3 face = cross(dFdy(vWorld), dFdx(vWorld));
    vec3 n = dot(face, face) > 0.0 ? normalize(face) : vec3(0.0, 1.0, 0.0);
    vec3 ambient = mix(ck_AmbientGround, ck_AmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + ck_LightColor * max(dot(n, ck_LightDirection), 0.0));
#endif
#ifdef EMISSION
    color += _EmissionColor.rgb;
#endif
    ck_FragColor = vec4(ck_ApplyFog(color, vWorld), albedo.a);
}
)";

// World text whose vertices are already in world space: only ck_MatrixVP is applied, no model
// matrix. Text before the first #pass reaches both stages, so ck_GlyphCoverage sits behind
// CK_FRAGMENT, because fwidth exists only in fragment shaders. With d changing by 0.1 per pixel, w
// is 0.07 and coverage ramps from 0.43 to 0.57. The 1e-3 floor keeps the two smoothstep edges
// apart where d is flat, since equal edges are undefined.
constexpr const char* kText = R"(uniform sampler2D _MainTex;

#ifdef CK_FRAGMENT
// Signed distance in .r: 0.5 on the outline; fwidth keeps the edge one pixel soft at any size.
float ck_GlyphCoverage(vec2 uv) {
    float d = texture(_MainTex, uv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    return smoothstep(0.5 - w, 0.5 + w, d);
}
#endif

#pass Text
#blend alpha
#cull off
#zwrite off
#vertex
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUV = ck_UV0;
    vColor = ck_Color;
    vWorld = ck_Position;
    gl_Position = ck_MatrixVP * vec4(ck_Position, 1.0);
}
#fragment
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
void main() {
    ck_FragColor = vec4(ck_ApplyFog(vColor.rgb, vWorld), vColor.a * ck_GlyphCoverage(vUV));
}
)";

// Screen-space pieces: images (tinted texture) and glyphs; ck_Normal.x is 1 for a glyph vertex.
constexpr const char* kOverlay = R"(uniform sampler2D _MainTex;

#pass Overlay
#blend alpha
#cull off
#ztest always
#zwrite off
#vertex
out vec2 vUV;
out vec4 vColor;
out float vGlyph;
void main() {
    vUV = ck_UV0;
    vColor = ck_Color;
    vGlyph = ck_Normal.x;
    gl_Position = ck_MatrixVP * vec4(ck_Position, 1.0);
}
#fragment
in vec2 vUV;
in vec4 vColor;
in float vGlyph;
void main() {
    vec4 t = texture(_MainTex, vUV);
    if (vGlyph > 0.5) {
        float w = max(fwidth(t.r) * 0.7, 1e-3);
        ck_FragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, t.r));
    } else {
        ck_FragColor = t * vColor;
    }
}
)";

// The pass has no #vertex part, which is how Device::Build recognises a full-screen pass: it then
// supplies kFullScreenVertex and declares ck_UV for the fragment stage. Device::Blit falls back to
// this shader when there is no material or the material has no shader.
constexpr const char* kBlit = R"(uniform sampler2D _MainTex;

#pass Copy
#fragment
void main() {
    ck_FragColor = texture(_MainTex, ck_UV);
}
)";

}  // namespace

// Names must match exactly, case included. The returned text lives until the program ends, so
// callers neither copy nor free it.
const char* BuiltinShaderSource(std::string_view name) {
    // The define has to stand ahead of the first #pass to land in the text shared by both stages.
    // The joined string is static because its c_str() is handed out and would dangle if the string
    // were a local.
    static const std::string unlit = std::string("#define UNLIT 1\n") + kSurface;
    if (name == "Lit") return kSurface;
    if (name == "Unlit") return unlit.c_str();
    if (name == "Text") return kText;
    if (name == "Overlay") return kOverlay;
    if (name == "Blit") return kBlit;
    return nullptr;
}

}  // namespace ck::render_detail
