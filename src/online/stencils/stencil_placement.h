#pragma once

#include "platform/core/files.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/scene/assets.h"

namespace cw {

class Object;
class PaintTexture;
struct LayerMask;
class Texture;

/// Where a picture sits on the level's paint surface, as the paint engine's stencil operations take it.
struct StencilPlacement {
    Vec2 position{0.5f, 0.5f};  ///< (0.5, 0.5) less the centre's texture coordinate.
    Vec2 scale{1};              ///< [1] up the surface, [0] that times `aspect`.
    float angle = 0;            ///< Radians.
    float aspect = 1;           ///< The surface's width over its height, in whole numbers.
};

struct SurfaceAim {
    Vec2 uv{0};
    float distance = 0;
};

/// Where the projector's ray, from `ahead` metres along its z, meets the paint surface; nothing on a miss.
std::optional<SurfaceAim> AimAtSurface(const Object& projector, float ahead, LayerMask layers);
/// Takes the aim's place, the surface's aspect and the turn of `holder` about its view; `scale` is left as it is.
void PlaceAt(StencilPlacement& placement, const SurfaceAim& aim, const Object& holder);

/// The level's paint surface; null where there is none.
PaintTexture* StencilSurface();

/// A folder of the player's own pictures below the storage root, made when it is missing.
Path LocalPictureFolder(std::string_view name);

/// The pictures of a folder that a player may project: PNG and JPG files under 500 kB, in the order of their names.
std::vector<Path> ListLocalPictures(const Path& folder);

/// A picture by its address: http or https, or a file that the player put into one of the game's folders.
Task<Asset<Texture>> LoadPicture(std::string address);

}  // namespace cw
