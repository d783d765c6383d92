// The error for sound that cannot be loaded or output: a bad sound file, or no way to mix at all.
#pragma once

#include <stdexcept>
#include <string>

namespace ck {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ck
