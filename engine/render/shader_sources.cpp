/*
 * Holds the GLSL bodies for drawing lit objects, their shadow map, the sky and sun, edge
 * smoothing, colour grading and UI boxes. None of the texts has a #version line, and several test
 * macros they don't define (SHADOWS, DETAIL, POINT_LIGHTS, PIXEL_FOG, GRADE, TEXTURED), so these
 * must be put ahead of the text before it is compiled. Both halves of a program need the same
 * values, because the macros decide which varyings are declared. The lit and sky vertex shaders
 * call skyColour() without defining it, so skyGradient has to precede them. The lit vertex shader
 * keeps direct light apart from ambient so that its fragment shader can dim just the direct part
 * in shadow.
 */
#include "engine/render/shader_sources.h"

namespace engine {

// Lighting is worked out per vertex: for a directional light on flat-faced shapes it is the
// same as per pixel, and it leaves the pixel shader (what a software rasteriser pays for) a
// shadow lookup and little else. So is the fog, but on huge shapes (PIXEL_FOG 1): across the
// ground it changes too much between two corners to be blended at them.
const std::string_view ShaderSources::litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aFlags;
layout(location = 8) in vec3 aVertexColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
uniform vec3 uEye;
// The fog's colour is sky * x + y: (1, 0) fades into the sky behind, (0, 0) into nothing added
// (light), (0, 1) into nothing taken away (a multiplied shade).
uniform vec2 uFogFill;
#if POINT_LIGHTS != 0
// The lights nearest the view (a colour of nothing for one not in use): xyz where it is, w one
// over its range squared.
uniform vec4 uPointAt[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
#endif
out vec4 vBase;
out vec3 vFogColor;
#if SHADOWS != 0
out vec3 vDirect;
out vec3 vShadowPos;
#endif
#if DETAIL != 0
uniform float uDetailMetres[DETAIL_LAYERS];
out vec2 vDetail;  // where the face lies in its layer's pattern
flat out float vDetailLayer;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    // Inverse-transpose of a rotation-and-scale matrix without inverting it.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 albedo = aColor.rgb * aVertexColor;
    vec3 ambient = albedo * uAmbient * (0.8 + 0.2 * n.y);
    vec3 direct = albedo * uLightColor * diffuse;
    bool unlit = aFlags.y > 0.5;
#if POINT_LIGHTS != 0
    // aFlags.x: 1 when it receives shadows, plus 2 when the near lights reach it. Their light
    // is no shadow's to take away: it goes with the ambient.
    if (aFlags.x > 1.5) {
        vec3 near = vec3(0.0);
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 d = uPointAt[i].xyz - world.xyz;
            float q = dot(d, d);
            float fall = max(1.0 - q * uPointAt[i].w, 0.0);
            // Wrapped a little round the far side: a lamp's light scatters off what stands about.
            float facing = clamp((dot(n, d) * inversesqrt(max(q, 1e-4)) + 0.4) / 1.4, 0.0, 1.0);
            near += uPointColor[i] * (fall * fall * facing);
        }
        ambient += albedo * near;
    }
#endif
    // Far things fade into the sky behind them.
    vec3 view = normalize(world.xyz - uEye);
    vec3 fogColour = skyColour(view) * uFogFill.x + uFogFill.y;
    vFogColor = fogColour;
    vec3 sheen = vec3(0.0);
    if (aFlags.z > 0.0) {
        // Glass mirrors more of the sky at a glancing look; what it mirrors below the horizon is
        // the street, darker than the sky.
        vec3 r = reflect(view, n);
        float glance = 1.0 - abs(dot(view, n));
        sheen = skyColour(r) * (aFlags.z * (0.35 + 0.65 * glance * glance) * (r.y < 0.0 ? 0.6 : 1.0));
    }
#if DETAIL != 0
    // Only what takes detail is drawn with it: aFlags.w is its layer, from 1.
    int layer = clamp(int(aFlags.w + 0.5) - 1, 0, DETAIL_LAYERS - 1);
    vec2 across = abs(n.y) > 0.5 ? world.xz : vec2(world.x + world.z, world.y);
    vDetail = across / uDetailMetres[layer];
    vDetailLayer = float(layer);
#endif
#if SHADOWS != 0
    bool receives = mod(aFlags.x, 2.0) > 0.5 && !unlit;
    vec3 base = sheen + (unlit ? albedo : (receives ? ambient : ambient + direct));
    vDirect = receives ? direct : vec3(0.0);
    vShadowPos = (uShadowMatrix * world).xyz;
#else
    vec3 base = sheen + (unlit ? albedo : ambient + direct);
#endif
#if PIXEL_FOG != 0
    // Depth along the view interpolates exactly across a huge face; it is clamped per pixel
    // (clamped at the corners, a face reaching past the draw distance would not fade).
    vBase = vec4(base, gl_Position.w);
#else
    // The light a shadow may take away fades into the fog with the rest.
    float fog = clamp((gl_Position.w - uFog.x) * uFog.y, 0.0, 1.0);
    float f = fog * fog;
    vBase = vec4(mix(base, fogColour, f), 1.0);
#if SHADOWS != 0
    vDirect *= 1.0 - f;
#endif
#endif
}
)";

