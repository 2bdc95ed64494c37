// Many rooms of painters against one room server on this machine, each painter a real room client that streams its pose
// and sends its brushes and its can's settings as the game does.

#include <unistd.h>

#include <thread>

#include "figure.h"
#include "multiplayer/generic_call.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/settings.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"
#include "server/room_host.h"

namespace cw {

/// The networked object of a painter. Its owner's copy streams a painter's pose; the others count the calls that come.
class BenchPainter : public NetworkBehaviour {
public:
    static void Describe(TypeInfo<BenchPainter>&) {}

    /// The client whose arrivals are being handled, which every copy made meanwhile belongs to.
    static inline int s_dispatching = -1;
    static inline std::vector<std::vector<BenchPainter*>> s_copiesByClient;
    static inline size_t s_arrived = 0;

    const NetworkView& View() const { return *Owner().Get<NetworkView>(); }

private:
    void OnWake() override { s_copiesByClient.at(s_dispatching).push_back(this); }
    void OnDestroy() override { std::erase(s_copiesByClient.at(m_client), this); }

    void OnWriteState(StateWriter& out) override {
        // Where the painter stands and looks, both hands, and how hard the trigger is pressed.
        const float angle = float(GameTime()) * 3;
        const Vec3 hand{std::cos(angle) * 0.4f, 1.4f + std::sin(angle) * 0.4f, 0.5f};
        out.Put(Vec3(0, 0, 0));
        out.Put(Quat(1, 0, 0, 0));
        out.Put(Vec3(0, 1.7f, 0));
        out.Put(Quat(1, 0, 0, 0));
        for (const Vec3& position : {Vec3(-0.3f, 1.2f, 0.3f), hand}) {
            out.Put(position);
            out.Put(Quat(1, 0, 0, 0));
        }
        out.Put(1.0f);
    }

    void OnRemoteCall(const RemoteCall& call) override {
        // Only a whole call counts: for the brushes, one whose records can be read back.
        if (call.method == "GenericRPCReceiver") {
            const Bytes* cereal = call.values.size() == 3 ? std::get_if<Bytes>(&call.values[2]) : nullptr;
            if (!cereal) return;
            const Result<GenericArgs> values = nrbf::Read<GenericArgs>(*cereal);
            if (!values || values->size() != 4) return;
        }
        ++s_arrived;
    }

    int m_client = s_dispatching;
};

REGISTER_COMPONENT(BenchPainter);

namespace {

constexpr int Rooms = 50, PlayersPerRoom = 4, Clients = Rooms * PlayersPerRoom;
constexpr double FramesPerSecond = 72, PaintingSeconds = 30;
/// A brush a frame makes two records, and a batch goes once it holds more than 17.
constexpr int FramesPerBrushBatch = 9, BrushRecords = 18, BrushPool = 20;
/// A painter picks another colour now and then.
constexpr int FramesPerColourChange = 216;

struct Painter {
    int client = 0;
    int phase = 0;  ///< Painters do not all send in the same frame.
    std::unique_ptr<RoomService> rooms = std::make_unique<RoomService>();

