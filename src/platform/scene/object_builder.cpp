/*
 * Makes objects from blueprints in two passes. The first creates every object and component and
 * notes where each component's field data lies; the second decodes those fields, when anything
 * they may refer to exists. Build leaves the finished roots outside any scene, and Introduce later
 * links one in and wakes it. The notes are pointers into the blueprints, which therefore have to
 * outlive the build.
 */
#include "platform/scene/object_builder.h"

#include "platform/scene/type_info.h"

namespace cw {

Result<std::vector<Object*>> ObjectBuilder::Build(std::span<const Blueprint> blueprints) {
    ObjectBuilder builder;
    try {
        for (const Blueprint& blueprint : blueprints) builder.Create(blueprint, nullptr);
        builder.SetFields();
        return builder.m_roots;
    } catch (const std::exception& error) {
        // Create lists a root before it reads any of its properties, so a throw at any point
        // leaves no object that these roots do not reach.
        for (Object* root : builder.m_roots) root->DestroyNow();
        return Error{error.what()};
    }
}

void ObjectBuilder::Introduce(Object& root, Object* parent) {
    // Only a root records its scene, so below a parent the scene passed is null.
    root.Relink(parent, parent ? nullptr : &World::Current().m_scenes.front());
    root.RefreshActivity();
}

void ObjectBuilder::Create(const Blueprint& blueprint, Object* parent) {
    const DataNode& properties = blueprint.properties;
    Object& object = World::Current().Allocate({});
    if (parent) {
        object.Relink(parent, nullptr);
    } else {
        m_roots.push_back(&object);
    }

    object.SetName(properties.Get<std::string>("name", ""));
    object.SetTag(properties.Get<std::string>("tag", ""));
    const DataNode* layer = properties.Find("layer");
    object.SetLayer(layer ? Layer::FromData(*layer) : parent ? parent->GetLayer() : Layer());
    object.m_active = properties.Get("active", true);
    // Layer and static fall back to the parent's value, "active" does not: a child that says
    // nothing below a static, inactive parent is static but has its own switch on.
    object.m_static = properties.Get("static", parent && parent->m_static);
    object.SetLocalPose({properties.Get("position", Vec3()), properties.Get("rotation", Quat())});
    object.SetLocalScale(properties.Get("scale", Vec3(1)));

    for (const std::string& file : blueprint.templateFiles) m_templateFiles.emplace(&object, file);
    if (const DataNode* components = properties.Find("components")) AddComponents(object, *components);
    for (const Blueprint& child : blueprint.children) Create(child, &object);
}

void ObjectBuilder::AddComponents(Object& object, const DataNode& components) {
    for (const DataNode& fields : components.Entries()) {
        // The bare word "removed" in place of fields means no component, and its type name is not
        // even looked up.
        if (fields.IsScalar() && fields.Text() == "removed") continue;
        // "BoxCollider#2" is a second one of its type.
        const std::string typeName = fields.Key().substr(0, fields.Key().find('#'));
        const TypeDescription* type = FindComponentType(typeName);
        // A type that cannot be default constructed has no `create` and is refused like an unknown
        // one.
        if (!type || !type->create) fields.Fail(fmt::format("unknown component type '{}'", typeName));
        m_fields.emplace_back(&object.Add(type->create(), *type), &fields);
    }
}

void ObjectBuilder::SetFields() {
    for (const auto& [component, fields] : m_fields) {
        DecodeFields(*fields, component->Type(), component, {&component->Owner(), m_roots, &m_templateFiles});
    }
}

}  // namespace cw
