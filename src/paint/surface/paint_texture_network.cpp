// Painting together: the local brushes go out in batches, and other players' come in to be stamped at their pace.

#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"

namespace cw {
namespace {

// With two records to a brush, the ninth brush brings the count to 18, the first that is above
// this.
constexpr int SendAboveRecords = 17;
// Counted per layer, not over all painters together, so one busy peer does not use up another's
// places.
constexpr int MostQueuedRemoteBrushes = 50;

bool InGameWithPeople() {
    const Ref<NetworkManager> network = NetworkManager::Instance();
    return network && network->IsInGameWithPeople() && network->Me;
}

}  // namespace

// Both pointers are tested before the view id is read, so a missing manager, a missing Me or being
// outside a room all give Offline.
int PainterId::Local() {
    const Ref<NetworkManager> network = NetworkManager::Instance();
    return network && network->Me && Service<RoomService>().InRoom() ? network->Me->ViewID() : Offline;
}

// One NaN or infinity fails the whole record. Several fields change meaning with SettingsChange,
// but the test holds for either meaning.
bool NetworkBrushStroke::IsFinite() const {
    const float numbers[] = {Point_Color_x,     Point_Color_y, Point_Color_z, Pressure_CapIndex, TexCoord_x, TexCoord_y,
                             Distance_Metallic, canAngle,      CanPos_x,      CanPos_y,          CanPos_z,   CanRot_x,
                             CanRot_y,          CanRot_z,      CanRot_w,      HandRot.x,         HandRot.y,  HandRot.z,
                             HandRot.w,         HandPos.x,     HandPos.y,     HandPos.z};
    return std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); });
}

// Hands out the slot at the current count without claiming it; AddNetworkBrush claims it. Two
// calls with no claim between them return the same slot. Sending puts the count back to 0, so the
// index stays inside the pool. A slot still holds the values of an earlier batch, so the caller
// must write each field that the receiver will read.
NetworkBrushStroke& PaintTexture::NextNetworkRecord() {
    // A full batch goes before the next record, which would otherwise have nowhere to go.
    if (m_manager->NetworkBrushPoolCount >= PaintManager::NetworkBrushPoolSize) SendNetworkBrushes();
    return m_manager->NetworkBrushPool[m_manager->NetworkBrushPoolCount];
}

void PaintTexture::AddNetworkBrush(bool stroke) {
    // Settings records take a place but no time, so the rate worked out at sending counts brushes
    // and not records.
    if (stroke) {
        ++frameCount;
        frameTime += DeltaTime();
    }
    ++m_manager->NetworkBrushPoolCount;
}

void PaintTexture::QueueNetworkBrush(const SprayLayer& layer, const BrushStroke& brush) {
    if (!m_manager || !InGameWithPeople()) return;
    // Every local brush says first which colour, cap and finish it has, so that nobody paints with stale settings.
    NetworkBrushStroke& settings = NextNetworkRecord();
    settings.Id = brush.Id;
    // A settings record borrows the stroke's fields: colour travels in the point, metallic in the
    // distance and the cap in the pressure. SettingsChange tells ProcessNetworkBrushes which
    // reading applies.
    settings.Point_Color_x = brush.Color.r;
    settings.Point_Color_y = brush.Color.g;
    settings.Point_Color_z = brush.Color.b;
    settings.TexCoord_x = settings.TexCoord_y = 0;
    settings.Distance_Metallic = brush.Metallic;
    settings.Pressure_CapIndex = float(layer.CapIndex);
    settings.SettingsChange = true;
    // The claim must come before the next record is asked for, or the stroke would overwrite these
    // settings. If the pool is now full, the settings leave with this batch and the stroke with
    // the next; the receiver's layer remembers them in between.
    AddNetworkBrush(false);

    NetworkBrushStroke& stroke = NextNetworkRecord();
    stroke.Id = brush.Id;
    stroke.Point_Color_x = brush.Point.x;
    stroke.Point_Color_y = brush.Point.y;
    stroke.Point_Color_z = brush.Point.z;
    stroke.TexCoord_x = brush.TexCoord.x;
    stroke.TexCoord_y = brush.TexCoord.y;
    stroke.Distance_Metallic = brush.Distance;
    // Only the pressure goes with the stroke; red, green and blue are taken from the receiver's
    // layer.
    stroke.Pressure_CapIndex = brush.Color.a;
    stroke.canAngle = brush.canAngle;
    stroke.CanPos_x = brush.CanPos.x;
    stroke.CanPos_y = brush.CanPos.y;
    stroke.CanPos_z = brush.CanPos.z;
    stroke.CanRot_x = brush.CanRot.x;
    stroke.CanRot_y = brush.CanRot.y;
    stroke.CanRot_z = brush.CanRot.z;
    stroke.CanRot_w = brush.CanRot.w;
    stroke.HandPos = brush.HandPos;
    stroke.HandRot = brush.HandRot;
    stroke.First = brush.First;
    stroke.SettingsChange = false;
    AddNetworkBrush(true);
}

