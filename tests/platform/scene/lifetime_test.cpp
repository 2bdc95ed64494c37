/*
 * Checks when components, routines, events and messages run, and that they stop once the object
 * behind them is disabled, destroyed or unloaded. The fixture loads a small scene whose probes
 * append each callback to one shared diary. Tests then change the scene, step frames and compare
 * the diary, counters or logged errors with an exact expectation. What happens inside the loading
 * or activating call is thus told apart from what waits for the next step.
 */
#include "support/test_world.h"

namespace cw {
namespace {

using testing::HasSubstr;

/// Writes its callbacks into a diary, and does whatever the test asks in them.
class Probe : public Component, public SceneWide<Probe> {
public:
    // Static, so that the order across objects shows in one string and entries outlast the probes
    // that wrote them.
    static inline std::string diary;
    std::function<void()> update;

    // Registers the method under its name, by which Broadcast and Send find it.
    static void Describe(TypeInfo<Probe>& type) { type.Operation("Note", &Probe::Note); }
    void Note(std::string_view what) { diary += fmt::format("{}.{} ", Owner().Name(), what); }

private:
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate() override {
        if (update) update();
    }
};
REGISTER_COMPONENT(Probe);

class Lifetime : public testing::Test {
protected:
    Lifetime() {
        // Cleared before the load, since waking and enabling are already noted while the scene
        // loads.
        Probe::diary.clear();
        world.Load(R"(
            - name: A
              components: { Probe: }
              children: [{ name: Hidden, active: false, components: { Probe: } }]
            - { name: B, components: { Probe: } })");
        a = world["A"].Get<Probe>();
        b = world["B"].Get<Probe>();
    }

    // Empties the diary as it reads it, so each expectation covers just what happened since the
    // last call.
    static std::string TakeDiary() { return std::exchange(Probe::diary, {}); }

