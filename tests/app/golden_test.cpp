// The golden runs: the runner bot's 20 levels for seeds 1-4 print the same events in the same frames and
// leave the same stored documents as the recorded files in tests/golden (make golden records them anew).
// Event lines are compared by frame and name; a " {fields}" suffix after the name is not compared.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/temp_dir.h"

namespace ck {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the printed fields of each event line, so the comparison holds whatever fields a record lists.
std::string WithoutFields(const std::string& trace) {
    std::istringstream in(trace);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("frame ", 0) == 0) {
            const auto fields = line.find(" {");
            if (fields != std::string::npos) line.erase(fields);
        }
        out += line;
        out += '\n';
    }
    return out;
}

// The store's rows as `sqlite3 -separator '\t'` prints them, in key order.
std::string StoredRows(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::string rows;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        return "cannot open " + db.string();
    }
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(handle, "select key, type, value from prefs order by key", -1, &query, nullptr);
    while (query && sqlite3_step(query) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
            rows += text ? text : "";
            rows += column < 2 ? '\t' : '\n';
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(handle);
    return rows;
}

class GoldenRunTest : public ::testing::TestWithParam<int> {};

TEST_P(GoldenRunTest, RunnerSimMatchesTheRecordedRun) {
    const int seed = GetParam();
    testing::TempDir dir;
    const std::filesystem::path golden = CK_GOLDEN_DIR;
    const std::string binary = std::string(CK_TOOLS_DIR) + "/../app/crowdkit";
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 " + binary +
                                " sim --game runner --levels 20 --trace-events --seed " +
                                std::to_string(seed) + " --data-dir " + (dir / "data").string() + " >" +
                                (dir / "trace").string();
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;

    const std::string name = "runner_seed" + std::to_string(seed);
    const std::string expected = WithoutFields(ReadFile(golden / (name + ".trace")));
    const std::string actual = WithoutFields(ReadFile(dir / "trace"));
    ASSERT_FALSE(expected.empty()) << "no golden file " << name << ".trace";
    if (expected != actual) {
        // Name the first differing line rather than dumping 200 KB.
        std::istringstream want(expected), got(actual);
        std::string a, b;
        int line = 0;
        while (true) {
            ++line;
            const bool moreA = static_cast<bool>(std::getline(want, a));
            const bool moreB = static_cast<bool>(std::getline(got, b));
            if (!moreA && !moreB) break;
            if (a != b || moreA != moreB) {
                ADD_FAILURE() << name << ".trace differs first at line " << line << ": expected '" << a
                              << "', got '" << b << "'";
                break;
            }
        }
    }
    EXPECT_EQ(ReadFile(golden / (name + ".prefs")), StoredRows(dir / "data" / "prefs.db"))
        << name << ".prefs";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenRunTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace ck
