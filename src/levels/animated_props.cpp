/*
 * Animates small scenery through components that work independently of each other. The sign and
 * the texture sheet change in endless routines, while the smoke break and the door wheels are
 * worked out anew in each update. Flyover uses both ways: its routine waits, places the object and
 * sets isMoving, then OnUpdate flies it across and starts the routine for the next flight.
 */
#include "levels/animated_props.h"

#include "platform/animation/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

// The sheet's texture placement, as the unlit shaders take it.
const PropertyId Tiling("_Tiling");
const PropertyId Offset("_Offset");

}  // namespace

void PigSign_Animator::Describe(TypeInfo<PigSign_Animator>& type) {
    type.Field("GlowStateMesh", &PigSign_Animator::GlowStateMesh)
        .Field("curState", &PigSign_Animator::curState)
        .Field("interval", &PigSign_Animator::interval)
        .Operation("SwapLight", &PigSign_Animator::SwapLight);
}

Routine PigSign_Animator::Cycle() {
    while (true) {
        co_await Seconds(interval);
        SwapLight();
    }
}

// Here curState names the mesh to light next, not the one that is lit. With three meshes and
// curState 0, mesh 2 goes dark, mesh 0 lights up and curState becomes 1. Only the previous mesh is
// switched off, so the others must start out dark.
void PigSign_Animator::SwapLight() {
    const int count = static_cast<int>(GlowStateMesh.size());
    if (count == 0) return;
    // Brings a value set from outside into range, negative ones included: -1 with three meshes
    // gives -1, then 2, then 2.
    curState = ((curState % count) + count) % count;
    const int previous = curState == 0 ? count - 1 : curState - 1;
    // Off comes before on, because with a single mesh both are the same one and it has to end up
    // lit.
    if (GlowStateMesh[previous]) GlowStateMesh[previous]->SetEnabled(false);
    if (GlowStateMesh[curState]) GlowStateMesh[curState]->SetEnabled(true);
    curState = (curState + 1) % count;
}

void SmokeBreak::Describe(TypeInfo<SmokeBreak>& type) {
    type.Field("animator", &SmokeBreak::animator).Field("timeLeft", &SmokeBreak::timeLeft);
}

void SmokeBreak::OnStart() {
    animator = Owner().Get<Animator>();
    // The first break comes 10 s in, then one every 20 s.
    timeLeft = 10;
}

void SmokeBreak::OnUpdate() {
    // Despite its name timeLeft counts up, which is why a start at 10 leaves 10 seconds to the
    // first break.
    timeLeft += DeltaTime();
    const bool breakTime = timeLeft > 20;
    if (breakTime) {
        timeLeft = 0;
        LogInfo("BreakTime");
    }
    // The value is 1 for a single update, since timeLeft has just gone back to 0, so the animator
    // has to pick it up in that one.
    if (animator) animator->SetFloat("SmokeBreak", breakTime ? 1 : 0);
}

void CW_SlidingDoorWheels::Describe(TypeInfo<CW_SlidingDoorWheels>& type) {
    type.Field("DoorWheels", &CW_SlidingDoorWheels::DoorWheels)
        .Field("prevDoorPosition", &CW_SlidingDoorWheels::prevDoorPosition)
        .Field("moveDelta", &CW_SlidingDoorWheels::moveDelta);
}

void CW_SlidingDoorWheels::OnUpdate() {
    // Previous minus current, so a sinking door gives a positive y. Local positions keep the
    // wheels still when only the parent moves.
    moveDelta = prevDoorPosition - Owner().LocalPosition();
    if (moveDelta.y != 0.01f) {
        for (const Ref<Object>& wheel : DoorWheels) {
            // One unit of height is a full turn: sinking by 0.25 turns a wheel by 90 degrees, and
            // rising turns it back.
            if (wheel) wheel->Rotate({moveDelta.y * 360, 0, 0});
        }
    }
    prevDoorPosition = Owner().LocalPosition();
}

void AnimatedTexture::Describe(TypeInfo<AnimatedTexture>& type) {
    type.Field("columns", &AnimatedTexture::columns)
        .Field("rows", &AnimatedTexture::rows)
        .Field("framesPerSecond", &AnimatedTexture::framesPerSecond)
        .Field("MyMat", &AnimatedTexture::MyMat)
        .Field("framecount", &AnimatedTexture::framecount)
        .Field("index", &AnimatedTexture::index);
}

void AnimatedTexture::OnStart() {
    // Rules out the divisions by zero here and in Animate, which also uses MyMat without a check
    // of its own.
    if (!MyMat || columns <= 0 || rows <= 0 || framesPerSecond <= 0) return;
    MyMat->SetVector(Tiling, {1.0f / columns, 1.0f / rows, 0, 0});
    Run(Animate());
}

Routine AnimatedTexture::Animate() {
    while (true) {
        co_await Seconds(1 / framesPerSecond);
        // The sheet's first row is a title card, shown only once.
        if (++index >= framecount) index = rows;
        // The remainder gives the column and the whole-number division the row. On a sheet of 4 by
        // 4, index 6 is column 2 of row 1, so the offset is 0.5 and 0.25.
        const Vec2 offset{static_cast<float>(index % columns) / columns, static_cast<float>(index / columns) / rows};
        MyMat->SetVector(Offset, {offset.x, offset.y, 0, 0});
    }
}

void Flyover::Describe(TypeInfo<Flyover>& type) {
    type.Field("Object", &Flyover::Object)
        .Field("Radius", &Flyover::Radius)
        .Field("Speed", &Flyover::Speed)
        .Field("isMoving", &Flyover::isMoving)
        .Field("DistanceReached", &Flyover::DistanceReached)
        .Field("DelayRange", &Flyover::DelayRange)
        .Field("TrailRenderer", &Flyover::TrailRenderer);
}

void Flyover::OnStart() {
    if (!Object) return;
    Object->SetActive(false);
    Run(FlyAfterDelay());
}

Routine Flyover::FlyAfterDelay() {
    co_await Seconds(Chance().Range(DelayRange.x, DelayRange.y));
    if (!Object) co_return;
    Object->SetPosition(Owner().Position());
    Object->SetRotation(Euler({0, static_cast<float>(Chance().Range(0, 360)), 0}));
    // The rotation must be set first, since Forward follows from it. Backing off by Radius makes
    // the flight pass over this component halfway: with a Radius of 100 it runs from 100 before to
    // 100 beyond.
    Object->SetPosition(Object->Position() - Object->Forward() * Radius);
    DistanceReached = 0;
    Object->SetActive(true);
    // Cleared once the object is in place, so that the trail does not draw the jump from the end
    // of the last flight.
    if (TrailRenderer) TrailRenderer->Clear();
    isMoving = true;
}

void Flyover::OnUpdate() {
    if (!isMoving || !Object) return;
    // Speed is a distance per update: at 0.5 and a Radius of 100, the object reaches 200 after 400
    // updates and the next one ends the flight.
    DistanceReached += Speed;
    if (DistanceReached > 2 * Radius) {
        // Cleared before the routine starts, so later updates return early and only one flight is
        // waiting at a time. The move below still shifts the hidden object once, which the next
        // placement overrides.
        isMoving = false;
        Object->SetActive(false);
        Run(FlyAfterDelay());
    }
    Object->SetPosition(Object->Position() + Object->Forward() * Speed);
}

REGISTER_COMPONENT(PigSign_Animator);
REGISTER_COMPONENT(SmokeBreak);
REGISTER_COMPONENT(CW_SlidingDoorWheels);
REGISTER_COMPONENT(AnimatedTexture);
REGISTER_COMPONENT(Flyover);

}  // namespace cw
