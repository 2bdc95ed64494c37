/*
 * Turns the text of scene files into object pointers, component fields and callable bindings. A
 * path is resolved from the object being built, by one of three searches chosen by its leading
 * slashes. Bindings resolve their explicit targets and decode their fixed values at once, so
 * mistakes are reported against the node while loading, and only a binding without a target looks
 * for its receiver when called.
 */
#include "platform/scene/decode.h"

#include "platform/scene/type_info.h"

namespace cw {
namespace {

/// "/A/B" starts at the root of the template in whose file it is written, or at the top of a scene.
Object* FindFromTop(const DataNode& path, const DecodeContext& context) {
    const std::string_view rest = std::string_view(path.Text()).substr(1);
    // Goes outwards from the object itself, so the innermost root of the path's file wins. One
    // object can be the root of several files, hence the range.
    for (Object* object = context.self; object; object = object->Parent()) {
        for (auto [file, end] = context.templateFiles->equal_range(object); file != end; ++file) {
            if (file->second == path.File()) return object->Find(rest);
        }
    }
    // In a scene the first step names a top object: "/A/B" leaves "A/B", picks the root A and
    // calls `Find("/B")`, whose empty first step stays on A. For "/A" the remainder is empty,
    // which gives A itself.
    const size_t slash = std::min(rest.find('/'), rest.size());
    const auto root = std::ranges::find(context.roots, rest.substr(0, slash), &Object::Name);
    return root == context.roots.end() ? nullptr : (*root)->Find(rest.substr(slash));
}

/// "//A/B" starts at the nearest object named A: below this one, else below its parent, and so on outwards.
Object* FindNearest(const DataNode& path, const DecodeContext& context) {
    const std::string_view rest = std::string_view(path.Text()).substr(2);
    const std::string_view name = rest.substr(0, rest.find('/'));
    std::vector<Object*> found;
    const auto search = [&](Object* top) {
        top->FindInTree(
            [&](Object& object) {
                if (object.Name() == name) found.push_back(&object);
                // Never stops the walk, so that a second object of the same name is noticed.
                return false;
            },
            Inactive::Include);
    };
    // Each round searches a whole tree, including its top, and widens it by one parent. A name
    // that is unique near the object may therefore occur again further out without being
    // ambiguous.
    for (Object* top = context.self; top && found.empty(); top = top->Parent()) search(top);
    if (found.empty()) std::ranges::for_each(context.roots, search);
    if (found.size() > 1) {
        path.Fail(fmt::format("'{}' could be {} or {}", name, found[0]->DebugName(), found[1]->DebugName()));
    }
    return found.empty() ? nullptr : found[0]->Find(rest.substr(name.size()));
}

Component* ComponentOfType(const Object& object, const TypeDescription& type) {
    for (const auto& component : object.Components()) {
        if (component->IsAlive() && type.isInstance(*component)) return component.get();
    }
    return nullptr;
}

Binding BindObjectOperation(const DataNode& node, std::string_view name, const DecodeContext& context) {
    const Ref<Object> target = context.Resolve(node["target"]);
    const DataNode* with = node.Find("with");
    if (name == "SetActive") {
        // The optional tells `with: false` from no `with` at all. The target is held by `Ref` and
        // tested at each call, so nothing happens once it is gone.
        return [target, fixed = with ? std::optional(with->As<bool>()) : std::nullopt](const Argument& argument) {
            if (target) target->SetActive(fixed ? *fixed : argument.As<bool>());
        };
    }
    node["call"].Fail(fmt::format("an object has no operation '{}'", name));
}

}  // namespace

Object& DecodeContext::Resolve(const DataNode& path) const {
    const std::string& text = path.Text();
    if (!self) path.Fail("only a scene or a template can refer to an object");
    // "//" must be tested first, since such a path also starts with "/". Other paths are relative:
    // an empty one is the object itself and ".." its parent.
    Object* found = text.starts_with("//")  ? FindNearest(path, *this)
                    : text.starts_with('/') ? FindFromTop(path, *this)
                                            : self->Find(text);
    if (!found) path.Fail(fmt::format("'{}' leads nowhere from {}", text, self->DebugName()));
    return *found;
}

Binding DecodeBinding(const DataNode& node, const DecodeContext& context) {
    node.AllowOnly({"target", "call", "with"});
    const DataNode& call = node["call"];
    // The last dot separates the operation, so "A.B.Open" gives the type "A.B" and the operation
    // "Open".
    const size_t dot = call.Text().rfind('.');
    if (dot == std::string::npos) call.Fail("expected Type.Operation");
    const std::string typeName = call.Text().substr(0, dot), operationName = call.Text().substr(dot + 1);
    if (typeName == "Object") return BindObjectOperation(node, operationName, context);

    const TypeDescription* type = FindComponentType(typeName);
    if (!type) call.Fail(fmt::format("unknown component type '{}'", typeName));
    const OperationDescription* operation = type->FindOperation(operationName);
    if (!operation) call.Fail(fmt::format("{} has no operation '{}'", typeName, operationName));

    std::optional<Argument> fixed;
    if (const DataNode* with = node.Find("with")) {
        if (!operation->decodeArgument) with->Fail(fmt::format("{} takes no value from a scene", call.Text()));
        fixed = operation->decodeArgument(*with, context);
    }

    Ref<Component> target;
    const DataNode* path = node.Find("target");
    if (path && !(target = ComponentOfType(context.Resolve(*path), *type))) {
        path->Fail(fmt::format("'{}' has no {}", path->Text(), typeName));
    }
    // The closure copies what it needs, so `node` and `context` may go after decoding, but the
    // type and operation descriptions must outlive it. It is mutable because the search updates
    // its cache. A given target that has died is not replaced by a search.
    return [=, search = !path, cache = InstanceCache()](const Argument& argument) mutable {
        Component* receiver = search ? cache.Find(type->isInstance) : target.Get();
        if (receiver) return operation->call(*receiver, fixed ? *fixed : argument);
        LogWarning("There is no {} to take {}", type->name, operation->name);
    };
}

// `instance` must point to an object of exactly the described type, as the `void*` hides any
// mismatch. Fields without an entry keep the value they had.
void DecodeFields(const DataNode& node, const TypeDescription& type, void* instance, const DecodeContext& context) {
    for (const DataNode& entry : node.Entries()) {
        const FieldDescription* field = type.FindField(entry.Key());
        if (!field) entry.Fail(fmt::format("{} has no field '{}'", type.name, entry.Key()));
        field->set(instance, entry, context);
    }
}

}  // namespace cw
