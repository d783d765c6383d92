// The post-processing material's shader: the composite of every effect, the bloom chain's steps and the
// blur. Full-screen passes; each reads its blit's source from _MainTex. Pass order is fixed: the pass
// addresses them by index.
//
//   0 Composite        the (blurred) copy back onto the camera target, with the effects the keywords
//                      switch on: USE_ABERRATION, USE_SCREEN_OUTLINE, USE_BLOOM (adds _BloomTex),
//                      USE_ADJUSTMENTS, USE_VIGNETTE, USE_GRAIN, applied in that order
//   1 BloomStep        one down- or up-sampling step between two bloom targets
//   2 BloomFirstStep   the bright part of the copy, into the bloom texture
//   3 Blur             one blur step, down to the blur target or back
//
// Every value is a global shader value the effect settings write; distances are in texels of the
// source for the chains and in fractions of the screen for the composite.

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1/width, 1/height, width, height of the source

float ck_Luma(vec3 c) {
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}

// Four bilinear taps on the diagonals, `reach` texels of the source out. Going down (the target is
// smaller), a reach of 1 covers the 4x4 source texels under a halving or quartering step, and more
// spreads them wider. Going up, the taps sit half a texel out whatever the reach: a smooth tent with
// no holes, so no grid shows when a small target is stretched over a big one.
vec3 ck_FourTaps(vec2 uv, float reach) {
    bool up = ck_ScreenParams.x > _MainTex_TexelSize.z || ck_ScreenParams.y > _MainTex_TexelSize.w;
    vec2 o = _MainTex_TexelSize.xy * (up ? 0.5 : reach);
    return (texture(_MainTex, uv + vec2(o.x, o.y)).rgb + texture(_MainTex, uv + vec2(-o.x, o.y)).rgb +
            texture(_MainTex, uv + vec2(o.x, -o.y)).rgb + texture(_MainTex, uv - o).rgb) * 0.25;
}

#pass Composite
#fragment
uniform sampler2D _BloomTex;
uniform sampler2D _CameraDepthTexture;
uniform float _BloomIntensity;
uniform float _AberrationOffset;
uniform float _Contrast;
uniform float _Brightness;
uniform float _Saturation;
uniform float _GrainIntensity;
uniform vec4 _GrainColor;
uniform float _ScreenOutlineOffset;     // negative
uniform float _ScreenOutlineThreshold;
uniform vec4 _ScreenOutlineColor;
uniform float _VignetteRadius;          // negative
uniform float _VignetteIntensity;
uniform vec4 _VignetteColor;

// One value in 0..1 per pixel and grain frame, from an integer mix of both.
float GrainNoise(vec2 pixel, float frame) {
    uint h = uint(pixel.x) * 73856093u ^ uint(pixel.y) * 19349663u ^ uint(frame) * 83492791u;
    h ^= h >> 13u;
    h *= 0x5bd1e995u;
    h ^= h >> 15u;
    return float(h & 0xffffu) / 65535.0;
}

void main() {
    vec2 uv = ck_UV;
    vec4 source = texture(_MainTex, uv);
    vec3 color = source.rgb;

#ifdef USE_ABERRATION
    // Red outwards, blue inwards, most at the edges.
    vec2 shift = (uv - 0.5) * 2.0 * _AberrationOffset;
    color.r = texture(_MainTex, uv + shift).r;
    color.b = texture(_MainTex, uv - shift).b;
#endif

#ifdef USE_SCREEN_OUTLINE
    // Over a flat face the stored depth changes evenly across the screen, so the depth here against the
    // mean of two opposite neighbours only jumps at a silhouette; of the two sides, the nearer one gets
    // the line. The offset is a fraction of the screen's width, the same distance up.
    float reach = abs(_ScreenOutlineOffset) * 0.5;
    vec2 o = vec2(reach, reach * ck_ScreenParams.x * ck_ScreenParams.w);
    float depth = texture(_CameraDepthTexture, uv).r;
    float across = texture(_CameraDepthTexture, uv + vec2(o.x, 0.0)).r +
                   texture(_CameraDepthTexture, uv - vec2(o.x, 0.0)).r - 2.0 * depth;
    float upDown = texture(_CameraDepthTexture, uv + vec2(0.0, o.y)).r +
                   texture(_CameraDepthTexture, uv - vec2(0.0, o.y)).r - 2.0 * depth;
    float line = smoothstep(_ScreenOutlineThreshold, _ScreenOutlineThreshold * 2.0, max(across, upDown));
    color = mix(color, _ScreenOutlineColor.rgb, line * _ScreenOutlineColor.a);
#endif

#ifdef USE_BLOOM
    // The bloom texture is a quarter of the screen or less: a tent of four taps hides its texels.
    vec2 b = 0.5 / vec2(textureSize(_BloomTex, 0));
    vec3 bloom = texture(_BloomTex, uv + vec2(b.x, b.y)).rgb + texture(_BloomTex, uv + vec2(-b.x, b.y)).rgb +
                 texture(_BloomTex, uv + vec2(b.x, -b.y)).rgb + texture(_BloomTex, uv - b).rgb;
    color += bloom * 0.25 * _BloomIntensity;
#endif

#ifdef USE_ADJUSTMENTS
    color = (color - 0.5) * _Contrast + 0.5 + _Brightness;
    color = mix(vec3(ck_Luma(color)), color, _Saturation);
#endif

#ifdef USE_VIGNETTE
    // 0 in the middle, 1 in the corners; the radius (stored negated) pushes the fade outwards.
    float fromMiddle = length(uv - 0.5) * 1.41421356;
    float fade = smoothstep(0.0, 1.0, fromMiddle * 2.0 + _VignetteRadius);
    color = mix(color, _VignetteColor.rgb, fade * _VignetteIntensity);
#endif

#ifdef USE_GRAIN
    float grain = GrainNoise(uv * ck_ScreenParams.xy, floor(ck_Time * 24.0));
    color = mix(color, _GrainColor.rgb, grain * _GrainIntensity * 0.4);
#endif

    ck_FragColor = vec4(clamp(color, 0.0, 1.0), source.a);
}

#pass BloomStep
#fragment
uniform float _BloomOffset;
void main() {
    ck_FragColor = vec4(ck_FourTaps(ck_UV, _BloomOffset), 1.0);
}

#pass BloomFirstStep
#fragment
uniform float _BloomThreshold;
void main() {
    vec3 c = ck_FourTaps(ck_UV, 1.0);
    // Only what is brighter than the threshold: nothing at the threshold, rising to all of a white.
    // Brightness as the eye sees it, so a saturated colour does not glow like a white.
    float luma = ck_Luma(c);
    float keep = max(luma - _BloomThreshold, 0.0) / max(1.0 - _BloomThreshold, 1e-3) / max(luma, 1e-4);
    ck_FragColor = vec4(c * keep, 1.0);
}

#pass Blur
#fragment
uniform float _BlurOffset;
void main() {
    ck_FragColor = vec4(ck_FourTaps(ck_UV, _BlurOffset), 1.0);
}
