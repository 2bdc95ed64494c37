/*
 * Drives an object along points worked out from a path's nodes, one physics step at a time. The
 * points are what the car steers for, while the nodes give it speed, stops and ramps, so two
 * cursors run side by side: m_point moves on with each point, m_node only when the point reached
 * belongs to a node. BeginPoint picks the ramp, StepTowardsPoint moves the car until it returns
 * false, and FinishPoint moves the cursors on and begins the next point. The ramps write their
 * passing speed into the node itself, and OriginalSpeed holds the value it had before. Nodes link
 * themselves into the path when they start and out of it when they are destroyed.
 */
#include "levels/car_path.h"

#include <algorithm>

#include "levels/easing.h"
#include "platform/core/clock.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

constexpr float StoppedSpeed = 0.05f;  ///< Metres per second at which a smooth stop counts as arrived.
constexpr float PullAwaySpeed = 2;     ///< Metres per second out of a smooth stop.

// One row of the table below: paths whose average speed lies under belowAverageSpeed take its
// threshold and rotationSpeed.
struct Handling {
    float belowAverageSpeed, threshold, rotationSpeed;
};
// Faster paths reach their points from further away, and turn faster, so that they never circle a point.
constexpr Handling HandlingBySpeed[] = {{50, 0.95f, 100}, {100, 1.35f, 120}, {200, 1.55f, 150}, {300, 2.75f, 250}};

}  // namespace

void NodeListClass::Describe(TypeInfo<NodeListClass>& type) {
    type.Field("Node", &NodeListClass::Node).Field("Speed", &NodeListClass::Speed);
}

void CarPath::Describe(TypeInfo<CarPath>& type) {
    type.Field("Nodes", &CarPath::Nodes)
        .Field("NodesProperties", &CarPath::NodesProperties)
        .Field("RotationSpeed", &CarPath::RotationSpeed)
        .Field("NumberOfTurnPoints", &CarPath::NumberOfTurnPoints)
        .Field("NodeThreshold", &CarPath::NodeThreshold)
        .Field("Repeat", &CarPath::Repeat)
        .Field("ReverseDirections", &CarPath::ReverseDirections)
        .Field("SingleSpeedForAllNodes", &CarPath::SingleSpeedForAllNodes)
        .Field("SingleSpeed", &CarPath::SingleSpeed)
        .Field("NodeParent", &CarPath::NodeParent)
        .Operation("ReevaluatePath", &CarPath::ReevaluatePath)
        .Operation("RecalculatePath", &CarPath::RecalculatePath);
}

// Null for an index past the end, an emptied reference or an object without a NodeScript, so
// callers test the result instead of the index.
NodeScript* CarPath::NodeAt(size_t index) const {
    return index < Nodes.size() && Nodes[index] ? Nodes[index]->Get<NodeScript>() : nullptr;
}

// Without a NodeParent the listed nodes stay as they are and only the speed table and the points
// are made anew.
void CarPath::ReevaluatePath() {
    if (NodeParent) {
        Nodes.clear();
        for (Object* child : NodeParent->Children()) {
            if (child->Get<NodeScript>()) Nodes.emplace_back(child);
        }
    }
    RecalculatePath();
}

// Nodes without a script are left out of NodesProperties, so its indices need not match those of
// Nodes. The drive itself reads the speed from the NodeScript and not from this table.
void CarPath::RecalculatePath() {
    NodesProperties.clear();
    for (size_t i = 0; i < Nodes.size(); ++i) {
        if (NodeScript* node = NodeAt(i)) NodesProperties.push_back({Nodes[i], node->Speed});
    }
    BuildPoints();
}

