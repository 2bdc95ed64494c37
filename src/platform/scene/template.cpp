/*
 * Keeps one parsed blueprint and builds a fresh object tree from it on each call. Every overload
 * of Instantiate ends in the last one, which builds, prepares and then introduces the root.
 */
#include "platform/scene/template.h"

#include "platform/scene/object_builder.h"
#include "platform/scene/world.h"

namespace cw {

Result<Asset<Template>> Template::Load(std::string_view name) {
    Result<Blueprint> blueprint = Blueprint::OfTemplate(World::Current().Files(), name);
    if (!blueprint) return blueprint.GetError();
    return std::make_shared<Template>(std::move(*blueprint));
}

Object& Template::Instantiate(Object* parent) const {
    return Instantiate(parent, [](Object&) {});
}

Object& Template::Instantiate(const Pose& pose) const {
    // The root has no parent, so its local pose is its world pose.
    return Instantiate(nullptr, [&](Object& root) { root.SetLocalPose(pose); });
}

Object& Template::Instantiate(Object* parent, const std::function<void(Object&)>& prepare) const {
    // One blueprint gives exactly one root.
    Object& root = *ObjectBuilder::Build({&m_blueprint, 1})->front();
    prepare(root);
    ObjectBuilder::Introduce(root, parent);
    return root;
}

}  // namespace cw