    const std::vector<BenchPainter*>& Copies() const { return BenchPainter::s_copiesByClient[client]; }
    const NetworkView* Own() const {
        for (const BenchPainter* copy : Copies()) {
            if (copy->View().IsMine()) return &copy->View();
        }
        return nullptr;
    }
};

rooms::Values BrushBatch(int frame) {
    nrbf::Array<NetworkBrushStroke> records(BrushPool);
    for (int index = 0; index < BrushRecords; ++index) {
        NetworkBrushStroke& record = records[index];
        record.SettingsChange = index % 2 == 0;
        record.Point_Color_x = float(frame % 100) / 100;
        record.TexCoord_x = float(index) / BrushRecords;
        record.Pressure_CapIndex = record.SettingsChange ? 2 : 0.8f;
        record.First = index == 1 && frame % 720 == 0;
    }
    const GenericArgs values{int32_t(0), std::move(records), float(FramesPerSecond), int32_t(BrushRecords)};
    return {std::string("PaintManager"), std::string("ProcessNetworkBrushes"), nrbf::Write(values)};
}

rooms::Values CanSettings(int frame) {
    const float hue = float(frame % 1000) / 1000;
    return {int32_t(frame % 7), 0.2f, hue, 1 - hue, 0.5f, false};
}

/// Each client in turn takes in what has come for it, so that what it makes is known to be its own.
void RunFrame(World& world, std::vector<Painter>& painters) {
    for (Painter& painter : painters) {
        BenchPainter::s_dispatching = painter.client;
        static_cast<System&>(*painter.rooms).OnBeginFrame();
    }
    BenchPainter::s_dispatching = -1;
    world.RunFrame();
    for (Painter& painter : painters) static_cast<System&>(*painter.rooms).OnEndFrame();
}

void RunUntil(World& world, std::vector<Painter>& painters, const std::function<bool()>& done, std::string_view what) {
    constexpr auto Patience = std::chrono::seconds(60);
    const auto started = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - started > Patience) {
            throw std::runtime_error(fmt::format("{} took too long", what));
        }
        RunFrame(world, painters);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

double RoomCallsLost() {
    const Path dataFolder = std::filesystem::temp_directory_path() / fmt::format("chromwall-bench-rooms-{}", getpid());
    World world(WorldOptions{.dataFolder = dataFolder, .stepped = false});
    const ByteView painterTemplate = AsBytes("name: BenchPainter\ncomponents:\n  NetworkView:\n  BenchPainter:\n");
    const auto files = std::make_shared<const FileSet>(
        FileSet{{"templates/BenchPainter.yaml", Bytes(painterTemplate.begin(), painterTemplate.end())}});
    world.Files().Mount(files);
    RoomHost host("127.0.0.1", 0);
    Service<Settings>().Set("RoomServer", fmt::format("127.0.0.1:{}", host.Port()));

    BenchPainter::s_copiesByClient.assign(Clients, {});
    std::vector<Painter> painters(Clients);
    for (int client = 0; client < Clients; ++client) {
        Painter& painter = painters[client];
        painter.client = client;
        painter.phase = client * 7 % FramesPerBrushBatch;
        painter.rooms->SetIdentity(fmt::format("painter{}", client), fmt::format("Painter {}", client));
        painter.rooms->ConnectUsingSettings();
    }
    const auto connected = [&] {
        return std::ranges::all_of(painters, [](const Painter& p) { return p.rooms->IsConnectedAndReady(); });
    };
    RunUntil(world, painters, connected, "connecting");
    for (Painter& painter : painters) {
        painter.rooms->JoinOrCreateRoom(fmt::format("Alleyway_bench{}", painter.client / PlayersPerRoom),
                                        PlayersPerRoom);
    }
    const auto roomsFull = [&] {
        return std::ranges::all_of(painters, [](const Painter& p) {
            return p.rooms->InRoom() && p.rooms->PlayerList().size() == PlayersPerRoom;
        });
    };
    RunUntil(world, painters, roomsFull, "joining");
    for (Painter& painter : painters) painter.rooms->Instantiate("BenchPainter", {}, Quat(1, 0, 0, 0));
    const auto everyoneSeen = [&] {
        return std::ranges::all_of(painters,
                                   [](const Painter& p) { return p.Own() && p.Copies().size() == PlayersPerRoom; });
    };
    RunUntil(world, painters, everyoneSeen, "making the painters");

    // Each call is owed to every other player in the room as it is sent.
    size_t owed = 0;
    const auto send = [&](Painter& painter, std::string_view method, rooms::Values values) {
        const NetworkView* own = painter.Own();
        if (!own || !painter.rooms->InRoom()) return;
        painter.rooms->Send(*own, method, rooms::Target::Others, std::move(values), 0);
        owed += painter.rooms->PlayerList().size() - 1;
    };
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < int(PaintingSeconds * FramesPerSecond); ++frame) {
        for (Painter& painter : painters) {
            if ((frame + painter.phase) % FramesPerBrushBatch == 0)
                send(painter, "GenericRPCReceiver", BrushBatch(frame));
            if ((frame + painter.phase * 24) % FramesPerColourChange == 0)
                send(painter, "SyncSprayCanSettings", CanSettings(frame));
        }
        RunFrame(world, painters);
        // Keeps to the game's rate however long the frame took.
        std::this_thread::sleep_until(started + std::chrono::duration<double>((frame + 1) / FramesPerSecond));
    }
    // What is still on its way has some seconds more.
    const auto drainedBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (BenchPainter::s_arrived < owed && std::chrono::steady_clock::now() < drainedBy) {
        RunFrame(world, painters);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    painters.clear();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return double(owed - std::min(owed, BenchPainter::s_arrived));
}

const Figure::Registration registration(
    {"room_calls_lost", 0, "calls lost on the way to each other player, 50 rooms of 4 painting for 30 s on one server",
     RoomCallsLost});

}  // namespace
}  // namespace cw
