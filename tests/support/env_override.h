// Sets or unsets an environment variable for one scope, restoring what was there before.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace ck::testing {

class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

}  // namespace ck::testing
