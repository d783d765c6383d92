// Compile-time class names without namespaces, for logs, traces and analytics ids.
#pragma once

#include <string_view>

namespace ck {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view StripTypeName(std::string_view pretty) {
    // g++: "... [with T = ns::Name; std::string_view = ...]"; clang: "... [T = ns::Name]".
    auto start = pretty.find("T = ");
    if (start == std::string_view::npos) return pretty;
    start += 4;
    auto end = pretty.find_first_of(";]", start);
    auto name = pretty.substr(start, end - start);
    // Drop namespaces but keep template arguments intact ("Event<ck::X>" -> "Event<ck::X>").
    auto angle = name.find('<');
    auto head = name.substr(0, angle);
    auto colon = head.rfind("::");
    if (colon != std::string_view::npos) name.remove_prefix(colon + 2);
    return name;
}
}  // namespace detail

// The unqualified name of T ("LevelFinished" for ck::LevelFinished).
template <class T>
constexpr std::string_view TypeName() {
    return detail::StripTypeName(detail::RawTypeName<T>());
}

}  // namespace ck

#include <string>
#include <typeinfo>

namespace ck {
// The unqualified, demangled class name of an object's dynamic type (for logs).
std::string TypeNameOf(const std::type_info& type);
template <class T>
std::string TypeNameOf(const T& object) {
    return TypeNameOf(typeid(object));
}
}  // namespace ck
