/*
 * Supports `Ref` and `CallGuarded` with readable type names, the exception for an empty reference
 * and the logging of escaped exceptions.
 */
#include "platform/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/log.h"

namespace cw {

std::string Tracked::DebugName() const {
    return TypeName(typeid(*this));
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence `std::free`.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    std::string name = readable ? readable.get() : type.name();
    // Removes the scopes inside template arguments too: `cw::Ref<cw::Door>` becomes `Ref<Door>`.
    for (const std::string_view scope : {"cw::", "(anonymous namespace)::"}) {
        for (size_t at; (at = name.find(scope)) != std::string::npos;) name.erase(at, scope.size());
    }
    return name;
}

void ThrowEmptyRef(const std::type_info& refType) {
    throw std::logic_error("used an empty " + TypeName(refType));
}

void ReportEscapedException(const Tracked* culprit) {
    const std::string name = culprit ? culprit->DebugName() : "a destroyed object";
    try {
        // Rethrows the current exception to learn its type, so this must be called from within a
        // catch block; elsewhere it would terminate the program.
        throw;
    } catch (const std::exception& exception) {
        LogFault("Exception in {}: {}", name, exception.what());
    } catch (...) {
        LogFault("Unknown exception in {}", name);
    }
}

}  // namespace cw
