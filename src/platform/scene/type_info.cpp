/*
 * Keeps the table through which component types are found by name, and the lookups of their fields
 * and operations. Registration fills the table with pointers to descriptions that live elsewhere.
 * Inherited entries are copied in ahead of a type's own, and the lookups depend on that order.
 */
#include "platform/scene/type_info.h"

#include <ranges>

namespace cw {
namespace {

// A local static, because registrations run while other source files initialise their statics, in
// no fixed order, and the first one has to find the map built.
std::map<std::string, const TypeDescription*, std::less<>>& Registry() {
    static std::map<std::string, const TypeDescription*, std::less<>> types;
    return types;
}

// From the back, so that a type's own entry hides that of its base.
template <class Entry>
const Entry* FindLast(const std::vector<Entry>& entries, std::string_view name) {
    // With the entries Enabled, Speed, Enabled, a search for "Enabled" returns the third.
    const auto found = std::ranges::find(entries.rbegin(), entries.rend(), name, &Entry::name);
    return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

const FieldDescription* TypeDescription::FindField(std::string_view fieldName) const {
    return FindLast(fields, fieldName);
}

const OperationDescription* TypeDescription::FindOperation(std::string_view operationName) const {
    return FindLast(operations, operationName);
}

void TypeDescription::Inherit(const TypeDescription& base) {
    // Assigns and does not append, so whatever was added before is lost. This also lets a named
    // base replace the component basics without doubling them, as its own lists already contain
    // them.
    fields = base.fields;
    operations = base.operations;
}

FieldDescription& TypeDescription::AddField(std::string_view fieldName) {
    // The reference holds only until the next field is added, which may move the vector's memory,
    // so fill it in at once.
    return fields.emplace_back(std::string(fieldName));
}

OperationDescription& TypeDescription::AddOperation(std::string_view operationName) {
    return operations.emplace_back(std::string(operationName));
}

const TypeDescription& detail::ComponentBasics() {
    static const TypeDescription basics = [] {
        TypeDescription description;
        TypeInfo<Component>(description)
            .Property("Enabled", &Component::SetEnabled)
            .Operation("SetEnabled", &Component::SetEnabled);
        return description;
    }();
    return basics;
}

bool detail::RegisterComponentType(const TypeDescription& type) {
    // Stores the address, so the description has to last as long as the table. When the name is
    // taken, the first entry stays and the result is false.
    return Registry().emplace(type.name, &type).second;
}

const TypeDescription* FindComponentType(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

std::vector<const TypeDescription*> ComponentTypes() {
    const auto types = std::views::values(Registry());
    return {types.begin(), types.end()};
}

}  // namespace cw