    TestWorld world;
    Ref<Probe> a, b;
};

/// Counts its waits, doing `action` before the second.
Routine Count(
    int* count, std::function<void()> action = [] {}) {
    // The count rises on each resumption: 0 at the first wait, 1 when `action` runs. If `action`
    // ends the routine, the wait after it never returns and the count stays at 1.
    for (;; ++*count) {
        if (*count == 1) action();
        co_await NextFrame();
    }
}

TEST_F(Lifetime, ComponentsWakeWithTheirSceneAndStartWhenFirstActive) {
    EXPECT_EQ(TakeDiary(), "A.wake A.enable B.wake B.enable ");
    world.Step();
    EXPECT_EQ(TakeDiary(), "A.start B.start ");
    world["Hidden"].SetActive(true);
    // Hidden has woken but not started when its parent goes inactive, so its start is put off
    // until a step finds it active again.
    world["A"].SetActive(false);
    world.Step();
    EXPECT_EQ(TakeDiary(), "Hidden.wake Hidden.enable A.disable Hidden.disable ");
    world["A"].SetActive(true);
    world["B"].Destroy();
    world.Step();
    EXPECT_EQ(TakeDiary(), "A.enable Hidden.enable Hidden.start B.disable B.destroy ");
    EXPECT_FALSE(b);
}

TEST_F(Lifetime, ARoutineThatEndsItselfOrItsOwnerRunsOnlyToItsNextWait) {
    RoutineHandle routine;
    // Each runs from inside the routine that it ends. Switching the owner off and on again does
    // not revive the routine. Destroying the owner comes last, as the other endings need `a`.
    const std::function<void()> endings[] = {
        [&] { routine.Stop(); },
        [&] { a->StopRoutines(); },
        [&] { a->Owner().SetActive(false), a->Owner().SetActive(true); },
        [&] { a->Owner().DestroyNow(); },
    };
    for (const auto& ending : endings) {
        int count = 0;
        routine = a->Run(Count(&count, ending));
        world.Step(5);
        EXPECT_EQ(count, 1);
        EXPECT_FALSE(routine.IsRunning());
    }
}

TEST_F(Lifetime, WaitsResumeWhenTheySay) {
    std::vector<uint64_t> frames;
    const auto inner = []() -> Task<int> {
        co_await Seconds(0.5f);
        co_return 7;
    };
    const auto outer = [&]() -> Routine {
        co_await EndOfFrame();
        frames.push_back(FrameNumber());
        co_await Seconds(0);
        frames.push_back(FrameNumber());
        const int fromTask = co_await inner();
        frames.push_back(FrameNumber());
        co_await Until([&] { return FrameNumber() == 50; });
        const int fromJob = co_await StartJob([](int n) { return n * 6; }, fromTask);
        frames.push_back(FrameNumber());
        frames.push_back(fromJob);
    };
    a->update = [&] {
        if (FrameNumber() == 1) a->Run(outer());
    };
    world.Step(60);
    // EndOfFrame resumes within frame 1 and a wait of zero seconds in frame 2. Half a second then
    // takes 36 frames, at 72 a second, to frame 38. The job starts in frame 50 and its result is
    // taken up in frame 51. The last number is that result, 7 * 6, not a frame.
    EXPECT_THAT(frames, testing::ElementsAre(1, 2, 38, 51, 42));
}

TEST_F(Lifetime, UnloadingASceneEndsItsRoutinesAndOutlastsTheirWorkers) {
    std::promise<void> release;
    bool resumed = false;
    const auto work = [&]() -> Routine {
        // The job owns its gate and buffer, because the worker still writes to the buffer after
        // the routine that started it has ended.
        co_await StartJob([](std::future<void> gate, Bytes buffer) { gate.wait(), buffer.back() = {}; },
                          release.get_future(), Bytes(4096));
        resumed = true;
    };
    int count = 0;
    const RoutineHandle working = a->Run(work());
    a->Run(Count(&count));
    const auto watch = [&]() -> Routine { co_await working; };
    b->Owner().MakePersistent();
    const RoutineHandle watching = b->Run(watch());

    // The worker is still held at the gate here, so loading must not wait for it: the release
    // comes afterwards. B persists, and its routine's wait must finish although the routine it
    // awaits was ended by the unloading.
    world.Load("[]", "Next");
    release.set_value();
    world.Step(3);
    EXPECT_FALSE(a || resumed || count > 0 || watching.IsRunning());
    EXPECT_EQ(Probe::Instance(), b);
}

TEST_F(Lifetime, ListenersMayComeAndGoDuringDispatch) {
    auto event = std::make_unique<Event<int>>();
    std::string heard;
    event->Add(a.Get(), [&](int) {
        heard += "first ";
        b->Owner().DestroyNow();
        // Takes away both of A's listeners, including the one now running, which must still be
        // able to go on and add others. Those added here are first heard at the next Raise.
        event->Remove(a);
        for (int i = 0; i < 20; ++i) event->Add(a.Get(), [&] { heard += '+', event.reset(); });
    });
    event->Add(b.Get(), [&] { heard += "destroyed "; });
    event->Add(a.Get(), [&] { heard += "removed "; });
    event->Raise(1);
    EXPECT_EQ(heard, "first ");
    event->Raise(2);
    // The first of the twenty destroys the event, yet the other nineteen are still called; their
    // own resets find the pointer already null.
    EXPECT_EQ(heard, "first " + std::string(20, '+'));
}

TEST_F(Lifetime, AnObjectDestroyedInMidFrameHearsNothingMore) {
    // A updates before B, so B is gone before its turn in the same frame, and A then destroys
    // itself from within its own update.
    a->update = [&] { world["B"].DestroyNow(), world["A"].DestroyNow(); };
    b->update = [] { ADD_FAILURE() << "updated after its destruction"; };
    world.Step(2);
    EXPECT_FALSE(a || b || Probe::Instance());
}

TEST_F(Lifetime, AnEscapedExceptionIsLoggedWithItsObjectAndTheFrameGoesOn) {
    const auto failLater = []() -> Routine {
        // Run carries a routine to its first wait at once, so this wait moves the throw out of
        // that call and into the stepped frame.
        co_await NextFrame();
        throw std::runtime_error("late");
    };
    int updates = 0;
    a->update = [] { Ref<Object>()->Name(); };
    b->update = [&] { ++updates; };
    b->Run(failLater());
    world.Step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(world.TakeErrors(),
              "Exception in Probe on /A: used an empty Ref<Object>\nException in Probe on /B: late\n");
}

TEST_F(Lifetime, MessagesReachActiveObjectsAndAreCheckedForTheirArgument) {
    TakeDiary();
    EXPECT_TRUE(world["A"].Broadcast("Note", "hello"));
    EXPECT_FALSE(world["A"].Broadcast("Unheard"));
    // Hidden, a child of A with a probe of its own, is inactive and so adds no entry.
    EXPECT_EQ(TakeDiary(), "A.hello ");
    // Note takes text, so the number is reported as an error instead of being passed on.
    world["B"].Send("Note", 3);
    EXPECT_THAT(world.TakeErrors(), HasSubstr("but got int"));
}

}  // namespace
}  // namespace cw
