#pragma once

#include "platform/physics/queries.h"

namespace cw {

/// Looks for an object tagged "Grabbable" in a cone ahead of it, made of ever wider capsules, and logs it.
class C_ConeTracer : public Component {
public:
    static void Describe(TypeInfo<C_ConeTracer>& type);

private:
    void OnUpdate() override;

    int maxConeSegments = 3;
    float maxConeDistance = 6;
    float maxRadius = 2;
    RaycastHit lastOverlapped;
    Ref<Object> grabCandidate;
    int tracestoCandidate = 0;  ///< The step that found it; `maxConeSegments` when none did.
};

}  // namespace cw
