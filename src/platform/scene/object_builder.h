#pragma once

#include <map>

#include "platform/scene/blueprint.h"
#include "platform/scene/object.h"

namespace cw {

/// Turns blueprints into objects.
class ObjectBuilder {
public:
    /// The top objects with every field set, in no scene and not yet awake. A failure leaves nothing behind.
    static Result<std::vector<Object*>> Build(std::span<const Blueprint> blueprints);

    /// Puts a built object below `parent`, or else into the active scene, and wakes it.
    static void Introduce(Object& root, Object* parent);

private:
    void Create(const Blueprint& blueprint, Object* parent);
    void AddComponents(Object& object, const DataNode& components);
    void SetFields();

    std::vector<Object*> m_roots;
    std::multimap<const Object*, std::string> m_templateFiles;
    std::vector<std::pair<Component*, const DataNode*>> m_fields;
};

}  // namespace cw
