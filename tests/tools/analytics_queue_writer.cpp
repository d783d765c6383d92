// Logs analytics events into the uploading SDK's durable queue, batch after batch, and after each
// Save prints "saved N" (the events logged so far), so a test can kill it at any moment:
//   ck_analytics_queue_writer <queue-file>
// Nothing is uploaded. Stops on its own after a million events.
#include <cstdio>
#include <string>

#include "engine/platform/uploading_analytics.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ck_analytics_queue_writer <queue-file>\n");
        return 2;
    }
    ck::UploadingAnalytics::Options options;
    options.queueFile = argv[1];
    options.upload = false;
    options.sessionId = "writer";
    ck::UploadingAnalytics sdk(options);
    sdk.Build({}, "key");
    if (!sdk.Usable()) return 1;
    for (int n = 1; n <= 1000000; ++n) {
        sdk.LogEvent("LevelFinished", {{"LevelIndex", std::to_string(n)}, {"LevelResult", "Completed"}});
        if (n % 7 != 0) continue;
        if (!sdk.Save()) return 1;
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
