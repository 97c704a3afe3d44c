#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "extension/ElvoPreferenceClient.h"
#include "extension/ElvoPreferenceExtension.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/host/SettingsHost.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/Views.h"
#include "screens/ElvoHeroPlacardView.h"
#include "screens/ElvoResponsesView.h"
#include "screens/EnableElvoSectionView.h"
#include "screens/HeyElvoPreferenceView.h"
#include "screens/LanguageVoiceVarietyView.h"

namespace elvo::bench {

// The pane as the settings host shows it: the extension started through its entry point, the
// host launched and the pane selected, its view rendered in the host's window with the host's
// undo proxy. While the pane scene has no root view of its own, the rows that exist stand in for
// it, mounted the way the host mounts a root view; once the scene has one, the host's own view
// is what is measured.
class HostedPane {
  public:
    // Nothing, after skipping the benchmark with the reason, when the host cannot launch.
    static std::unique_ptr<HostedPane> open(benchmark::State& state,
                                            platform::dispatch::ManualDispatch& dispatch) {
        std::unique_ptr<HostedPane> pane(new HostedPane());
        auto launch = ElvoPreferenceExtension::main();
        if (!launch.host) {
            state.SkipWithError(launch.error.c_str());
            return nullptr;
        }
        pane->host_ = std::move(launch.host);
        pane->host_->select();
        dispatch.runUntilIdle();
        if (!pane->host_->pane()) {
            pane->rows_ = platform::ui::Runtime::mount(
                pane->rows(),
                platform::ui::Environment{}
                    .with(platform::host::paneUndoProxy, pane->host_->undoProxy())
                    .with(platform::ui::env::hostingView, pane->host_->window()->contentView()));
            dispatch.runUntilIdle();
        }
        return pane;
    }

    ~HostedPane() {
        rows_.reset();
        host_.reset();
    }
    HostedPane(const HostedPane&) = delete;
    HostedPane& operator=(const HostedPane&) = delete;

    platform::ui::Runtime& runtime() const { return host_->pane() ? *host_->pane() : *rows_; }
    // True while the pane's own root view is shown rather than the rows standing in for it.
    bool showsRootView() const { return host_->pane() != nullptr; }
    ElvoPreferenceClient& client() const {
        return static_cast<ElvoPreferenceClient&>(host_->client());
    }

  private:
    HostedPane() = default;

    // The rows of the assistant's form in the order the pane shows them.
    platform::ui::Node rows() const {
        namespace ui = platform::ui;
        const auto& model = client().preferencesViewModel();
        BVAvailabilityProviderReference provider;
        if (const auto& held = client().bvAvailabilityProvider()) {
            provider = held;
        }
        return ui::Form(
                   {ui::Section({ElvoHeroPlacardView{}}),
                    ui::Section(
                        {EnableElvoSectionView{model}, LanguageVoiceVarietyView(model, provider),
                         ElvoResponsesView{model}, HeyElvoPreferenceView(model, provider)})})
            .formStyle(ui::FormStyle::grouped);
    }

    std::unique_ptr<platform::host::SettingsHost> host_;
    std::shared_ptr<platform::ui::Runtime> rows_;
};

}  // namespace elvo::bench
