/*
 * Serves privacy bundles and sheet presenters from a table read once out of the profile, and keeps
 * the list of sheets on screen. The factory methods look an identifier up in that table and build
 * a new object on each call. A presenter's present() adds the presenter to the kit's list, which
 * sheets() reads and closeSheet() shortens from its end. The kit owns the presenters it shows,
 * while a presenter refers back to the kit weakly, so no ownership cycle forms. The kit itself
 * must be held by a shared_ptr, or its presenters get an empty link and present() does nothing.
 */
#include "platform/sim/SimOnboardingKit.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

namespace {

class Flow : public services::PrivacyFlow {
  public:
    explicit Flow(std::optional<std::string> title) : title_(std::move(title)) {}
    std::optional<std::string> localizedButtonTitle() const override {
        recordServiceCall("PrivacyFlow", "localizedButtonTitle");
        return title_;
    }

  private:
    std::optional<std::string> title_;
};

class Bundle : public services::OnboardingBundle {
  public:
    explicit Bundle(std::shared_ptr<services::PrivacyFlow> flow) : flow_(std::move(flow)) {}
    std::shared_ptr<services::PrivacyFlow> privacyFlow() const override {
        recordServiceCall("OnboardingBundle", "privacyFlow");
        return flow_;
    }

  private:
    std::shared_ptr<services::PrivacyFlow> flow_;
};

}  // namespace

class SimOnboardingKit::Presenter : public services::PrivacyPresenter,
                                    public std::enable_shared_from_this<Presenter> {
  public:
    Presenter(std::weak_ptr<SimOnboardingKit> kit, Kind kind, std::vector<std::string> identifiers)
        : kit_(std::move(kit)), kind_(kind), identifiers_(std::move(identifiers)) {}

    void present() override {
        recordServiceCall("PrivacyPresenter", "present");
        auto kit = kit_.lock();
        if (!kit) {
            return;
        }
        // Counted per call and never lowered by closeSheet(), so this can exceed the number of
        // sheets now up.
        ++kit->presentations_;
        // The window is read now rather than at construction, so the caller can choose it between
        // getting the presenter and presenting.
        window_ = presentingWindow();
        // The list's reference keeps the presenter alive while its sheet is up, even if the caller
        // drops its own. Presenting twice lists it twice, and each entry needs its own
        // closeSheet().
        kit->shown_.push_back(shared_from_this());
    }

    Sheet sheet() const { return {kind_, identifiers_, window_}; }

  private:
    std::weak_ptr<SimOnboardingKit> kit_;
    Kind kind_;
    std::vector<std::string> identifiers_;
    std::weak_ptr<window::NativeWindow> window_;
};

SimOnboardingKit::SimOnboardingKit(const ProfileSection& profile) {
    ProfileSection bundles = profile.section("bundles");
    for (const auto& identifier : bundles.keys()) {
        ProfileSection entry = bundles.section(identifier);
        bundles_[identifier] = {entry.boolean("privacyFlow", true),
                                entry.boolean("presenter", true),
                                entry.optionalText("privacyButtonTitle")};
    }
}

std::shared_ptr<services::OnboardingBundle> SimOnboardingKit::bundle(
    const std::string& identifier) const {
    recordServiceCall("OnboardingBundles", "bundle", identifier);
    auto it = bundles_.find(identifier);
    // Null here means an unknown identifier; a known bundle without a flow is still returned, and
    // its privacyFlow() is null.
    if (it == bundles_.end()) {
        return nullptr;
    }
    const BundleEntry& entry = it->second;
    return std::make_shared<Bundle>(entry.privacyFlow ? std::make_shared<Flow>(entry.title)
                                                      : nullptr);
}

// Looks at the presenter flag alone, so a bundle whose privacyFlow is false can still present a
// sheet.
bool SimOnboardingKit::canPresent(const std::string& identifier) const {
    auto it = bundles_.find(identifier);
    return it != bundles_.end() && it->second.presenter;
}

std::shared_ptr<services::PrivacyPresenter> SimOnboardingKit::splash(
    const std::string& identifier) {
    recordServiceCall("PrivacyPresenters", "splash", identifier);
    if (!canPresent(identifier)) {
        return nullptr;
    }
    return std::make_shared<Presenter>(weak_from_this(), Kind::splash,
                                       std::vector<std::string>{identifier});
}

std::shared_ptr<services::PrivacyPresenter> SimOnboardingKit::unifiedAbout(
    const std::vector<std::string>& identifiers) {
    recordServiceCall("PrivacyPresenters", "unifiedAbout", identifiers);
    if (identifiers.empty()) {
        return nullptr;
    }
    // One identifier that cannot present refuses the whole sheet: if "a" can and "b" cannot,
    // asking for both gives null, not a sheet for "a".
    for (const auto& identifier : identifiers) {
        if (!canPresent(identifier)) {
            return nullptr;
        }
    }
    return std::make_shared<Presenter>(weak_from_this(), Kind::unifiedAbout, identifiers);
}

std::vector<SimOnboardingKit::Sheet> SimOnboardingKit::sheets() const {
    std::vector<Sheet> sheets;
    for (const auto& presenter : shown_) {
        sheets.push_back(presenter->sheet());
    }
    return sheets;
}

bool SimOnboardingKit::closeSheet() {
    if (shown_.empty()) {
        return false;
    }
    // The local reference keeps the presenter alive through its handler. Popping first means a
    // handler that calls sheets() no longer finds this one, and a sheet it presents is not the one
    // removed.
    auto presenter = shown_.back();
    shown_.pop_back();
    // The handler of this moment: callers set it after present().
    if (auto handler = presenter->dismissHandler()) {
        handler();
    }
    return true;
}

}  // namespace platform::sim
