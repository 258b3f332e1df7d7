/*
 * Builds the low-poly shapes in code as vertex and 16-bit index lists, and measures them.
 * Flat-sided shapes go through Quad or ConeInto, turned ones through Lathe, and the rest lay out
 * their own strips. MakeMesh picks the builder for a kind, MeshKindOf turns a content name into
 * that kind, and MeshBounds runs MakeMesh over the kinds once and keeps the boxes. The grid
 * functions stand apart: they make a flat sheet of points whose index order callers can cut into
 * rows.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace platform::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The corners go in turn around the edge, so the triangles a b c and a c d share the diagonal from
// a to c. The normal is taken as given, not worked out from the corners, so the caller must keep
// the two in step.
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Indices count from the vertices already in the mesh, which lets builders append to one
    // another's output. The 16-bit cast holds while a mesh stays within 65536 vertices.
    const auto base = std::uint16_t(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3})
        m.indices.push_back(std::uint16_t(base + i));
}

MeshData Sphere(int rings, int segments) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float polar = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float azimuth = u * 2 * kPi;
            const Vec3 n{std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                         std::sin(polar) * std::sin(azimuth)};
            m.vertices.push_back({0.5f * n, n, {u, v}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b lies above a on the next ring, segments + 1 vertices further on. In the bottom and
            // top rings one of the two triangles has next to no area, because the pole's vertices
            // share one place.
            const auto a = std::uint16_t(r * (segments + 1) + s), b = std::uint16_t(a + segments + 1);
            for (std::uint16_t i :
                 {a, std::uint16_t(a + 1), b, std::uint16_t(a + 1), std::uint16_t(b + 1), b})
                m.indices.push_back(i);
        }
    return m;
}

// The faces share no vertices, 24 in all, so the edges stay hard. Corners are listed so that (b -
// a) x (c - a) points against the face's normal; Plane and Lathe keep the same turn.
MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    Quad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    Quad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    Quad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    Quad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return m;
}

MeshData Plane() {
    MeshData m;
    // In this corner order the triangles turn the other way from the cube's, so the swaps below
    // make them 0 2 1 and 0 3 2.
    Quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    // Wound as the cube's top face, so that it faces the way its normal points.
    std::swap(m.indices[1], m.indices[2]);
    std::swap(m.indices[4], m.indices[5]);
    return m;
}

// A flat disc in the xz plane whose uv.x runs from 0 at the centre to 1 at the rim.
MeshData Disc(int segments) {
    // Vertex 0 is the centre and rim point s sits at index s + 1, with the first rim point
    // repeated to close the circle. For 20 segments the last triangle is 0, 21, 20.
    MeshData m;
    m.vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0, 0}});
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / float(segments) * 2 * kPi;
        m.vertices.push_back({{0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, {0, 1, 0}, {1, 0}});
    }
    for (int s = 0; s < segments; ++s)
        for (int i : {0, s + 2, s + 1})
            m.indices.push_back(std::uint16_t(i));
    return m;
}

// A pointed cone standing on `centre` with a `base` radius, added to `m`.
void ConeInto(MeshData& m, Vec3 centre, float base, float height, int segments) {
    // Each side has three vertices of its own, the tip included, with one normal between them, so
    // the facets stay visible. No base is added, which leaves the cone open from below.
    const Vec3 tip = centre + Vec3(0, height, 0);
    for (int s = 0; s < segments; ++s) {
        const float a0 = float(s) / float(segments) * 2 * kPi, a1 = float(s + 1) / float(segments) * 2 * kPi;
        const Vec3 p0 = centre + Vec3(base * std::cos(a0), 0, base * std::sin(a0));
        const Vec3 p1 = centre + Vec3(base * std::cos(a1), 0, base * std::sin(a1));
        const Vec3 n = glm::normalize(glm::cross(tip - p0, p1 - p0)) * -1.0f;
        const auto i = std::uint16_t(m.vertices.size());
        m.vertices.push_back({p0, n, {0, 0}});
        m.vertices.push_back({tip, n, {0.5f, 1}});
        m.vertices.push_back({p1, n, {1, 0}});
        for (int k : {0, 1, 2})
            m.indices.push_back(std::uint16_t(i + k));
    }
}

MeshData Cylinder(int segments) {
    MeshData m;
    for (int s = 0; s <= segments; ++s) {
        const float u = float(s) / float(segments), a = u * 2 * kPi;
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        // Side vertices go in pairs, the bottom one at 2s and the top one at 2s + 1, so a
        // segment's quad is four indices in a row from a.
        m.vertices.push_back({{0.5f * n.x, -0.5f, 0.5f * n.z}, n, {u, 0}});
        m.vertices.push_back({{0.5f * n.x, 0.5f, 0.5f * n.z}, n, {u, 1}});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = std::uint16_t(2 * s);
        for (int k : {0, 1, 2, 1, 3, 2})
            m.indices.push_back(std::uint16_t(a + k));
    }
    // The caps need vertices of their own because their normals point along y. Their uv is fixed
    // at the middle, so a pattern reads one spot across the whole cap.
    for (float y : {-0.5f, 0.5f}) {
        const auto centre = std::uint16_t(m.vertices.size());
        const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            const float a = float(s) / float(segments) * 2 * kPi;
            m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {0.5f, 0.5f}});
        }
        for (int s = 0; s < segments; ++s) {
            const auto i = std::uint16_t(centre + 1 + s);
            // The rim runs opposite ways round when seen from above and from below, so the caps
            // take their rim points in opposite order to turn alike from outside.
            if (y > 0)
                for (std::uint16_t k : {centre, std::uint16_t(i + 1), i})
                    m.indices.push_back(k);
            else
                for (std::uint16_t k : {centre, i, std::uint16_t(i + 1)})
                    m.indices.push_back(k);
        }
    }
    return m;
}

// A row of spike cones filling the unit box's footprint: the look of a spike strip.
MeshData Spikes() {
    // The squash below takes y from -0.5..0.5 to -0.5..-0.3, where the cones then stand; being 0.8
    // high, their tips reach 0.5, the top of the unit box.
    MeshData m = Cube();
    for (auto& v : m.vertices)
        v.position.y = v.position.y * 0.2f - 0.4f; // a low base plate
    // Cell centres fall at x = -0.375, -0.125, 0.125, 0.375 and z = -0.25, 0.25. The radius comes
    // to 0.1125, a little under half the 0.25 cell width, so neighbours keep a gap of 0.025.
    constexpr int kAcross = 4, kAlong = 2;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kAlong; ++j)
            ConeInto(m, {-0.5f + (float(i) + 0.5f) / kAcross, -0.3f, -0.5f + (float(j) + 0.5f) / kAlong},
                     0.45f / kAcross * 2 * 0.5f, 0.8f, 6);
    return m;
}

MeshData Cone(int segments) {
    MeshData m;
    ConeInto(m, {0, -0.5f, 0}, 0.5f, 1, segments);
    return m;
}

// A few tilted slabs: the pieces of a broken pane.
MeshData Shards() {
    MeshData m;
    const Vec3 n{0, 0, -1};
    // (i * 3) % 6 alternates between 0 and 3, so y flips between -0.45 and -0.15 while x steps by
    // 0.14. t goes through -0.08, 0 and 0.08: two opposite corners get t and the others -t, which
    // folds the quad along its diagonal, and at t = 0 it lies flat.
    for (int i = 0; i < 6; ++i) {
        const float x = -0.45f + 0.14f * float(i), y = -0.45f + 0.1f * float((i * 3) % 6);
        const float t = 0.08f * float(i % 3) - 0.08f;
        Quad(m, {x, y, t}, {x + 0.14f, y + 0.05f, -t}, {x + 0.08f, y + 0.3f, t}, {x - 0.04f, y + 0.2f, -t},
             n);
    }
    return m;
}

MeshData Ring(int segments) {
    MeshData m;
    constexpr float kInner = 0.3f, kOuter = 0.5f, kHalfHeight = 0.1f;
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / float(segments) * 2 * kPi;
        const Vec3 d{std::cos(a), 0, std::sin(a)};
        // A step adds outer top, inner top and outer bottom, enough for a flat top and an outer
        // wall; there is no inner wall or underside. The outer top vertex serves both bands, so
        // its normal is tilted halfway between up and outward and the edge shades as rounded.
        m.vertices.push_back(
            {kOuter * d + Vec3(0, kHalfHeight, 0), glm::normalize(d + Vec3(0, 1, 0)), {0, 0}});
        m.vertices.push_back({kInner * d + Vec3(0, kHalfHeight, 0), {0, 1, 0}, {1, 0}});
        m.vertices.push_back({kOuter * d - Vec3(0, kHalfHeight, 0), d, {0, 1}});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = std::uint16_t(3 * s), b = std::uint16_t(3 * s + 3);
        for (std::uint16_t k : {a, std::uint16_t(a + 1), b, std::uint16_t(a + 1), std::uint16_t(b + 1), b})
            m.indices.push_back(k);
        for (std::uint16_t k : {a, b, std::uint16_t(a + 2), std::uint16_t(a + 2), b, std::uint16_t(b + 2)})
            m.indices.push_back(k);
    }
    return m;
}

// A solid of revolution about y through the (radius, height) points of `profile`, bottom to top, each
// band between two points shaded flat along the profile and smooth around: the low-poly turned look.
MeshData Lathe(std::initializer_list<Vec2> profile, int segments) {
    // Neighbouring profile points must differ, or the normal would come from a zero vector. Bands
    // do not share vertices, which keeps the crease between them sharp.
    MeshData m;
    const Vec2* p = profile.begin();
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        // Going up from (0.48, -0.32) to (0.48, -0.25) gives (0.07, 0), pointing outwards. Going
        // down from (0.4, 0.5) to (0.4, 0.46) gives (-0.04, 0), pointing at the axis, as the
        // inside of a rim needs.
        const Vec2 a = p[k], b = p[k + 1];
        // Outward: the profile's direction turned a quarter away from the axis.
        const Vec2 n2 = glm::normalize(Vec2(b.y - a.y, a.x - b.x));
        const auto base = std::uint16_t(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments), angle = u * 2 * kPi;
            const float c = std::cos(angle), sn = std::sin(angle);
            const Vec3 n{n2.x * c, n2.y, n2.x * sn};
            m.vertices.push_back({{a.x * c, a.y, a.x * sn}, n, {u, float(k) / float(profile.size() - 1)}});
            m.vertices.push_back(
                {{b.x * c, b.y, b.x * sn}, n, {u, float(k + 1) / float(profile.size() - 1)}});
        }
        // A point on the axis closes the band into a fan: its half of each quad would have no area.
        for (int s = 0; s < segments; ++s) {
            // Triangle 0 2 1 has its edge on the lower circle and 1 2 3 on the upper one, so a
            // radius of 0 drops just the one that would collapse.
            const auto i = std::uint16_t(base + 2 * s);
            if (a.x > 0)
                for (int j : {0, 2, 1})
                    m.indices.push_back(std::uint16_t(i + j));
            if (b.x > 0)
                for (int j : {1, 2, 3})
                    m.indices.push_back(std::uint16_t(i + j));
        }
    }
    return m;
}

// A marker buoy: a round float, a tapering tower and a flat top mark.
MeshData Buoy() {
    return Lathe({{0, -0.5f},
                  {0.3f, -0.42f},
                  {0.46f, -0.22f},
                  {0.5f, 0},
                  {0.42f, 0.1f},
                  {0.2f, 0.13f},
                  {0.13f, 0.4f},
                  {0.24f, 0.43f},
                  {0.24f, 0.5f},
                  {0, 0.5f}},
                 14);
}

// A barrel lying on its side along x (as one floats): bulging staves, two hoops and recessed ends.
MeshData Barrel() {
    // The profile doubles back in height at both ends, out along y = -0.46 and then down to -0.5,
    // which sets the head 0.04 behind the rim.
    MeshData m = Lathe({{0, -0.46f},
                        {0.4f, -0.46f},
                        {0.4f, -0.5f},
                        {0.44f, -0.44f},
                        {0.46f, -0.32f},
                        {0.48f, -0.32f},
                        {0.48f, -0.25f},
                        {0.5f, 0},
                        {0.48f, 0.25f},
                        {0.48f, 0.32f},
                        {0.46f, 0.32f},
                        {0.44f, 0.44f},
                        {0.4f, 0.5f},
                        {0.4f, 0.46f},
                        {0, 0.46f}},
                       14);
    // A quarter turn about z takes the lathe's axis y to x.
    const auto turn = [](Vec3 v) { return Vec3(v.y, -v.x, v.z); };
    // The turn is a rotation, so the triangles keep the winding that the lathe gave them. uv is
    // left alone, so uv.y now runs along x.
    for (Vertex& v : m.vertices) {
        v.position = turn(v.position);
        v.normal = turn(v.normal);
    }
    return m;
}

// A horseshoe magnet standing in the xy plane with its poles down: a square bar bent over the top. Its
// uv.y runs along the bar from one pole (0) to the other (1), so a pattern can paint the poles.
MeshData Magnet() {
    constexpr float kHalfWidth = 0.3f, kTop = 0.1f, kBottom = -0.45f, kBar = 0.1f, kDepth = 0.12f;
    constexpr int kArc = 10;
    struct Point {
        Vec2 at, out; // on the bar's middle line, and away from the U's inside
        float along = 0;
    };
    // The middle line climbs the left leg, follows the arc from angle pi to 0 and comes down the
    // right leg, 13 points in all.
    std::vector<Point> path{{{-kHalfWidth, kBottom}, {-1, 0}}};
    for (int i = 0; i <= kArc; ++i) {
        const float a = kPi * (1 - float(i) / kArc);
        const Vec2 out{std::cos(a), std::sin(a)};
        path.push_back({Vec2(0, kTop) + kHalfWidth * out, out});
    }
    path.push_back({{kHalfWidth, kBottom}, {1, 0}});
    // Running length first, then a share of the total. A leg is 0.55 long and the ten chords about
    // 0.94 together, so the left leg ends near 0.55 / 2.04 = 0.27.
    for (std::size_t i = 1; i < path.size(); ++i)
        path[i].along = path[i - 1].along + glm::length(path[i].at - path[i - 1].at);
    // The divisor is read again at each step and is itself the last value divided, so the walk
    // must end on it. In reverse order it would become 1 first and leave the other points
    // undivided.
    for (Point& p : path)
        p.along /= path.back().along;

    // The bar's section: corners in turn, each side between a corner and the next.
    const auto corner = [&](const Point& p, int k) {
        // Corners 0 and 1 lie on the outer side, 2 and 3 on the inner; 0 and 3 are at +z, 1 and 2
        // at -z. Side k spans corners k and k + 1, and sideNormal follows that order.
        const float across = k < 2 ? kBar : -kBar, deep = (k == 0 || k == 3) ? kDepth : -kDepth;
        return Vec3(p.at + across * p.out, deep);
    };
    const auto sideNormal = [](const Point& p, int side) {
        return side == 0   ? Vec3(p.out, 0)
               : side == 1 ? Vec3(0, 0, -1)
               : side == 2 ? Vec3(-p.out, 0)
                           : Vec3(0, 0, 1);
    };
    MeshData m;
    for (int side = 0; side < 4; ++side) {
        const auto base = std::uint16_t(m.vertices.size());
        for (const Point& p : path) {
            const Vec3 n = sideNormal(p, side);
            m.vertices.push_back({corner(p, side), n, {0, p.along}});
            m.vertices.push_back({corner(p, (side + 1) % 4), n, {1, p.along}});
        }
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const auto a = std::uint16_t(base + 2 * i);
            for (int j : {0, 1, 2, 1, 3, 2})
                m.indices.push_back(std::uint16_t(a + j));
        }
    }
    // The poles' flat ends, facing down.
    for (const Point* p : {&path.front(), &path.back()}) {
        // The poles get fresh vertices for the downward normal. `out` points opposite ways at the
        // two legs, so the same corner numbers run round in opposite senses, hence two index
        // lists.
        const auto base = std::uint16_t(m.vertices.size());
        for (int k = 0; k < 4; ++k)
            m.vertices.push_back({corner(*p, k), {0, -1, 0}, {float(k % 2), p->along}});
        // Wound to face down at both poles: the path runs up one leg and down the other.
        static constexpr int kLeft[] = {0, 2, 1, 0, 3, 2}, kRight[] = {0, 1, 2, 0, 2, 3};
        for (int j : p == &path.front() ? kLeft : kRight)
            m.indices.push_back(std::uint16_t(base + j));
    }
    return m;
}

} // namespace

MeshKind MeshKindOf(std::string_view name) {
    struct Named {
        std::string_view name;
        MeshKind kind;
    };
    // Names match whole and with their case. A kind left out of this table can still be built by
    // MakeMesh, but its name would quietly give a cube.
    static constexpr Named kNames[] = {
        {"sphere", MeshKind::Sphere},     {"cube", MeshKind::Cube},     {"plane", MeshKind::Plane},
        {"cylinder", MeshKind::Cylinder}, {"cone", MeshKind::Cone},     {"spikes", MeshKind::Spikes},
        {"shards", MeshKind::Shards},     {"ring", MeshKind::Ring},     {"disc", MeshKind::Disc},
        {"buoy", MeshKind::Buoy},         {"barrel", MeshKind::Barrel}, {"magnet", MeshKind::Magnet},
    };
    for (const Named& n : kNames)
        if (n.name == name) return n.kind;
    return MeshKind::Cube;
}

// Builds the mesh afresh on each call, so callers that need it again should keep the result, as
// the renderer does by uploading it once.
MeshData MakeMesh(MeshKind kind) {
    switch (kind) {
    case MeshKind::Sphere:
        return Sphere(10, 16);
    case MeshKind::Cube:
        return Cube();
    case MeshKind::Plane:
        return Plane();
    case MeshKind::Cylinder:
        return Cylinder(16);
    case MeshKind::Cone:
        return Cone(12);
    case MeshKind::Spikes:
        return Spikes();
    case MeshKind::Shards:
        return Shards();
    case MeshKind::Ring:
        return Ring(20);
    case MeshKind::Disc:
        return Disc(20);
    case MeshKind::Buoy:
        return Buoy();
    case MeshKind::Barrel:
        return Barrel();
    case MeshKind::Magnet:
        return Magnet();
    case MeshKind::Count:
        break;
    }
    return Cube();
}

const MeshBox& MeshBounds(MeshKind kind) {
    // A local static is set up once, on the first call, even when threads race for it, so the
    // returned reference stays good afterwards.
    static const auto boxes = [] {
        // One slot more than there are kinds, so that Count itself indexes the box around them
        // all; a larger value would read past the array.
        std::array<MeshBox, std::size_t(MeshKind::Count) + 1> b{};
        MeshBox& all = b.back();
        // Starts inside out, so the first box merged in replaces it.
        all = {Vec3(1e30f), Vec3(-1e30f)};
        for (std::size_t k = 0; k < std::size_t(MeshKind::Count); ++k) {
            const MeshData data = MakeMesh(MeshKind(k));
            MeshBox& box = b[k];
            // Starting from the first vertex needs a mesh that is not empty. A flat shape keeps a
            // flat box: the plane's low and high y are both 0.
            box.low = box.high = data.vertices.front().position;
            for (const Vertex& v : data.vertices) {
                box.low = glm::min(box.low, v.position);
                box.high = glm::max(box.high, v.position);
            }
            all = {glm::min(all.low, box.low), glm::max(all.high, box.high)};
        }
        return b;
    }();
    return boxes[std::size_t(kind)];
}

std::vector<std::uint16_t> GridIndices(int across, int along) {
    std::vector<std::uint16_t> indices;
    indices.reserve(std::size_t(6 * across * along));
    // Cells go row by row, 6 * across indices a row, so a run of whole rows is one unbroken range;
    // Renderer::DrawSky relies on that to draw part of the grid.
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            // For 2 by 1 cells the first cell has a b c d = 0 1 3 4, giving the triangles 0 3 1
            // and 1 3 4. (across + 1) * (along + 1) must not pass 65536, or the indices wrap.
            const auto a = std::uint16_t(j * (across + 1) + i), b = std::uint16_t(a + 1),
                       c = std::uint16_t(a + across + 1), d = std::uint16_t(c + 1);
            for (std::uint16_t v : {a, c, b, b, c, d})
                indices.push_back(v);
        }
    return indices;
}

GridData MakeGrid(int across, int along) {
    // Both counts must be at least 1, since the points are divided by them. The points must be
    // added in the row order that GridIndices numbers them in.
    GridData g;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i)
            g.points.push_back({float(i) / float(across), float(j) / float(along)});
    g.indices = GridIndices(across, along);
    return g;
}

} // namespace platform::render