void CarPath::OnStart() {
    // The nodes may not have started yet, so a path that lists none takes them from its parent object.
    if (Nodes.empty()) ReevaluatePath();
    // A node that started before the path may have filled Nodes through its own OnStart, which
    // leaves this table empty.
    if (NodesProperties.empty()) {
        for (size_t i = 0; i < Nodes.size(); ++i) {
            if (NodeScript* node = NodeAt(i)) NodesProperties.push_back({Nodes[i], node->Speed});
        }
    }
    BuildPoints();
    if (Nodes.size() < 2) {
        LogInfo("Too few nodes to follow");
        return;
    }
    m_following = true;
    m_point = m_node = 0;
    BeginPoint();
}

void CarPath::BuildPoints() {
    float total = 0;
    int counted = 0;
    for (size_t i = 0; i < Nodes.size(); ++i) {
        if (const NodeScript* node = NodeAt(i)) total += node->Speed, ++counted;
    }
    // With no usable node the average is 0, which avoids a division by zero and takes the slowest
    // handling.
    const float average = counted ? total / counted : 0;
    // From 12 up to 20 neither branch applies and the level's own NodeThreshold and RotationSpeed
    // stand: nodes at 10 and 14 average 12 and change nothing.
    if (average < 12) {
        NodeThreshold = 0.35f, RotationSpeed = 30;
    } else if (average >= 20) {
        // These values hold for averages of 300 and more. Below that the first row that fits wins,
        // so the rows must stay in rising order: an average of 60 fails the 50 row and takes 1.35
        // and 120 from the 100 row.
        NodeThreshold = 2.5f, RotationSpeed = 350;
        for (const Handling& handling : HandlingBySpeed) {
            if (average < handling.belowAverageSpeed) {
                NodeThreshold = handling.threshold, RotationSpeed = handling.rotationSpeed;
                break;
            }
        }
    }

    points.clear();
    // At least two points, because the share below divides by turnPoints - 1.
    const int turnPoints = std::max(NumberOfTurnPoints, 2);
    for (size_t i = 0; i < Nodes.size(); ++i) {
        const NodeScript* node = NodeAt(i);
        if (!node) continue;
        const Vec3 at = node->Owner().Position();
        if (!node->CurvePoint) {
            points.push_back(at);
            continue;
        }
        // A quadratic Bezier curve with the node as its control point, so the car is drawn towards
        // the node without passing through it. With three turn points t is 0, 0.5 and 1, and the
        // middle one is a quarter of the start, half of the node and a quarter of the end. At t =
        // 1 the result is exactly CurveEndPoint, which FinishPoint relies on.
        for (int j = 0; j < turnPoints; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(turnPoints - 1);
            points.push_back((1 - t) * (1 - t) * node->CurveStartPoint + 2 * t * (1 - t) * at +
                             t * t * node->CurveEndPoint);
        }
    }
    if (ReverseDirections) std::ranges::reverse(points);
}

// Chooses how the speed behaves on the way to the current point. A smooth stop that follows
// another one only slows down, since its own stop is tested first.
void CarPath::BeginPoint() {
    m_ramp = Ramp::None;
    m_approachStart = Owner().Position();
    NodeScript* node = NodeAt(m_node);
    if (!node) return;
    if (node->IsSmoothStop()) {
        m_ramp = Ramp::Stop;
        OriginalSpeed = node->Speed;
    } else if (const NodeScript* before = m_node > 0 ? NodeAt(m_node - 1) : nullptr; before && before->IsSmoothStop()) {
        m_ramp = Ramp::PullAway;
        OriginalSpeed = node->Speed;
        node->Speed = PullAwaySpeed;
    }
}

// How far along the way from the previous node to this one the car has come. The first node has none before it, and
// measures from where the car set off.
float CarPath::ShareOfApproach() const {
    const NodeScript* node = NodeAt(m_node);
    const NodeScript* before = m_node > 0 ? NodeAt(m_node - 1) : nullptr;
    const Vec3 from = before ? before->Owner().Position() : m_approachStart;
    const float whole = glm::distance(from, node->Owner().Position());
    // A node 10 m from the one before gives 0.4 when the car is 4 m from that one. Two nodes in
    // the same place give 1, so that nothing is divided by zero. The caller must have made sure
    // that the node at m_node has a script.
    return whole > 0 ? Clamp01(glm::distance(from, Owner().Position()) / whole) : 1;
}

