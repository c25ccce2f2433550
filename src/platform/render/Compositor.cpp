#include "platform/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace plat {

namespace {

constexpr uint32_t kRB = 0x00FF00FF;

// x * f / 256 on the two 8-bit lanes held at bits 0-7 and 16-23 (f in 0..256).
inline uint32_t scaleLanes(uint32_t lanes, uint32_t f) { return ((lanes * f) >> 8) & kRB; }

inline uint32_t scalePixel(uint32_t p, uint32_t f) {
    return scaleLanes(p & kRB, f) | (scaleLanes((p >> 8) & kRB, f) << 8);
}

// x * k / 255, rounded, on two lanes (k in 0..255).
inline uint32_t mulDiv255(uint32_t lanes, uint32_t k) {
    uint32_t t = lanes * k + 0x00800080;
    return (((t >> 8) & kRB) + t) >> 8 & kRB;
}

// Premultiplied source over destination.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (s == 0) return d;
    uint32_t k = 255 - sa;
    return s + (mulDiv255(d & kRB, k) | (mulDiv255((d >> 8) & kRB, k) << 8));
}

inline uint32_t texel(const Image& s, int x, int y) {
    if (unsigned(x) >= unsigned(s.width) || unsigned(y) >= unsigned(s.height)) return 0;
    return s.row(y)[x];
}

bool near(double v, double target, double eps) { return std::abs(v - target) < eps; }

// Two horizontally adjacent texels as eight 16-bit lanes; GCC and Clang turn this into
// SSE2 or NEON, which blends both texel pairs of a bilinear sample at once.
typedef uint16_t Lanes8 __attribute__((vector_size(16)));
typedef uint16_t Lanes4 __attribute__((vector_size(8)));
typedef uint8_t Bytes8 __attribute__((vector_size(8)));
typedef uint8_t Bytes4 __attribute__((vector_size(4)));

inline Lanes8 widenPair(uint64_t pair) {
    Bytes8 b;
    std::memcpy(&b, &pair, 8);
    return __builtin_convertvector(b, Lanes8);
}

// Bilinear blend of the texel pairs (top-left, top-right) and (bottom-left, bottom-right);
// fu and fv are the fractions out of 256.
inline uint32_t bilinear(uint64_t top, uint64_t bottom, uint16_t fu, uint16_t fv) {
    Lanes8 vert = (widenPair(top) * uint16_t(256 - fv) + widenPair(bottom) * fv) >> 8;
    Lanes4 left = __builtin_shufflevector(vert, vert, 0, 1, 2, 3);
    Lanes4 right = __builtin_shufflevector(vert, vert, 4, 5, 6, 7);
    Lanes4 mixed = (left * uint16_t(256 - fu) + right * fu) >> 8;
    Bytes4 b = __builtin_convertvector(mixed, Bytes4);
    uint32_t p;
    std::memcpy(&p, &b, 4);
    return p;
}

inline uint64_t pair(uint32_t left, uint32_t right) { return uint64_t(left) | (uint64_t(right) << 32); }

// The clip boxes of a canvas, or the whole canvas when it has none.
template <class F>
void eachBox(const Canvas& dst, F&& f) {
    if (dst.clipCount <= 0) {
        f(PixelBox{0, 0, dst.width, dst.height});
        return;
    }
    for (int i = 0; i < dst.clipCount; ++i) {
        const PixelBox& c = dst.clips[i];
        PixelBox b{std::max(0, c.x0), std::max(0, c.y0), std::min(dst.width, c.x1), std::min(dst.height, c.y1)};
        if (!b.empty()) f(b);
    }
}

