/*
 * Sweeps capsules forward at each update, the narrowest first, and stops at the first that hits
 * something tagged "Grabbable".
 */
#include "player/grab/cone_tracer.h"

#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float SweepMetres = 10;

}  // namespace

void C_ConeTracer::Describe(TypeInfo<C_ConeTracer>& type) {
    type.Field("maxConeSegments", &C_ConeTracer::maxConeSegments)
        .Field("maxConeDistance", &C_ConeTracer::maxConeDistance)
        .Field("maxRadius", &C_ConeTracer::maxRadius);
}

void C_ConeTracer::OnUpdate() {
    // With fewer than two segments the loop would have no step, and the last candidate is left as
    // it was.
    if (maxConeSegments < 2) return;
    const Ray axis{Owner().Position(), Owner().Forward()};
    grabCandidate = nullptr;
    for (tracestoCandidate = 1; tracestoCandidate < maxConeSegments; ++tracestoCandidate) {
        // With 3 segments, a distance of 6 and a radius of 2, the steps use shares of 1/3 and 2/3:
        // lengths 2 and 4, radii of about 0.67 and 1.33.
        const float share = static_cast<float>(tracestoCandidate) / static_cast<float>(maxConeSegments);
        const RaycastHit hit =
            CapsuleCast(axis.origin, axis.At(maxConeDistance * share), maxRadius * share, axis.direction, SweepMetres);
        if (!hit || hit.collider->Owner().Tag() != "Grabbable") continue;
        lastOverlapped = hit;
        grabCandidate = hit.collider->Owner();
        return WriteLog(LogLevel::Info, grabCandidate->Name());
    }
}

REGISTER_COMPONENT(C_ConeTracer);

}  // namespace cw