bool CarPath::StepTowardsPoint(float seconds) {
    const Vec3 target = points[m_point];
    if (glm::distance(Owner().Position(), target) <= NodeThreshold) return false;
    NodeScript* node = NodeAt(m_node);
    if (!node) return false;

    Owner().SetPosition(MoveTowards(Owner().Position(), target, seconds * node->Speed));
    // The heading is taken after the move. A car that has landed exactly on its target has none
    // left, so it looks towards the next point, and at the last point it keeps its rotation.
    Vec3 heading = target - Owner().Position();
    if (glm::length(heading) == 0 && m_point + 1 < points.size()) heading = points[m_point + 1] - Owner().Position();
    if (glm::length(heading) > 0) {
        // RotationSpeed scales the blend weight between the two rotations; it is not an angle per
        // second.
        Owner().SetRotation(Nlerp(Owner().Rotation(), LookRotation(Normalized(heading)), seconds * RotationSpeed));
    }

    if (m_ramp == Ramp::Stop) {
        // Tested before the new speed is set, so the car still moves once at the low speed. From
        // 10 the speed is 4 at a share of 0.6, and it would creep ever more slowly near the node
        // without this cut-off.
        if (node->Speed <= StoppedSpeed) {
            node->Speed = RestoredSpeed();
            return false;
        }
        node->Speed = Lerp(OriginalSpeed, 0.0f, ShareOfApproach());
    } else if (m_ramp == Ramp::PullAway) {
        if (node->Speed >= OriginalSpeed) {
            node->Speed = RestoredSpeed();
            return false;
        }
        // Climbs with the way covered and not with time: from 2 towards 10 it gives 6 halfway.
        node->Speed = Lerp(PullAwaySpeed, OriginalSpeed, ShareOfApproach());
    }
    return true;
}

void CarPath::FinishPoint() {
    NodeScript* node = NodeAt(m_node);
    // The car can come within NodeThreshold while it is still slowing down. The reduced speed must
    // not stay in the node, or BeginPoint would take it for the OriginalSpeed of the next lap.
    if (m_ramp == Ramp::Stop && node && node->Speed != OriginalSpeed) node->Speed = OriginalSpeed;
    const Vec3 reached = points[m_point];
    ++m_point;

    // Finds the node that the point came from by exact comparison, which works because BuildPoints
    // copied these positions; a node moved since then no longer matches. Points inside a curve
    // match no node, so the whole curve is driven with the curve node's speed.
    for (size_t i = 0; i < Nodes.size(); ++i) {
        const NodeScript* candidate = NodeAt(i);
        if (!candidate || (candidate->Owner().Position() != reached &&
                           !(candidate->CurvePoint && candidate->CurveEndPoint == reached))) {
            continue;
        }
        if (m_node + 1 < Nodes.size()) ++m_node;
        if (candidate->StopPoint) m_waitLeft = candidate->StopTime;
        break;
    }

    if (m_point >= points.size()) {
        if (!Repeat) {
            m_following = false;
            return;
        }
        // The next lap leads straight from the last point to the first, and BeginPoint measures
        // that way from where the car is now.
        m_point = m_node = 0;
    }
    BeginPoint();
}

void CarPath::OnFixedStep() {
    if (!m_following || points.empty()) return;
    if (m_waitLeft > 0) {
        // The step that uses up the last of the wait still returns, so the car moves again one
        // step later.
        m_waitLeft -= Clock::Step;
        return;
    }
    // Points that are already within reach are passed in the same step, but never more than the whole path, so that a
    // path whose points all lie together still hands the frame back.
    for (size_t passed = 0; passed <= points.size() && m_following && m_waitLeft <= 0; ++passed) {
        if (StepTowardsPoint(Clock::Step)) return;
        FinishPoint();
    }
}