void straight(const Canvas& dst, const Image& src, int ox, int oy, uint32_t a256) {
    // In locals, so the copies and blends called for each run do not make them be read again.
    const Runs::Run* const runs = src.runs ? src.runs->runs.data() : nullptr;
    const uint32_t* const rowAt = src.runs ? src.runs->rowAt.data() : nullptr;
    const uint32_t* const px = src.px;
    const std::ptrdiff_t dstStride = dst.stride, srcStride = src.stride;
    uint32_t* const dstPx = dst.px;
    eachBox(dst, [&](const PixelBox& box) {
        int x0 = std::max(box.x0, ox), y0 = std::max(box.y0, oy);
        int x1 = std::min(box.x1, ox + src.width), y1 = std::min(box.y1, oy + src.height);
        if (x0 >= x1) return;
        // Runs are in source columns; [sx0, sx1) is what lands inside the box.
        const int sx0 = x0 - ox, sx1 = x1 - ox;
        for (int y = y0; y < y1; ++y) {
            uint32_t* d = dstPx + std::ptrdiff_t(y) * dstStride;
            const uint32_t* s = px + std::ptrdiff_t(y - oy) * srcStride;
            if (!runs) {
                blendSpan(d + x0, s + sx0, x1 - x0, a256);
                continue;
            }
            uint32_t i = rowAt[size_t(y - oy)];
            const uint32_t e = rowAt[size_t(y - oy) + 1];
            // A wide picture has many runs a row, and a box far along it (one of the many a
            // snowy frame repaints) starts at the first run that reaches it.
            if (e - i > 8 && sx0 > 0)
                i = uint32_t(std::upper_bound(runs + i, runs + e, sx0,
                                              [](int x, const Runs::Run& r) { return x < r.x1; }) -
                             runs);
            for (; i < e; ++i) {
                const Runs::Run& r = runs[i];
                int a = std::max(r.x0, sx0), b = std::min(r.x1, sx1);
                if (a >= b) {
                    if (r.x0 >= sx1) break;
                    continue;
                }
                if (r.kind == Runs::Opaque && a256 >= 256)
                    std::memcpy(d + ox + a, s + a, size_t(b - a) * 4);
                else
                    blendSpan(d + ox + a, s + a, b - a, a256);
            }
        }
    });
}

// Two channels of a and b mixed as f/256 of b, on the lanes at bits 0-7 and 16-23: the
// sums stay within 16 bits a lane, so this is the 16-bit lane arithmetic of bilinear().
inline uint32_t mixLanes(uint32_t a, uint32_t b, uint32_t f) {
    return (((a & kRB) * (256 - f) + (b & kRB) * f) >> 8) & kRB;
}
inline uint32_t mixPixels(uint32_t a, uint32_t b, uint32_t f) {
    return mixLanes(a, b, f) | (mixLanes(a >> 8, b >> 8, f) << 8);
}

// The bilinear sample of src at 16.16 fixed-point texel coordinates (U, V).
inline uint32_t sample(const Image& src, int64_t U, int64_t V) {
    const int iu = int(U >> 16), iv = int(V >> 16);
    const uint32_t fu = uint32_t(U >> 8) & 0xFF, fv = uint32_t(V >> 8) & 0xFF;
    if (iu >= 0 && iv >= 0 && iu + 1 < src.width && iv + 1 < src.height) {
        const uint32_t* r0 = src.row(iv) + iu;
        const uint32_t* r1 = r0 + src.stride;
        uint64_t top, bottom;
        std::memcpy(&top, r0, 8);
        std::memcpy(&bottom, r1, 8);
        if ((top | bottom) == 0) return 0;  // clear margins of the drawing
        return bilinear(top, bottom, uint16_t(fu), uint16_t(fv));
    }
    return bilinear(pair(texel(src, iu, iv), texel(src, iu + 1, iv)),
                    pair(texel(src, iu, iv + 1), texel(src, iu + 1, iv + 1)), uint16_t(fu), uint16_t(fv));
}

}  // namespace

// Eight pixels at a time as sixteen 16-bit lanes: the blue/red and green/alpha pairs of
// the scalar code, whose products all fit 16 bits, so the result is the same to the bit.
// Built for AVX2 and for the baseline, the processor's best chosen when the program loads.
// The choice is made while the program loads, before a thread sanitizer is set up, so a
// build with one has the baseline loops only.
#if defined(__x86_64__) && defined(__linux__) && !defined(__ANDROID__) && !defined(__SANITIZE_THREAD__)
#define VESSA_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define VESSA_WIDE_LANES
#endif

typedef uint32_t Px8 __attribute__((vector_size(32)));
typedef uint16_t Lanes16 __attribute__((vector_size(32)));

// Eight pixels of a and b mixed channel by channel as w/256 of b and g/256 of a (g + w = 256
// in every lane): mixLanes() eight at a time. Inlined into each build of its callers.
__attribute__((always_inline)) inline void mix8(Px8& out, const Px8& a, const Px8& b, const Lanes16& g,
                                                const Lanes16& w) {
    Px8 rb = Px8((Lanes16(a & kRB) * g + Lanes16(b & kRB) * w) >> 8) & kRB;
    Px8 ag = Px8((Lanes16((a >> 8) & kRB) * g + Lanes16((b >> 8) & kRB) * w) >> 8) & kRB;
    out = rb | (ag << 8);
}

