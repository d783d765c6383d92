// Starts one of the test tools with one argument and its standard output on a pipe the test reads;
// the crash tests kill it with SIGKILL at a moment of their choosing.
#pragma once

#include <spawn.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

extern char** environ;

namespace ck::testing {

struct SpawnedTool {
    pid_t pid = 0;  // 0 when it did not start
    int out = -1;   // the read end of its standard output
};

inline SpawnedTool SpawnTool(const std::string& tool, std::string argument) {
    SpawnedTool spawned;
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(tool.c_str()), argument.data(), nullptr};
    const int result = posix_spawn(&spawned.pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    EXPECT_EQ(result, 0) << tool;
    if (result != 0) spawned.pid = 0;
    spawned.out = out[0];
    return spawned;
}

}  // namespace ck::testing
