// What the application knows about itself: its version and its identifier.
#pragma once

#include <string_view>

namespace ck {

// The build's version ("0.1.0"), the project version the build was configured with.
std::string_view ApplicationVersion();

// The reverse-domain identifier the application is published under; store pages are addressed by it.
std::string_view ApplicationIdentifier();

}  // namespace ck
