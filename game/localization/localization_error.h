// A localization table that cannot be used: names the table and, where there is one, the line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ck {

class LocalizationError : public std::runtime_error {
public:
    // `table` is the resource name ("" when the text came from elsewhere); `line` counts from 1, 0 for
    // a problem of the whole table or of the tables together.
    LocalizationError(std::string table, std::size_t line, const std::string& problem)
        : std::runtime_error(Describe(table, line, problem)), table(std::move(table)), line(line) {}

    const std::string& Table() const { return table; }
    std::size_t Line() const { return line; }

private:
    static std::string Describe(const std::string& table, std::size_t line, const std::string& problem) {
        std::string where = "localization table";
        if (!table.empty()) where += " '" + table + "'";
        if (line > 0) where += " line " + std::to_string(line);
        return where + ": " + problem;
    }

    std::string table;
    std::size_t line;
};

}  // namespace ck