// A point outside the shadow map counts as lit, so nothing darkens beyond its border. With
// uShadowStrength 0.6, full shadow leaves 0.4 of the direct light. The detail texel scales the
// colour round 1: with uDetailFade 1/40 at depth 10, share is 0.75, so a texel of 0.5 changes
// nothing and a texel of 1 gives 1.75 times. With PIXEL_FOG, vBase.a is the depth, not an opacity:
// uFog (100, 0.01) at depth 150 gives 0.5, squared to 0.25. That fog comes last so that it covers
// shadow and detail too.
const std::string_view ShaderSources::litFragment = R"(
in vec4 vBase;
in vec3 vFogColor;
#if SHADOWS != 0
in vec3 vDirect;
in vec3 vShadowPos;
#endif
uniform float uShadowStrength;
uniform float uAlpha;
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;
#if DETAIL != 0
in vec2 vDetail;
flat in float vDetailLayer;
uniform sampler2DArray uDetail;
uniform float uDetailFade;  // 1 / the distance it is gone by
uniform float uDetailSize;  // texels across a layer
#endif
layout(location = 0) out vec4 fragColor;

#if SHADOWS != 0
float lightVisible() {
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One comparison: filtered (soft) or nearest (hard), as the map's sampler is set.
    return texture(uShadowMap, p);
}
#endif

void main() {
    vec3 color = vBase.rgb;
#if SHADOWS != 0
    color += vDirect * mix(1.0 - uShadowStrength, 1.0, lightVisible());
#endif
#if DETAIL != 0
    // Fading out with the depth (gl_FragCoord.w is one over it).
    float share = clamp(1.0 - uDetailFade / gl_FragCoord.w, 0.0, 1.0);
    // Fetched, not filtered: a software rasteriser pays several times as much for a filtered look.
    ivec3 texel = ivec3(ivec2(fract(vDetail) * uDetailSize), int(vDetailLayer));
    color *= 1.0 + share * (2.0 * texelFetch(uDetail, texel, 0).r - 1.0);
#endif
#if PIXEL_FOG != 0
    float fog = clamp((vBase.a - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, vFogColor, fog * fog);
#endif
    fragColor = vec4(color, uAlpha);
}
)";

const std::string_view ShaderSources::shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The white carries no information. What the lit pass compares against through its sampler2DShadow
// is depth, which the rasteriser takes from gl_Position.
const std::string_view ShaderSources::shadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex attributes: the corners come from gl_VertexID, so the draw must be a triangle
// strip of four vertices starting at 0. The ids 0 to 3 give (0,0), (1,0), (0,1) and (1,1); id 2,
// for one, lands at clip (-1, 1), the top left, with vUv (0, 1).
const std::string_view ShaderSources::gradeVertex = R"(
out vec2 vUv;
void main() {
    // A strip of four over the viewport: a software rasteriser fills a rectangle faster than
    // the big triangle that covers it.
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The order of the steps matters: exposure and tint first, then contrast about mid grey, then
// saturation, then the vignette. A channel of 0.4 with exposure 1.5 and a white tint becomes 0.6,
// and contrast 1.2 takes it to 0.62. Values may leave 0 to 1 on the way, so the clamp waits until
// the end. At a corner dot(d, d) is 0.5, so the doubling makes uVignette exactly the share of
// light lost there; the middle of a side loses half as much. With GRADE 0 the scene's alpha passes
// through, otherwise alpha is 1.
const std::string_view ShaderSources::gradeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uTint;
uniform float uVignette;
layout(location = 0) out vec4 fragColor;
void main() {
#if GRADE == 0
    fragColor = texture(uScene, vUv);
#else
    vec3 c = texture(uScene, vUv).rgb;
    c *= uExposure * uTint;
    c = (c - 0.5) * uContrast + 0.5;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uSaturation);
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * dot(d, d) * 2.0;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
#endif
}
)";

