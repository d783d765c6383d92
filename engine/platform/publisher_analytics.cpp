// The local publisher analytics kit: a log line and a record per call.
#include "engine/platform/publisher_analytics.h"

#include <utility>

#include "engine/core/log.h"

namespace ck {

namespace {
std::vector<PublisherAnalytics::Call>& Record() {
    static std::vector<PublisherAnalytics::Call> calls;
    return calls;
}
}  // namespace

void PublisherAnalytics::OnGameStarted(std::string levelNumber) {
    Log("publisher")->info("game started, level {}", levelNumber);
    Record().push_back(Call{Call::Kind::GameStarted, std::move(levelNumber), false, 0, std::nullopt});
}

void PublisherAnalytics::OnGameFinished(bool levelComplete, int score,
                                        const std::map<std::string, std::string>* eventProperties) {
    std::string properties;
    if (eventProperties)
        for (const auto& [key, value] : *eventProperties)
            properties += (properties.empty() ? ", " : " ") + key + "=" + value;
    Log("publisher")
        ->info("game finished, {}, score {}{}", levelComplete ? "complete" : "not complete", score,
               properties);
    Record().push_back(Call{Call::Kind::GameFinished,
                            {},
                            levelComplete,
                            score,
                            eventProperties ? std::optional(*eventProperties) : std::nullopt});
}

const std::vector<PublisherAnalytics::Call>& PublisherAnalytics::Calls() {
    return Record();
}

void PublisherAnalytics::ClearCalls() {
    Record().clear();
}

}  // namespace ck