// out[i]: a[i] and b[i] mixed as f/256 of b, channel by channel.
VESSA_WIDE_LANES
void mixSpan(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t f) {
    const uint32_t g = 256 - f;
    const Lanes16 wf = Lanes16(Px8{} + (f | (f << 16))), wg = Lanes16(Px8{} + (g | (g << 16)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Px8 x, y, o;
        std::memcpy(&x, a + i, 32);
        std::memcpy(&y, b + i, 32);
        mix8(o, x, y, wg, wf);
        std::memcpy(out + i, &o, 32);
    }
    for (; i < n; ++i) out[i] = mixPixels(a[i], b[i], f);
}

// out[i]: v[u >> 16] and v[(u >> 16) + 1] mixed as ((u >> 8) & 255)/256 of the second, for
// u = U + i * du (16.16 fixed point).
VESSA_WIDE_LANES
void mixSpanStepping(uint32_t* out, const uint32_t* v, int64_t U, int64_t du, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Px8 x, y, f;
        for (int k = 0; k < 8; ++k, U += du) {
            const int iu = int(U >> 16);
            x[k] = v[iu];
            y[k] = v[iu + 1];
            f[k] = uint32_t(U >> 8) & 0xFF;
        }
        const Lanes16 wf = Lanes16(f | (f << 16)), wg = Lanes16((256 - f) | ((256 - f) << 16));
        Px8 o;
        mix8(o, x, y, wg, wf);
        std::memcpy(out + i, &o, 32);
    }
    for (; i < n; ++i, U += du) {
        const int iu = int(U >> 16);
        out[i] = mixPixels(v[iu], v[iu + 1], uint32_t(U >> 8) & 0xFF);
    }
}

// out[i]: the bilinear sample of src at (U + i * du, V + i * dv), 16.16 fixed point.
VESSA_WIDE_LANES
void bilinearSpan(uint32_t* out, const Image& src, int64_t U, int64_t V, int64_t du, int64_t dv, int n) {
    // Samples move along a straight line, so when the first and last of eight lie inside
    // the image with their right and lower neighbours, all eight do.
    auto inside = [&](int64_t u, int64_t v) {
        const int iu = int(u >> 16), iv = int(v >> 16);
        return iu >= 0 && iv >= 0 && iu + 1 < src.width && iv + 1 < src.height;
    };
    int i = 0;
    while (i < n) {
        if (i + 8 <= n && inside(U, V) && inside(U + 7 * du, V + 7 * dv)) {
            Px8 t0, t1, b0, b1, fu, fv;
            for (int k = 0; k < 8; ++k, U += du, V += dv) {
                const uint32_t* r0 = src.row(int(V >> 16)) + int(U >> 16);
                t0[k] = r0[0];
                t1[k] = r0[1];
                b0[k] = r0[src.stride];
                b1[k] = r0[src.stride + 1];
                fu[k] = uint32_t(U >> 8) & 0xFF;
                fv[k] = uint32_t(V >> 8) & 0xFF;
            }
            const Lanes16 wu = Lanes16(fu | (fu << 16)), gu = Lanes16((256 - fu) | ((256 - fu) << 16));
            const Lanes16 wv = Lanes16(fv | (fv << 16)), gv = Lanes16((256 - fv) | ((256 - fv) << 16));
            // Down each column at its vertical fraction, then across at the horizontal one.
            Px8 l, r, o;
            mix8(l, t0, b0, gv, wv);
            mix8(r, t1, b1, gv, wv);
            mix8(o, l, r, gu, wu);
            std::memcpy(out + i, &o, 32);
            i += 8;
            continue;
        }
        out[i++] = sample(src, U, V);
        U += du, V += dv;
    }
}

