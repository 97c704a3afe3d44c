#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/OnboardingBundle.h"
#include "platform/services/PrivacyPresenter.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The onboarding kit's privacy bundles and sheets, from the profile's "onboardingKit":
//   {"bundles": {"<identifier>": {"privacyButtonTitle": "About Elvo & Privacy...",
//                                 "privacyFlow": true, "presenter": true}}}
// A bundle without "privacyFlow" (false) has no flow; one with "presenter" false gets no
// presenter; a missing title is a flow without one. A presenter shows its sheet on its window;
// the sheet stays up until a test (or the host program) closes it, which calls the presenter's
// dismiss handler of that moment. Main thread only.
class SimOnboardingKit : public services::OnboardingBundles,
                         public services::PrivacyPresenters,
                         public std::enable_shared_from_this<SimOnboardingKit> {
  public:
    enum class Kind { splash, unifiedAbout };
    // A sheet the kit has on screen.
    struct Sheet {
        Kind kind;
        std::vector<std::string> identifiers;
        std::weak_ptr<window::NativeWindow> window;
    };

    explicit SimOnboardingKit(const ProfileSection& profile);

    std::shared_ptr<services::OnboardingBundle> bundle(
        const std::string& identifier) const override;
    std::shared_ptr<services::PrivacyPresenter> splash(const std::string& identifier) override;
    std::shared_ptr<services::PrivacyPresenter> unifiedAbout(
        const std::vector<std::string>& identifiers) override;

    // The sheets on screen, oldest first.
    std::vector<Sheet> sheets() const;
    // How many times a sheet was presented.
    int presentations() const { return presentations_; }
    // The user closes the newest sheet; false when none is up.
    bool closeSheet();

  private:
    class Presenter;
    struct BundleEntry {
        bool privacyFlow = true;
        bool presenter = true;
        std::optional<std::string> title;
    };
    bool canPresent(const std::string& identifier) const;

    std::map<std::string, BundleEntry> bundles_;
    std::vector<std::shared_ptr<Presenter>> shown_;
    int presentations_ = 0;
};

}  // namespace platform::sim
