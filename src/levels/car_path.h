#pragma once

// Vehicles that drive round a path of nodes laid out in the level: straight between plain nodes, in a curve round
// curve nodes, waiting at stop nodes, and easing into and out of those that ask for it.

#include "platform/scene/component.h"

namespace cw {

class NodeScript;

/// One node of a path with its speed, as a path lists them.
struct NodeListClass {
    Ref<Object> Node;
    float Speed = 0;

    static void Describe(TypeInfo<NodeListClass>& type);
};

/// Moves its object along the points of its nodes, once per physics step.
class CarPath : public Component {
public:
    std::vector<Ref<Object>> Nodes;
    std::vector<NodeListClass> NodesProperties;
    float RotationSpeed = 50;
    int NumberOfTurnPoints = 100;
    float NodeThreshold = 0.25f;  ///< Metres.
    bool Repeat = true;
    bool ReverseDirections = false;
    bool SingleSpeedForAllNodes = false;
    float SingleSpeed = 0;
    Ref<Object> NodeParent;
    std::vector<Vec3> points;
    float OriginalSpeed = 0;

    static void Describe(TypeInfo<CarPath>& type);

    /// Nodes from the children of `NodeParent`, in their order.
    void ReevaluatePath();
    /// The speed table and the points, from the nodes.
    void RecalculatePath();
    /// The node's script, which every node carries.
    NodeScript* NodeAt(size_t index) const;
    /// Standing at a stop.
    bool IsWaiting() const { return m_waitLeft > 0; }

private:
    enum class Ramp { None, Stop, PullAway };

    void OnStart() override;
    void OnFixedStep() override;

    void BuildPoints();
    void BeginPoint();
    /// False once the point counts as reached.
    bool StepTowardsPoint(float seconds);
    void FinishPoint();
    float ShareOfApproach() const;
    float RestoredSpeed() const { return SingleSpeedForAllNodes ? SingleSpeed : OriginalSpeed; }

    bool m_following = false;
    size_t m_point = 0;
    size_t m_node = 0;
    Ramp m_ramp = Ramp::None;
    Vec3 m_approachStart{0};  ///< Where the way to the first node began, which has no node before it.
    float m_waitLeft = 0;     ///< Seconds at a stop node.
};

/// A node of a path, with its settings and its neighbours.
class NodeScript : public Component {
public:
    bool CurvePoint = false;
    bool StopPoint = false;
    bool SmoothStopping = false;
    float StopTime = 0;       ///< Seconds.
    float EntryDistance = 0;  ///< Metres before the node at which the curve begins.
    float ExitDistance = 0;   ///< Metres after it at which the curve ends.
    float Speed = 0;          ///< Metres per second towards this node.
    Ref<Object> BefNode;
    Ref<Object> AftNode;
    Vec3 CurveStartPoint{0};
    Vec3 CurveEndPoint{0};
    Ref<Object> Car;
    NodeListClass ThisNodeClass;

    static void Describe(TypeInfo<NodeScript>& type);

    /// The curve's ends, from the neighbours.
    void PlaceCurveEnds();
    bool IsSmoothStop() const { return StopPoint && SmoothStopping; }

private:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    CarPath* Path() const;
};

}  // namespace cw
