/*
 * Builds four vertices and two triangles per particle, offsetting each centre by half its size
 * along the given axes.
 */
#include "engine/desktop/ParticleGeometry.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Transform.h"

namespace Engine {

Geometry ParticleGeometry::Build(const ParticleSystem& system, Vec3 right, Vec3 up) {
    Geometry g;
    const auto& particles = system.Particles();
    g.Vertices.reserve(particles.size() * 4);
    g.Indices.reserve(particles.size() * 6);
    const bool local = system.Settings().SimulationSpace == ParticleSettings::Space::Local;
    const Mat4 toWorld = system.GetTransform().LocalToWorld();
    const Vec3 normal = Vec3::Cross(up, right).Normalized();
    for (const Particle& p : particles) {
        // Local particles follow the system's transform, but only their centre does: its scale
        // leaves the quad's size unchanged.
        const Vec3 centre = local ? toWorld.MultiplyPoint(p.Position) : p.Position;
        const Vec3 r = right * (p.Size * 0.5f), u = up * (p.Size * 0.5f);
        const auto base = static_cast<std::uint32_t>(g.Vertices.size());
        g.Vertices.push_back({centre - r - u, normal, {0, 0}, p.CurrentColor});
        g.Vertices.push_back({centre + r - u, normal, {1, 0}, p.CurrentColor});
        g.Vertices.push_back({centre + r + u, normal, {1, 1}, p.CurrentColor});
        g.Vertices.push_back({centre - r + u, normal, {0, 1}, p.CurrentColor});
        // Both triangles run clockwise with right pointing right and up pointing up; reordering
        // the corners would flip the facing. The second particle's indices start at base 4.
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) g.Indices.push_back(base + i);
    }
    return g;
}

}  // namespace Engine