// Sends at once when many records wait, otherwise after networkBrushDelay calls that found some
// waiting. With a delay of 3, the third such call sends. An empty pool restarts the count, so a
// new stroke gets the full delay.
void PaintTexture::SendNetworkBrushesWhenDue() {
    const int count = m_manager->NetworkBrushPoolCount;
    if (count == 0) {
        networkBrushDelayCounter = 0;
        return;
    }
    if (count > SendAboveRecords || ++networkBrushDelayCounter >= networkBrushDelay) SendNetworkBrushes();
}

// The counters are cleared whether or not the batch went out, so records left over from a room are
// dropped rather than sent to the next one.
void PaintTexture::SendNetworkBrushes() {
    PaintManager& manager = *m_manager;
    if (manager.NetworkBrushPoolCount > 0 && InGameWithPeople()) {
        // Nine strokes queued over frames of 0.02 seconds give 9 / 0.18, or 50 brushes a second.
        const float frameRate = frameTime > 0 ? float(frameCount) / frameTime : 0;
        // The whole pool is copied, old records included; the count sent as the last argument
        // tells the receiver where the new ones end.
        nrbf::Array<NetworkBrushStroke> batch(manager.NetworkBrushPool.begin(), manager.NetworkBrushPool.end());
        NetworkManager::Instance()->SendGenericCall(
            "PaintManager", "ProcessNetworkBrushes", rooms::Target::Others,
            {int32_t(paintTextureID), std::move(batch), frameRate, int32_t(manager.NetworkBrushPoolCount)});
    }
    manager.NetworkBrushPoolCount = 0;
    frameCount = 0;
    frameTime = 0;
    networkBrushDelayCounter = 0;
}

// Only queues the brush; NewPaintJunk stamps it later within the layer's budget. Colour and
// metallic come from the layer, so the settings record must have been handled first.
void PaintTexture::AddBrush(int id, const NetworkBrushStroke& nBS, float frameRate) {
    m_isDirty = true;
    SprayLayer& layer = GetLayer(id);
    layer.frameRate = frameRate;
    const int slot = m_manager ? m_manager->GetBrushStroke() : PaintManager::NoSlot;
    const bool first = nBS.First || layer.firstDropped;
    if (slot == PaintManager::NoSlot || layer.numberOfBrushes >= MostQueuedRemoteBrushes) {
        // The slot was already taken from the pool, so a full queue has to give it back or it
        // would be lost to every layer.
        if (slot != PaintManager::NoSlot) m_manager->ReturnBrushStroke(slot);
        // The next brush that does find room starts the stroke, or the line would join this one to the last.
        layer.firstDropped = first;
        return;
    }
    layer.firstDropped = false;
    m_manager->AccessBrush(slot) = {
        .Id = nBS.Id,
        .Point = {nBS.Point_Color_x, nBS.Point_Color_y, nBS.Point_Color_z},
        .TexCoord = {nBS.TexCoord_x, nBS.TexCoord_y},
        .Distance = nBS.Distance_Metallic,
        .Color = {layer.Color, nBS.Pressure_CapIndex},
        .First = first,
        .Metallic = layer.Metallic,
        .canAngle = nBS.canAngle,
        .CanPos = {nBS.CanPos_x, nBS.CanPos_y, nBS.CanPos_z},
        .CanRot = glm::normalize(Quat(nBS.CanRot_w, nBS.CanRot_x, nBS.CanRot_y, nBS.CanRot_z)),
        .HandPos = nBS.HandPos,
        .HandRot = nBS.HandRot,
    };
    // The next local brush uses up this flag and starts a stroke of its own.
    if (first) ForceFirst = true;
    // The queue holds the slot's number, not the brush; DropOldestBrush gives the slot back after
    // stamping.
    layer.Brushes[layer.numberOfBrushes++] = slot;
    layer.NeedsUpdating = true;
}

