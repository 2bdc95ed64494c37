#pragma once

#include "artwork/records/record.h"
#include "platform/scene/component.h"

namespace cw {

class Animator;
class SprayCan;

/// A head, two hands and a can that re-enact recorded poses: what every player of pose recordings shares.
class PoseFigure : public Component {
public:
    Ref<Object> ReplayPlayer;  ///< The whole figure.
    Ref<Object> ReplayLeftHand;
    Ref<Object> ReplayRightHand;
    Ref<Object> ReplayHead;
    Ref<Animator> ReplayLHandAnimator;
    Ref<Animator> ReplayRHandAnimator;
    Ref<Object> SprayCanLHandAttach;
    Ref<Object> SprayCanRHandAttach;
    Ref<SprayCan> ReplaySprayCan;

    static void Describe(TypeInfo<PoseFigure>& type);

    /// Puts the can into that hand.
    void SetHandiness(bool rightHanded);

    /// The local player's head, hands and handedness at this moment, with `paint`.
    static Record::SerializablePose PoseOfPlayer(Record::SerializablePaint paint);

protected:
    /// Takes the record's poses, and its handedness when that differs.
    void Strike(const Record::SerializablePose& pose);

private:
    bool isRightHanded = true;
};

}  // namespace cw
