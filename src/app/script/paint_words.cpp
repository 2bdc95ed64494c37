// What is on the wall, and what is in the can.

#include "app/script/script.h"
#include "paint/can/spray_can.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/headset/flat_view.h"
#include "platform/headset/simulated_body.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

/// Where on the paint surface a point on or just in front of it is.
Vec2 SurfaceUv(Vec3 point) {
    const Vec3 eye = Ref(FindInSight("head"))->Position();
    const RaycastHit hit = Raycast({eye, Normalized(point - eye)}, Infinity, LayerMask::Named("Paintable"));
    if (!hit) throw std::runtime_error(fmt::format("the player sees no paint surface at {}", point));
    return hit.uv2;
}

PaintTexture& Wall() {
    return *Ref(PaintableObject::CurrentPaint());
}

bool LooksLike(Color seen, Color expected) {
    return glm::distance(seen.Rgb(), expected.Rgb()) < 0.12f;
}

Result<void> Painted(Script&, Words& words) {
    const Color seen = Wall().GetPaintTexturePixel(SurfaceUv(words.NextPoint()));
    const bool rightColor = words.AtEnd() || LooksLike(seen, words.Next<Color>());
    return HoldsIf(rightColor && seen.a > 0.6f, fmt::format("the paint there is {:.2f}", seen.Rgba()));
}

Result<void> Bare(Script&, Words& words) {
    const Color seen = Wall().GetPaintTexturePixel(SurfaceUv(words.NextPoint()));
    return HoldsIf(seen.a == 0, fmt::format("the paint there is {:.2f}", seen.Rgba()));
}

/// Whether any of the texels beside a point is painted, for a line too thin to aim at.
Result<void> Crossed(Script&, Words& words) {
    constexpr int TexelsEachWay = 8;
    const Vec2 uv = SurfaceUv(words.NextPoint());
    for (int x = -TexelsEachWay; x <= TexelsEachWay; ++x) {
        if (Wall().GetPaintTexturePixel(uv + Vec2(x, 0) / Vec2(Wall().Size())).a > 0.5f) return {};
    }
    return Failure("no paint runs past there");
}

Result<void> Metallic(Script&, Words& words) {
    const float metallic = Wall().GetPaintMaskValue(SurfaceUv(words.NextPoint()));
    return HoldsIf(metallic > 0.5f, fmt::format("the metallic value there is {:.2f}", metallic));
}

/// Compares hues, because what the player sees depends on the light.
Result<void> Ahead(Script&, Words& words) {
    RenderTexture view(255, 143);
    DrawFlatView(view);
    const Vec3 seen = Service<Graphics>().ReadTexel(view, view.Size() / 2).Rgb();
    return HoldsIf(AngleBetween(seen, words.Next<Color>().Rgb()) < 15, fmt::format("the player sees {:.2f}", seen));
}

Result<void> CanHolds(Script&, Words& words) {
    const Color color = Ref(SprayCan::Local())->GetColor();
    return HoldsIf(LooksLike(color, words.Next<Color>()), fmt::format("the can holds {:.2f}", color.Rgb()));
}

Result<void> CapIs(Script&, Words& words) {
    const std::string& name = PaintManager::Instance()->Caps.at(Ref(SprayCan::Local())->CapIndex())->Name;
    return HoldsIf(name == words.Next(), "the cap is " + name);
}

/// Moves the main hand from one aim to the next with the trigger held, square to a wall that faces -z.
Routine Spray(Script& script, Words& words) {
    const float distance = words.Option("from", 0.15f);
    const float pressure = words.Option("pressure", 1);
    const float seconds = words.Option("each", 0.2f);
    const auto moveTo = [&](Vec3 point, float duration) {
        const Vec3 hand = point - SimulatedBody::Muzzle() - Axis::Forward * distance;
        return script.Do(fmt::format("hand main at {},{},{} turned 0,0,0 over {}", hand.x, hand.y, hand.z, duration));
    };
    co_await moveTo(words.NextPoint(), 0);
    co_await script.Do(fmt::format("hold main trigger {}", pressure));
    while (!words.AtEnd()) co_await moveTo(words.NextPoint(), seconds);
    co_await script.Do("release main trigger");
    co_await NextFrame();
}

Routine Texels(Script&, Words& words) {
    WritePng(words.Next() + ".png", Service<Graphics>().Read(*Wall().GetPaintRT())).OrThrow();
    co_return;
}

const Script::Vocabulary vocabulary{
    {{"spray", Spray}, {"texels", Texels}},
    {
        {"paint", Painted},
        {"bare", Bare},
        {"run", Crossed},
        {"metallic", Metallic},
        {"ahead", Ahead},
        {"can", CanHolds},
        {"cap", CapIs},
    },
};

}  // namespace
}  // namespace cw
