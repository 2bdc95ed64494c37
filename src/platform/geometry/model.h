#pragma once

#include "platform/core/asset_files.h"
#include "platform/geometry/mesh_data.h"

namespace cw {

/// Turns a model as docs/models.md describes it (a shape, a list of shapes or a model's name) into triangles, with one
/// part for each material in the order of their first use. Throws a `DataError`. Safe on any thread.
MeshData BuildModel(const DataNode& model, const AssetFiles& files);

}  // namespace cw