void PaintManager::ProcessNetworkBrushes(int, nrbf::Array<NetworkBrushStroke> brushes, float frameRate,
                                         int numberOfBrushes) {
    if (numberOfBrushes <= 0 || !PaintTexture) return;
    // What a peer says is checked before it reaches the surface: how many, which cap, where, how hard.
    const int count = std::min<int>({numberOfBrushes, int(brushes.size()), NetworkBrushPoolSize});
    // NaN passes through std::clamp unchanged, hence the test before it. A rate of 0 still lets
    // the paint through but leaves the painter's hand unposed.
    frameRate = std::isfinite(frameRate) ? std::clamp(frameRate, 0.0f, 1000.0f) : 0;
    for (int index = 0; index < count; ++index) {
        const NetworkBrushStroke& entry = brushes[index];
        const int id = entry.Id;
        if (entry.SettingsChange) {
            const int cap = int(entry.Pressure_CapIndex);
            // The layer keeps its earlier settings when the cap is unknown, and the strokes that
            // follow use those.
            if (!HasCap(cap)) continue;
            const Vec3 color =
                glm::clamp(Vec3(entry.Point_Color_x, entry.Point_Color_y, entry.Point_Color_z), 0.0f, 1.0f);
            const float metallic = std::clamp(entry.Distance_Metallic, 0.0f, 1.0f);
            PaintTexture->ChangeSettings(id, cap, metallic, color);
            // A negative id still changes its layer but has no entry among the network can
            // settings.
            if (id >= 0) {
                GetNetworkCanSettings(id) = {.CapindexID = cap, .Metallic = metallic, .Color = color, .Changed = true};
            }
            continue;
        }
        // Both edges count as on the surface, so 1.0 passes and 1.01 does not. NaN fails each
        // comparison and is refused too.
        const bool onSurface = entry.TexCoord_x >= 0 && entry.TexCoord_x <= 1 && entry.TexCoord_y >= 0 &&
                               entry.TexCoord_y <= 1 && entry.Distance_Metallic >= 0 && entry.Distance_Metallic < 100;
        if (!onSurface) continue;
        NetworkBrushStroke brush = entry;
        brush.Pressure_CapIndex = std::clamp(brush.Pressure_CapIndex, 0.0f, 1.0f);
        PaintTexture->AddBrush(id, brush, frameRate);
    }
    PaintTexture->AfterEffectsRunner();
}

}  // namespace cw

namespace cw {

// NewPaintJunk calls this for each brush it takes off the queue, even one whose cap is unknown, so
// the hand keeps pace with the paint. A rate above 0 comes from the remote AddBrush.
void PaintTexture::PoseRemoteHand(const SprayLayer& layer, const BrushStroke& brush) const {
    if (layer.frameRate <= 0) return;
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) {
        network->OverrideNetworkPlayerCanPosition(brush.Id, brush.HandPos, brush.HandRot);
    }
}

}  // namespace cw
