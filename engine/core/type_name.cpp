// Demangled dynamic type names for log lines.
#include "engine/core/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace ck {

// Turns a type's mangled name into a readable one, falling back to the mangled text if demangling
// fails, and cuts the qualifiers before any template arguments: ck::Event<ck::X> becomes
// Event<ck::X>.
std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto angle = name.find('<');
    auto colon = name.rfind("::", angle);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace ck