// Drawn as a four-vertex strip like gradeVertex, but reading just part of the copy: with uUvRect
// (0.1, 0.2, 0.5, 0.5) the top right corner samples (0.6, 0.7). The rectangle must line up pixel
// for pixel with the target. smoothFragment discards flat areas, which leaves the pixels already
// there, so a shifted rectangle would move the smoothed edges against their surroundings.
const std::string_view ShaderSources::smoothVertex = R"(
uniform vec4 uUvRect;  // where the drawn rectangle lies in the copy: corner, size
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = uUvRect.xy + p * uUvRect.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A pixel on a contrasty edge takes the mean of taps along the edge, whose way is read from the
// brightness of the four corners around it (each tap half a pixel off, so the mean of the two
// by two pixels there). Two taps near it, or four reaching farther when their mean stays in the
// neighbourhood's range of brightness (past it, the far taps crossed another edge).
const std::string_view ShaderSources::smoothFragment = R"(
in vec2 vUv;
uniform sampler2D uCopy;
uniform vec2 uTexel;  // one pixel of the copy
layout(location = 0) out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 tap(vec2 uv) { return texture(uCopy, uv).rgb; }
void main() {
    vec3 m = texture(uCopy, vUv).rgb;
    float nw = luma(tap(vUv + vec2(-0.5, 0.5) * uTexel));
    float ne = luma(tap(vUv + vec2(0.5, 0.5) * uTexel));
    float sw = luma(tap(vUv + vec2(-0.5, -0.5) * uTexel));
    float se = luma(tap(vUv + vec2(0.5, -0.5) * uTexel));
    float lm = luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    // Flat stretches keep their pixels as drawn, and their fine detail.
    if (hi - lo < max(0.0625, hi * 0.125)) discard;
    vec2 along = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float soften = max((nw + ne + sw + se) * 0.03125, 0.0078125);
    along *= 1.0 / (min(abs(along.x), abs(along.y)) + soften);
    along = clamp(along, vec2(-4.0), vec2(4.0)) * uTexel;
    vec3 nearMean = 0.5 * (tap(vUv - along * (1.0 / 6.0)) + tap(vUv + along * (1.0 / 6.0)));
    vec3 farMean = 0.5 * nearMean + 0.25 * (tap(vUv - along * 0.5) + tap(vUv + along * 0.5));
    float lf = luma(farMean);
    fragColor = vec4((lf < lo || lf > hi) ? nearMean : farMean, 1.0);
}
)";

// Has no main(): it is a piece to put in front of shaders that call skyColour(). Sharing it makes
// distant fog and reflections on glass agree with the sky drawn behind them. It expects a
// direction of unit length. The clamp also keeps pow() from a negative base, for which GLSL
// defines no result. At up 0.25 the blend is about 0.47 of the way to the zenith; with uSkyOn 0
// the horizon's colour is returned in every direction.
const std::string_view ShaderSources::skyGradient = R"(
uniform vec3 uSkyHorizon;
uniform vec3 uSkyZenith;
uniform float uSkyOn;
// The horizon's colour (the fog's) low down, the zenith's overhead; below the horizon the
// far ground has faded to the horizon's colour.
vec3 skyColour(vec3 dir) {
    float up = clamp(dir.y, 0.0, 1.0);
    return mix(uSkyHorizon, uSkyZenith, uSkyOn * pow(up, 0.55));
}
)";