namespace {

// One row of an image neither turned nor sheared: every pixel samples the same two source
// rows with the same vertical fraction, so those rows are mixed once per source column, and
// each pixel then mixes two neighbours of that row and is blended. Same values as the
// per-pixel bilinear() and over().
struct AxisRows {
    std::vector<uint32_t> mixed, out, zeros;
};

void axisAlignedRow(uint32_t* d, const Image& src, int iv, uint32_t fv, int64_t U, int64_t du, int xs, int xe,
                    uint32_t a256, AxisRows& rows) {
    const int n = xe - xs;
    if (n <= 0) return;
    const int64_t Ulast = U + int64_t(n - 1) * du;
    const int lo = int(std::min(U, Ulast) >> 16), hi = int(std::max(U, Ulast) >> 16) + 1;
    rows.mixed.assign(size_t(hi - lo + 1), 0u);
    // The source columns inside the image; the others stay clear.
    const int c0 = std::max(lo, 0), c1 = std::min(hi + 1, src.width);
    if (c0 < c1) {
        if (rows.zeros.size() < size_t(c1 - c0)) rows.zeros.assign(size_t(c1 - c0), 0u);
        const uint32_t* top = iv >= 0 && iv < src.height ? src.row(iv) + c0 : rows.zeros.data();
        const uint32_t* bottom = iv + 1 >= 0 && iv + 1 < src.height ? src.row(iv + 1) + c0 : rows.zeros.data();
        mixSpan(rows.mixed.data() + (c0 - lo), top, bottom, c1 - c0, fv);
    }
    const uint32_t* v = rows.mixed.data() - lo;
    rows.out.resize(size_t(n));
    uint32_t* out = rows.out.data();
    if (du == 65536) {
        // Moved only: one horizontal fraction for the whole row.
        const int iu = int(U >> 16);
        mixSpan(out, v + iu, v + iu + 1, n, uint32_t(U >> 8) & 0xFF);
    } else {
        mixSpanStepping(out, v, U, du, n);
    }
    blendSpan(d + xs, out, n, a256);
}

void resampled(const Canvas& dst, const Image& src, const rt::Matrix& m, uint32_t a256, bool general) {
    rt::Matrix inv = m.inverted();
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;
    rt::Rect box = m.apply(rt::Rect{0, 0, double(src.width), double(src.height)});
    int y0 = std::max(0, int(std::floor(box.y))), y1 = std::min(dst.height, int(std::ceil(box.bottom())));
    int bx0 = std::max(0, int(std::floor(box.x))), bx1 = std::min(dst.width, int(std::ceil(box.right())));
    if (y0 >= y1 || bx0 >= bx1) return;
    // Scaled and moved but not turned: each row samples one pair of source rows.
    const bool axisAligned = !general && m.b == 0 && m.c == 0;
    static thread_local AxisRows rows;
    // Sample positions relative to texel centres; texels outside the image are clear, so
    // only (-1, w) x (-1, h) can contribute.
    const double lim[2][2] = {{-1, double(src.width)}, {-1, double(src.height)}};
    constexpr double kOne = 65536;
    const int64_t du = std::llround(inv.a * kOne), dv = std::llround(inv.b * kOne);
    eachBox(dst, [&](const PixelBox& clip) {
        for (int y = std::max(y0, clip.y0); y < std::min(y1, clip.y1); ++y) {
            double py = y + 0.5;
            // u(x) = u0 + inv.a * x for pixel x (its centre x + 0.5 folded into u0).
            double u0 = inv.a * 0.5 + inv.c * py + inv.tx - 0.5;
            double v0 = inv.b * 0.5 + inv.d * py + inv.ty - 0.5;
            double xa = bx0, xb = bx1;
            const double start[2] = {u0, v0}, step[2] = {inv.a, inv.b};
            for (int k = 0; k < 2; ++k) {
                if (std::abs(step[k]) < 1e-12) {
                    if (start[k] <= lim[k][0] || start[k] >= lim[k][1]) xb = xa;
                    continue;
                }
                double e0 = (lim[k][0] - start[k]) / step[k], e1 = (lim[k][1] - start[k]) / step[k];
                if (e0 > e1) std::swap(e0, e1);
                xa = std::max(xa, std::floor(e0));
                xb = std::min(xb, std::ceil(e1) + 1);
            }
            int xs = int(xa), xe = int(xb);
            if (xs >= xe) continue;
            int64_t U = std::llround((u0 + inv.a * xs) * kOne), V = std::llround((v0 + inv.b * xs) * kOne);
            // The span starts and steps exactly as without a clip, so clipped pixels match.
            int cs = std::max(xs, clip.x0);
            xe = std::min(xe, clip.x1);
            U += int64_t(cs - xs) * du;
            V += int64_t(cs - xs) * dv;
            xs = cs;
            uint32_t* d = dst.row(y);
            if (axisAligned) {
                axisAlignedRow(d, src, int(V >> 16), uint32_t(V >> 8) & 0xFF, U, du, xs, xe, a256, rows);
                continue;
            }
            if (!general && xe > xs) {
                rows.out.resize(size_t(xe - xs));
                bilinearSpan(rows.out.data(), src, U, V, du, dv, xe - xs);
                blendSpan(d + xs, rows.out.data(), xe - xs, a256);
                continue;
            }
            for (int x = xs; x < xe; ++x, U += du, V += dv) {
                uint32_t p = sample(src, U, V);
                if (!p) continue;
                if (a256 < 256) p = scalePixel(p, a256);
                d[x] = over(p, d[x]);
            }
        }
    });
}

// Per band of rows, the stretches that are not clear in any of its rows, joined across
// gaps narrower than a band. Kept only for images of at least kMinArea pixels whose boxes
// leave at least half of them out: elsewhere the image's extent says as much.
std::vector<PixelBox> contentBoxes(const Runs& r, int width, int height) {
    constexpr long long kMinArea = 256 * 256;
    const int band = Runs::kContentBand;
    std::vector<PixelBox> out;
    if ((long long)width * height < kMinArea) return out;
    long long area = 0;
    std::vector<std::pair<int, int>> spans;
    for (int y0 = 0; y0 < height; y0 += band) {
        const int y1 = std::min(height, y0 + band);
        spans.clear();
        for (int y = y0; y < y1; ++y)
            for (uint32_t i = r.rowAt[size_t(y)]; i < r.rowAt[size_t(y) + 1]; ++i)
                spans.emplace_back(r.runs[i].x0, r.runs[i].x1);
        std::sort(spans.begin(), spans.end());
        for (size_t i = 0; i < spans.size();) {
            int x0 = spans[i].first, x1 = spans[i].second;
            for (++i; i < spans.size() && spans[i].first <= x1 + band; ++i) x1 = std::max(x1, spans[i].second);
            out.push_back({x0, y0, x1, y1});
            area += (long long)(x1 - x0) * (y1 - y0);
            if (2 * area > (long long)width * height) return {};
        }
    }
    return out;
}

}  // namespace

