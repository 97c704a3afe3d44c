#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/dispatch/AsyncStream.h"
#include "platform/services/ServiceResult.h"

// The platform's tips framework: tip definitions with rules over parameters, one configuration
// per process, and each tip's display status with its updates.
namespace platform::services {

enum class TipStatus { pending, available, invalidated };
std::string_view describe(TipStatus status);

// A value a tip's rules read. Copies share the value; safe from any thread.
template <class T>
class TipParameter {
  public:
    TipParameter(std::string ownerType, std::string identifier, T initialValue)
        : state_(std::make_shared<State>(std::move(ownerType), std::move(identifier),
                                         std::move(initialValue))) {}

    const std::string& ownerType() const { return state_->ownerType; }
    const std::string& identifier() const { return state_->identifier; }
    T value() const {
        std::lock_guard lock(state_->mutex);
        return state_->value;
    }
    void setValue(T value) {
        std::lock_guard lock(state_->mutex);
        state_->value = std::move(value);
    }

  private:
    struct State {
        State(std::string owner, std::string id, T initial)
            : ownerType(std::move(owner)), identifier(std::move(id)), value(std::move(initial)) {}
        const std::string ownerType;
        const std::string identifier;
        mutable std::mutex mutex;
        T value;
    };
    std::shared_ptr<State> state_;
};

// A condition for showing a tip: a predicate over a parameter's current value.
class TipRule {
  public:
    template <class T>
    TipRule(TipParameter<T> parameter, std::function<bool(const T&)> predicate)
        : isSatisfied_([parameter, predicate = std::move(predicate)] {
              return predicate(parameter.value());
          }) {}
    bool isSatisfied() const { return isSatisfied_(); }

  private:
    std::function<bool()> isSatisfied_;
};

// A tip's option: true lets the tip show whatever the display frequency says.
struct TipsBoolOption {
    bool value = false;
};

// A tip. The framework words its title and message and offers its actions by identifier.
class TipDefinition {
  public:
    virtual ~TipDefinition() = default;
    virtual std::string id() const = 0;
    // An image asset of the pane's bundle.
    virtual std::string image() const = 0;
    virtual std::vector<TipRule> rules() const { return {}; }
    virtual std::vector<TipsBoolOption> options() const { return {}; }
};

// One option of the framework's configuration.
struct TipsOption {
    enum class Kind { displayFrequency, datastoreLocation, analyticsEngine };
    Kind kind;
    std::string value;

    // The system's own pacing of tips.
    static TipsOption displayFrequencySystem() { return {Kind::displayFrequency, "system"}; }
    static TipsOption datastoreLocation(std::string location) {
        return {Kind::datastoreLocation, std::move(location)};
    }
    // The platform's analytics engine.
    static TipsOption analyticsEngine() { return {Kind::analyticsEngine, "platform"}; }
    bool operator==(const TipsOption&) const = default;
};

// What the framework shows for a tip.
struct TipContent {
    std::string title;
    std::string message;
};

class TipsFramework {
  public:
    virtual ~TipsFramework() = default;
    // The shared tips group container; obtaining it can fail.
    virtual ServiceResult<std::string> groupContainerLocation() const = 0;
    // Once per process; may fail.
    virtual std::optional<ServiceError> configure(const std::vector<TipsOption>& options) = 0;
    // The tip's status now: pending while the framework is not configured or a rule is not
    // satisfied.
    virtual TipStatus status(const TipDefinition& tip) const = 0;
    // The tip's status, at once and after every change, until the framework ends the sequence.
    // Values arrive on the background executor.
    virtual dispatch::AsyncStream<TipStatus> statusUpdates(const TipDefinition& tip) = 0;
    virtual TipContent content(const std::string& tipID) const = 0;

    static std::shared_ptr<TipsFramework> shared() { return platform::service<TipsFramework>(); }
};

// Any tip, by value: what a banner shows and a view model keeps.
class AnyTipDefinition {
  public:
    template <class Tip>
    AnyTipDefinition(Tip tip)  // NOLINT: any tip converts implicitly
        : tip_(std::make_shared<const Tip>(std::move(tip))) {}

    const TipDefinition& tip() const { return *tip_; }
    std::string id() const { return tip_->id(); }
    bool operator==(const AnyTipDefinition& other) const { return id() == other.id(); }

  private:
    std::shared_ptr<const TipDefinition> tip_;
};

inline std::string_view describe(TipStatus status) {
    switch (status) {
        case TipStatus::pending:
            return "pending";
        case TipStatus::available:
            return "available";
        case TipStatus::invalidated:
            return "invalidated";
    }
    return "pending";
}

}  // namespace platform::services