void NodeScript::Describe(TypeInfo<NodeScript>& type) {
    type.Field("CurvePoint", &NodeScript::CurvePoint)
        .Field("StopPoint", &NodeScript::StopPoint)
        .Field("SmoothStopping", &NodeScript::SmoothStopping)
        .Field("StopTime", &NodeScript::StopTime)
        .Field("EntryDistance", &NodeScript::EntryDistance)
        .Field("ExitDistance", &NodeScript::ExitDistance)
        .Field("Speed", &NodeScript::Speed)
        .Field("BefNode", &NodeScript::BefNode)
        .Field("AftNode", &NodeScript::AftNode)
        .Field("CurveStartPoint", &NodeScript::CurveStartPoint)
        .Field("CurveEndPoint", &NodeScript::CurveEndPoint)
        .Field("Car", &NodeScript::Car);
}

CarPath* NodeScript::Path() const {
    return Car ? Car->Get<CarPath>() : nullptr;
}

// With the node at 0, the neighbour before it at x = 10 and an EntryDistance of 3, the curve
// starts at x = 3. A missing neighbour leaves its end untouched, and a distance longer than the
// gap is not cut short.
void NodeScript::PlaceCurveEnds() {
    const Vec3 at = Owner().Position();
    if (BefNode) CurveStartPoint = at + Normalized(BefNode->Position() - at) * EntryDistance;
    if (AftNode) CurveEndPoint = at + Normalized(AftNode->Position() - at) * ExitDistance;
}

// A level written by hand gives the curve's distances and neighbours, and leaves its ends to be worked out here.
void NodeScript::OnWake() {
    // A curve node never holds the car, neither with a wait nor with a smooth stop, as
    // IsSmoothStop also needs StopPoint.
    if (CurvePoint) StopPoint = false;
    if (CurvePoint && CurveStartPoint == Vec3(0) && CurveEndPoint == Vec3(0)) PlaceCurveEnds();
}

void NodeScript::OnStart() {
    ThisNodeClass = {&Owner(), Speed};
    CarPath* path = Path();
    if (!path || std::ranges::any_of(path->Nodes, [&](const Ref<Object>& node) { return node.Get() == &Owner(); }))
        return;
    // Only a node that the path does not list yet gets here. It makes its neighbours point back at
    // it, then has the list read again from the parent so that it takes its place in the
    // children's order.
    if (AftNode) {
        if (NodeScript* after = AftNode->Get<NodeScript>(); after && after->BefNode.Get() != &Owner())
            after->BefNode = &Owner();
    }
    if (BefNode) {
        if (NodeScript* before = BefNode->Get<NodeScript>(); before && before->AftNode.Get() != &Owner())
            before->AftNode = &Owner();
    }
    if (path->NodeParent) {
        path->Nodes.clear();
        for (Object* child : path->NodeParent->Children()) path->Nodes.emplace_back(child);
    }
}

// Closes the gap as in a linked list: when B goes from A, B, C, then A's AftNode becomes C and C's
// BefNode becomes A. The path's points are not rebuilt here.
void NodeScript::OnDestroy() {
    if (CarPath* path = Path()) {
        std::erase_if(path->Nodes, [&](const Ref<Object>& node) { return node.Get() == &Owner(); });
        std::erase_if(path->NodesProperties, [&](const NodeListClass& entry) { return entry.Node.Get() == &Owner(); });
    }
    NodeScript* before = BefNode ? BefNode->Get<NodeScript>() : nullptr;
    NodeScript* after = AftNode ? AftNode->Get<NodeScript>() : nullptr;
    if (before) before->AftNode = AftNode;
    if (after) after->BefNode = BefNode;
}

REGISTER_COMPONENT(CarPath);
REGISTER_COMPONENT(NodeScript);

}  // namespace cw