Runs Runs::of(const Image& img) {
    Runs out;
    out.rowAt.reserve(size_t(std::max(0, img.height)) + 1);
    for (int y = 0; y < img.height; ++y) {
        out.rowAt.push_back(uint32_t(out.runs.size()));
        const uint32_t* p = img.row(y);
        int mixedFrom = 0;
        for (int x = 0; x < img.width;) {
            Kind k = p[x] == 0 ? Clear : (p[x] >> 24) == 255 ? Opaque : Mixed;
            int e = x + 1;
            if (k == Clear)
                while (e < img.width && p[e] == 0) ++e;
            else if (k == Opaque)
                while (e < img.width && (p[e] >> 24) == 255) ++e;
            if (k != Mixed && e - x >= kMinRun) {
                if (mixedFrom < x) out.runs.push_back({mixedFrom, x, Mixed});
                // A clear run is left out: a row's gaps between runs are clear.
                if (k == Opaque) out.runs.push_back({x, e, k});
                mixedFrom = e;
            }
            x = e;
        }
        if (mixedFrom < img.width) out.runs.push_back({mixedFrom, img.width, Mixed});
    }
    out.rowAt.push_back(uint32_t(out.runs.size()));
    // The widest opaque run of the middle row, grown up and down while the rows hold it.
    if (img.height > 0) {
        const int mid = img.height / 2;
        Run best{0, 0, Mixed};
        for (uint32_t i = out.rowAt[size_t(mid)]; i < out.rowAt[size_t(mid) + 1]; ++i)
            if (out.runs[i].kind == Opaque && out.runs[i].x1 - out.runs[i].x0 > best.x1 - best.x0) best = out.runs[i];
        auto holds = [&](int y) {
            for (uint32_t i = out.rowAt[size_t(y)]; i < out.rowAt[size_t(y) + 1]; ++i) {
                const Run& r = out.runs[i];
                if (r.x0 <= best.x0 && best.x1 <= r.x1) return r.kind == Opaque;
            }
            return false;
        };
        if (best.x1 > best.x0) {
            int y0 = mid, y1 = mid + 1;
            while (y0 > 0 && holds(y0 - 1)) --y0;
            while (y1 < img.height && holds(y1)) ++y1;
            out.opaque = {best.x0, y0, best.x1, y1};
        }
    }
    out.content = contentBoxes(out, img.width, img.height);
    return out;
}

