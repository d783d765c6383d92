// The version comes from the build; the identifier is fixed with the product.
#include "engine/platform/application.h"

namespace ck {

std::string_view ApplicationVersion() {
    return CK_VERSION;
}

std::string_view ApplicationIdentifier() {
    return "com.crowdkit.runner";
}

}  // namespace ck
