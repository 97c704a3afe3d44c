// The footer line under the intelligence section's state row and the download-progress test.
#include "core/Log.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/foundation/DisplayNames.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/StringTable.h"
#include "platform/services/AssistantLocalization.h"
#include "platform/services/AssistantPreferences.h"
#include "platform/services/LanguageListManager.h"
#include "platform/services/VoiceTriggerStyle.h"

namespace elvo {

namespace services = platform::services;
namespace foundation = platform::foundation;
using Reason = services::ModelUnavailableReason;
using RestrictedReason = services::ModelRestrictedReason;

namespace {

// The lookup's optional result is handed on unchanged, so a key that yields no device text leaves
// the caller with no footer rather than an empty one.
std::optional<std::string> deviceText(const char* key) {
    return services::VoiceTriggerStyle::shared()->deviceSpecificString(key);
}

// The assistant's language code, or the empty text, against the current locale's name for its
// own identifier: the mismatch footer is withheld only when the two read the same.
bool languagesReadTheSame() {
    std::string assistantLanguage =
        services::AssistantPreferences::shared()->languageCode().value_or("");
    auto locale = foundation::Locale::current();
    // The name is written in the language of that same locale; when no name is found the raw
    // identifier takes its place, so the comparison below has a value either way.
    std::string localeName =
        foundation::languageDisplayName(locale.identifier, locale).value_or(locale.identifier);
    return assistantLanguage == localeName;
}

}  // namespace

// Both halves are needed: a progress value left over in another state does not show the bar, and a
// missing asset without a progress value does not either. The test is for presence, not amount, so
// a reported progress of zero counts.
bool BVAvailabilityProvider::shouldShowDownloadProgress() const {
    return state().isAssetNotReady() && bvAssetDownloadingProgress().has_value();
}

// Shared by the restricted and the unavailable branch of statusFooterText(), so a missing asset
// reads the same in both. The network state is read at each call; the text changes between
// downloading and paused only when it is asked for again.
std::string BVAvailabilityProvider::assetDownloadStatusText() const {
    return foundation::localized(networkAvailable() ? "BV_ASSET_DOWNLOADING_POST_RECOVERY"
                                                    : "BV_ASSET_DOWNLOAD_PAUSED_POST_RECOVERY");
}

// Works in two stages: the first switch answers for every listed kind but unavailable, which
// breaks out to the second switch over the unavailability reason. An empty result means that there
// is no footer line.
std::optional<std::string> BVAvailabilityProvider::statusFooterText() const {
    const BVEligibilityUIState& current = state();
    // There is no default here. A new kind added without its own case would drop through to the
    // second switch, which reads an unavailability reason that such a state may not have.
    switch (current.kind()) {
        case BVEligibilityUIState::Case::hidden:
        case BVEligibilityUIState::Case::available:
            return std::nullopt;
        case BVEligibilityUIState::Case::notYetQueued:
            return deviceText("BV_FEATURE_WAITLIST_TO_BE_JOINED_FOOTER");
        case BVEligibilityUIState::Case::enqueued:
            return deviceText("BV_FEATURE_WAITLIST_JOINED_FOOTER");
        case BVEligibilityUIState::Case::restricted:
            // The reason is dereferenced without a test, so a restricted state has to carry one.
            switch (*current.restrictedReason()) {
                case RestrictedReason::assetIsNotReady:
                case RestrictedReason::elvoAssetIsNotReady:
                    return assetDownloadStatusText();
                case RestrictedReason::shortOfStorage:
                    return deviceText("BV_FEATURE_SUB_TITLE_ACTIVE_NOT_ENOUGH_STORAGE");
                // The remaining restrictions get no footer, and a reason added later stays silent
                // until it has a case here.
                default:
                    return std::nullopt;
            }
        case BVEligibilityUIState::Case::unavailable:
            break;
    }
    // Reached for the unavailable kind, which has to carry a reason just as the restricted kind
    // does.
    switch (*current.unavailableReason()) {
        case Reason::deviceIsInsecure:
            // The constant goes out as it stands, with no string lookup, and so does
            // languageMismatchCase below; the other texts of this function come from a lookup.
            return std::string(deviceIsInsecureCase);
        case Reason::selectedLanguageIneligible:
            // With no known system language the format still gets its one argument, an empty text,
            // so the footer appears without a name instead of disappearing.
            return foundation::localizedFormat("BV_LANGUAGE_UNAVAILABLE",
                                               {deviceLanguageName().value_or("")});
        case Reason::selectedElvoLanguageIneligible:
            return foundation::localizedFormat("BV_ELVO_LANGUAGE_UNAVAILABLE",
                                               {elvoLanguageName()});
        case Reason::selectedLanguageDoesNotMatchSelectedElvoLanguage:
            if (languagesReadTheSame()) {
                return std::nullopt;
            }
            return std::string(languageMismatchCase);
        case Reason::localeIneligible:
        case Reason::countryLocationIneligible:
            return foundation::localized("BV_COUNTRY_REGION_UNAVAILABLE");
        case Reason::externalBootDrive:
            return foundation::localized("BV_EXTERNAL_BOOT_DRIVE_UNAVAILABLE");
        // Uses the same key as the enqueued state above, so a waiting user reads one text
        // whichever way the wait is reported.
        case Reason::inWaitList:
            return deviceText("BV_FEATURE_WAITLIST_JOINED_FOOTER");
        case Reason::assetIsNotReady:
        case Reason::elvoAssetIsNotReady:
            return assetDownloadStatusText();
        // The sign-up flag picks the wording: true gives the post-approval key, false the pre-join
        // key. The restricted state has a third key for the same shortage.
        case Reason::shortOfStorage:
            return deviceText(bvSignedUp() ? "BV_FEATURE_NOT_ENOUGH_STORAGE_POST_APPROVAL"
                                           : "BV_FEATURE_NOT_ENOUGH_STORAGE_PRE_JOIN");
        default:
            return std::nullopt;
    }
}

// Falls back in two steps: without a system language the result is empty and the event is logged;
// with a language but no display name the raw language value is returned.
std::optional<std::string> BVAvailabilityProvider::deviceLanguageName() {
    auto language = services::LanguageListManager::shared()->systemDisplayLanguage();
    if (!language) {
        Log::info({}, "deviceLanguageName",
                  "unexpected nil from LanguageListManager.systemDisplayLanguage");
        return std::nullopt;
    }
    auto locale = foundation::Locale::current();
    // The capitalization asks for a form that can open a sentence, which matters in locales that
    // write language names in lower case.
    return foundation::languageDisplayName(*language, locale,
                                           foundation::DisplayCapitalization::beginningOfSentence)
        .value_or(*language);
}

// A missing language code and a missing localized name both end as the empty text, so the caller
// cannot tell them apart; neither is logged here.
std::string BVAvailabilityProvider::elvoLanguageName() {
    auto language = services::AssistantPreferences::shared()->languageCode();
    if (!language) {
        return {};
    }
    return services::AssistantLocalization::shared()
        ->localizedName(*language, std::nullopt)
        .value_or("");
}

}  // namespace elvo