VESSA_WIDE_LANES
void blendSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t a256) {
    const bool fade = a256 < 256;
    const uint32_t f32 = fade ? a256 : 256;
    const Lanes16 f = Lanes16(Px8{} + (f32 | (f32 << 16)));
    const Lanes16 half = Lanes16(Px8{} + 0x00800080u);
    // By reference: a vector passed or returned by value changes the calling convention
    // between the builds for AVX2 and the baseline.
    auto blend = [&](Px8& out, const Px8& from, const Px8& d) {
        Px8 s = from;
        if (fade) {
            Px8 rb = Px8((Lanes16(s & kRB) * f) >> 8) & kRB;
            Px8 ag = Px8((Lanes16((s >> 8) & kRB) * f) >> 8) & kRB;
            s = rb | (ag << 8);
        }
        Px8 k = 255 - (s >> 24);
        Lanes16 k2 = Lanes16(k | (k << 16));
        Lanes16 t1 = Lanes16(d & kRB) * k2 + half;
        Lanes16 t2 = Lanes16((d >> 8) & kRB) * k2 + half;
        Px8 rb = Px8(((t1 >> 8) + t1) >> 8);
        Px8 ag = Px8(((t2 >> 8) + t2) >> 8);
        out = s + (rb | (ag << 8));
    };
    if (n >= 8) {
        // The last eight pixels are read before any is written and blended last, over the
        // ones the loop did: each pixel's result depends only on its own source and former
        // value, so the overlap is written twice alike, and no pixel is left to do one by
        // one (a flake's rows are a dozen pixels or two, thousands of them a frame).
        Px8 lastS, lastD;
        std::memcpy(&lastS, src + n - 8, 32);
        std::memcpy(&lastD, dst + n - 8, 32);
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            Px8 s, d;
            std::memcpy(&s, src + i, 32);
            std::memcpy(&d, dst + i, 32);
            Px8 out;
            blend(out, s, d);
            std::memcpy(dst + i, &out, 32);
        }
        if (i < n) {
            Px8 out;
            blend(out, lastS, lastD);
            std::memcpy(dst + n - 8, &out, 32);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        if (fade) {
            if (!p) continue;
            p = scalePixel(p, a256);
        }
        dst[i] = over(p, dst[i]);
    }
}

void fill(const Canvas& dst, uint32_t rgb) {
    uint32_t v = 0xFF000000u | (rgb & 0xFFFFFF);
    eachBox(dst, [&](const PixelBox& b) {
        for (int y = b.y0; y < b.y1; ++y) std::fill(dst.row(y) + b.x0, dst.row(y) + b.x1, v);
    });
}

void copyInto(const Canvas& dst, const Image& src) {
    eachBox(dst, [&](const PixelBox& b) {
        const int x1 = std::min(b.x1, src.width), y1 = std::min(b.y1, src.height);
        if (x1 <= b.x0) return;
        for (int y = b.y0; y < y1; ++y) std::memcpy(dst.row(y) + b.x0, src.row(y) + b.x0, size_t(x1 - b.x0) * 4);
    });
}

void clearRect(const Canvas& dst, int x, int y, int w, int h) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dst.width, x + w), y1 = std::min(dst.height, y + h);
    for (int r = y0; r < y1; ++r) std::fill(dst.row(r) + x0, dst.row(r) + std::max(x0, x1), 0u);
}

bool placedStraight(const rt::Matrix& m, double& x, double& y) {
    x = std::round(m.tx), y = std::round(m.ty);
    return near(m.a, 1, 1e-6) && near(m.d, 1, 1e-6) && near(m.b, 0, 1e-9) && near(m.c, 0, 1e-9) &&
           near(m.tx, x, 1e-3) && near(m.ty, y, 1e-3);
}

uint32_t fadeOf(double alpha) {
    if (!(alpha > 0)) return 0;
    return uint32_t(std::lround(std::min(alpha, 1.0) * 256));
}

Path composite(const Canvas& dst, const Image& src, const rt::Matrix& m, double alpha) {
    if (!src.px || src.width <= 0 || src.height <= 0) return Path::None;
    uint32_t a256 = fadeOf(alpha);
    if (a256 == 0) return Path::None;
    double rx, ry;
    if (placedStraight(m, rx, ry)) {
        // Far off-canvas offsets are rejected before they can overflow int.
        if (rx >= dst.width || ry >= dst.height || rx + src.width <= 0 || ry + src.height <= 0)
            return Path::None;
        straight(dst, src, int(rx), int(ry), a256);
        return Path::Straight;
    }
    resampled(dst, src, m, a256, false);
    return Path::Resampled;
}

void resampleGenerally(const Canvas& dst, const Image& src, const rt::Matrix& m, double alpha) {
    if (!src.px || src.width <= 0 || src.height <= 0) return;
    if (uint32_t a256 = fadeOf(alpha)) resampled(dst, src, m, a256, true);
}

}  // namespace plat
