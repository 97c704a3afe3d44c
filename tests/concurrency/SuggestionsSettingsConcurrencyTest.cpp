#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "platform/services/SuggestionsDomain.h"
#include "suggestions/SuggestionsSettingsViewModel.h"
#include "tests/concurrency/RealThreads.h"

namespace {

namespace suggestions = platform::services::suggestions;
using SuggestionsSettingsConcurrencyTest = elvo::testing::RealThreads;

// Other processes announce changes from their own threads (the search index changes its
// receivers, writers post the settings notification) while the sheet reads the list on the main
// thread: every reload runs there, one per announcement.
TEST_F(SuggestionsSettingsConcurrencyTest, ReloadsFromAnyThreadRunOnTheMainThread) {
    auto model = elvo::SuggestionsSettingsViewModel::create();
    const auto listed = model->appSettings->size();
    int reloads = 0;
    int offMain = 0;
    auto subscription = model->objectWillChange.connect([&] {
        ++reloads;
        offMain += loop->isCurrent() ? 0 : 1;
    });

    constexpr int kThreads = 4;
    constexpr int kAnnouncements = 20;
    std::barrier start(kThreads);
    std::vector<std::jthread> announcers;
    for (int t = 0; t < kThreads; ++t) {
        announcers.emplace_back([&, t] {
            start.arrive_and_wait();
            auto& receivers = device->searchReceivers();
            for (int i = 0; i < kAnnouncements; ++i) {
                if (t == 0) {
                    receivers.setReceivers(*receivers.receivers());
                } else {
                    device->distributedCenter()->post(suggestions::settingsChangedNotification);
                }
            }
        });
    }
    EXPECT_TRUE(runUntil([&] {
        EXPECT_EQ(model->appSettings->size(), listed);
        return reloads == kThreads * kAnnouncements;
    }));
    announcers.clear();
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(model->appSettings->size(), listed);
}

}  // namespace
