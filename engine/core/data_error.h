// The error for bad outside data: names the field and what was expected; the loader adds the file.
#pragma once

#include <stdexcept>
#include <string>

namespace ck {

class DataError : public std::runtime_error {
public:
    DataError(std::string field, std::string expected)
        : std::runtime_error(field + ": expected " + expected),
          field(std::move(field)),
          expected(std::move(expected)) {}
    const std::string& Field() const { return field; }
    const std::string& Expected() const { return expected; }

private:
    std::string field;
    std::string expected;
};

}  // namespace ck
