#pragma once

#include <memory>
#include <optional>

#include "intelligence/ImageCreationTip.h"
#include "intelligence/LumoraTip.h"
#include "platform/dispatch/Cancellation.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/services/Tips.h"

namespace elvo {

// Owns the pane's two tips: configures the tips framework once and follows each tip's status in
// a loop of its own. The main form shows the tip banner for tipToDisplay while shouldShowTip
// holds. The loops run off the main thread and write both properties on the main thread; the
// most recent update of either loop sets shouldShowTip, and tipToDisplay keeps the last tip that
// was available.
class TipsManager : public platform::observation::ObservableObject,
                    public std::enable_shared_from_this<TipsManager> {
  public:
    // The process's instance, made on first use.
    static const std::shared_ptr<TipsManager>& shared();
    // A fresh instance: what shared() holds in a new process.
    static std::shared_ptr<TipsManager> create();
    virtual ~TipsManager() = default;
    TipsManager(const TipsManager&) = delete;
    TipsManager& operator=(const TipsManager&) = delete;

    platform::observation::Published<bool> shouldShowTip{*this, false};
    platform::observation::Published<std::optional<platform::services::AnyTipDefinition>>
        tipToDisplay{*this, std::nullopt};
    const LumoraTip& lumoraTip();
    const ImageCreationTip& imageCreationTip();

    // Main thread. The first call configures the framework (a failure is dropped) and starts the
    // two loops; later calls do nothing.
    virtual void configureTips();
    virtual void observeTipStatusUpdates();
    bool tipsConfigured() const { return tipsConfigured_; }

  protected:
    TipsManager() = default;

  private:
    std::shared_ptr<platform::dispatch::Cancellation> observeStatus(
        const platform::services::TipDefinition& tip, platform::services::AnyTipDefinition any);

    // One instance per process, so this is the process's flag.
    bool tipsConfigured_ = false;
    std::optional<LumoraTip> lumoraTip_;
    std::optional<ImageCreationTip> imageCreationTip_;
    // Handles of the two loops; kept, never cancelled.
    std::shared_ptr<platform::dispatch::Cancellation> lumoraTipObservationTask_;
    std::shared_ptr<platform::dispatch::Cancellation> imageCreateTipObservationTask_;
};

}  // namespace elvo
