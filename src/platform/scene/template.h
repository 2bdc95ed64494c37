#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/blueprint.h"
#include "platform/scene/object.h"

namespace cw {

/// An object tree to make at run time, from "templates/NAME.yaml". A template that cannot be built throws.
class Template {
public:
    explicit Template(Blueprint blueprint) : m_blueprint(std::move(blueprint)) {}

    static Result<Asset<Template>> Load(std::string_view name);

    /// At the template's own local pose below `parent`, or else as a root of the active scene. Awake on return.
    Object& Instantiate(Object* parent = nullptr) const;
    /// As a root of the active scene, which is at `pose` by the time it wakes.
    Object& Instantiate(const Pose& pose) const;
    /// Lets `prepare` see the new object with its fields set, before anything on it wakes.
    Object& Instantiate(Object* parent, const std::function<void(Object&)>& prepare) const;

private:
    Blueprint m_blueprint;
};

}  // namespace cw