// The sky is worked out at the corners of a grid over the screen and blended between them: a
// software rasteriser then pays no more for it than for a clear.
const std::string_view ShaderSources::skyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec2 uGrid;  // columns, rows
uniform float uFirstRow;
uniform float uClouds;
uniform vec3 uCloudColor;
out vec3 vColor;
float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), u.x),
               u.y);
}
// Clouds on a layer overhead, where the view through this corner meets it: soft heaps of two
// sizes, thinning out low down toward the horizon.
float cloudCover(vec3 dir) {
    if (uClouds <= 0.0 || dir.y <= 0.02) return 0.0;
    vec2 p = dir.xz / dir.y * 1.3;
    float heap = 0.65 * noise(p) + 0.35 * noise(p * 2.7 + 11.0);
    float edge = 1.0 - uClouds;
    return smoothstep(edge - 0.05, edge + 0.25, heap) * smoothstep(0.02, 0.3, dir.y);
}
void main() {
    // Row uFirstRow + gl_InstanceID (from the bottom), a strip of quads across the screen.
    float column = float(gl_VertexID >> 1), row = uFirstRow + float(gl_InstanceID) + float(gl_VertexID & 1);
    vec2 p = vec2(column / uGrid.x, row / uGrid.y) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vColor = mix(skyColour(dir), uCloudColor, 0.9 * cloudCover(dir));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Gradient and clouds arrive already blended from skyVertex, so cloud shapes smaller than a grid
// cell are lost. Each instance there is one row of the grid, a strip of 2 * (columns + 1)
// vertices: 16 columns take 34. The vertices lie at depth 1, the far plane, so if depth testing is
// on, its comparison must let equal depths pass over a cleared buffer.
const std::string_view ShaderSources::skyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The sun: a small quad at the far plane where the light comes from, a disc with a glow.
const std::string_view ShaderSources::sunVertex = R"(
uniform vec4 uSunClip;   // the sun's place in clip space
uniform vec2 uSunSize;   // half the quad, in clip units over w
out vec2 vAt;
void main() {
    vAt = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec2 centre = uSunClip.xy / uSunClip.w;
    gl_Position = vec4(centre + vAt * uSunSize, 1.0, 1.0);
}
)";

// The brightness goes into alpha, so blending must be on for the glow to fade into the sky. The
// halo falls to nothing at r = 1, the middle of the quad's sides, which leaves the corners empty
// and hides the square outline; at r = 0.5 it adds 0.175. sunVertex divides by uSunClip.w, so the
// sun should be drawn only while w is positive: a negative w would mirror a sun behind the viewer
// onto the screen.
const std::string_view ShaderSources::sunFragment = R"(
in vec2 vAt;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vAt);
    float glow = smoothstep(0.16, 0.12, r) + 0.35 * (1.0 - smoothstep(0.0, 1.0, r));
    fragColor = vec4(uSunColor, glow);
}
)";

// Positions are in units of uReference with the origin at the bottom left and y upward: for a
// reference of 1920 by 1080, (960, 270) lands at clip (0, -0.5). The result depends on the
// viewport alone, so the layout stretches with it. vShape is flat and taken from one vertex of
// each triangle, so all the corners of a box must carry the same values.
const std::string_view ShaderSources::uiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
uniform vec2 uReference;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition / uReference * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape holds half the width, half the height and the corner radius, and vLocal is measured from
// the box's centre. A radius of 0 skips the rounding. For half sizes 50 by 20 and radius 8, the
// point (50, 0) gives d = 0 and half coverage, while the corner (50, 20) gives d of about 3.3 and
// vanishes at uPixelScale 1. uPixelScale turns d into pixels, which keeps the rim one pixel wide
// at any scale. Coverage changes alpha and leaves the colour alone, so it suits blending with
// colour not premultiplied.
const std::string_view ShaderSources::uiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec3 vShape;
uniform sampler2D uTexture;
uniform float uPixelScale;
layout(location = 0) out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 c = texture(uTexture, vUv) * vColor;
#else
    // A plain colour: no lookup (most of the HUD's boxes). A software rasteriser runs both
    // sides of a branch, so the two are separate programs.
    vec4 c = vColor;
#endif
    if (vShape.z > 0.0) {
        // Rounded rectangle: signed distance to the edge, a one-pixel soft rim.
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c.a *= clamp(0.5 - d * uPixelScale, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace engine
