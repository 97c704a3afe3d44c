#include <algorithm>
#include <map>

#include "core/KXUseDeviceSpeakerForTTSDescription.h"
#include "core/Log.h"
#include "core/PreferencesViewModel.h"

namespace elvo {

namespace {

// The pair's two values set to `voice` in place: no hook runs.
void setInPlace(const UIStateRef<platform::services::AssistantVoice>& pair,
                const platform::services::AssistantVoice& voice) {
    pair->setUserPresentedValue(voice);
    pair->setCommittedValue(voice);
}

}  // namespace

// Varieties have no type of their own: each is represented by one of its voices, and the
// selected voice always represents its own.
void PreferencesViewModel::updateVarietiesForSelectedLanguage(
    const std::vector<AssistantVoice>& voices, const AssistantVoice& selectedVoice) {
    if (auto variety = selectedVarietyInfo.get()) {
        setInPlace(variety, selectedVoice);
    } else {
        selectedVarietyInfo.set(UIState<AssistantVoice>::make(selectedVoice));
    }
    std::map<std::string, AssistantVoice> byVariety;
    for (const auto& voice : voices) {
        byVariety.insert_or_assign(getLocalizedNameOfOutputVoice(voice), voice);
    }
    byVariety.insert_or_assign(getLocalizedNameOfOutputVoice(selectedVoice), selectedVoice);
    std::vector<AssistantVoice> varieties;
    varieties.reserve(byVariety.size());
    for (auto& [name, voice] : byVariety) {
        varieties.push_back(std::move(voice));
    }
    availableUniqueVarietiesForLanguage.set(sortVoices(varieties));

    auto variety = selectedVarietyInfo.get();
    if (!variety) {
        return;
    }
    if (auto voice = selectedVoiceInfo.get()) {
        setInPlace(voice, selectedVoice);
    } else {
        selectedVoiceInfo.set(UIState<AssistantVoice>::make(selectedVoice));
    }
    availableUniqueVoicesForVariety.set(
        sortVoices(voicesOfVariety(voices, variety->committedValue())));
}

// A variety pick selects the voice of that variety most like the current one; the voice pair
// keeps the voice from before as its committed value, for the cancel.
void PreferencesViewModel::updateVoiceForSelectedVariety() {
    auto variety = selectedVarietyInfo.get();
    auto voice = selectedVoiceInfo.get();
    auto store = preferencesStore;
    if (!variety || !voice || !store->availableVoices || !hasSyncedPreferences_) {
        return;
    }
    const auto voices = *store->availableVoices;
    auto similar = store->voice(variety->userPresentedValue(), voice->userPresentedValue());
    selectedVoiceInfo.set(UIState<AssistantVoice>::make(voice->committedValue(), similar));
    availableUniqueVoicesForVariety.set(
        sortVoices(voicesOfVariety(voices, variety->userPresentedValue())));
}

// Only while the sheet is open: a voice selected by a sync is neither played nor downloaded.
void PreferencesViewModel::previewSelectedVoice() {
    auto pair = selectedVoiceInfo.get();
    auto coordinator = preferencesCoordinator.lock();
    if (!pair || !coordinator || !showVoiceSheet.get()) {
        return;
    }
    const auto voice = pair->userPresentedValue();
    coordinator->playVoicePreview(voice);
    voiceDownloader_->downloadVoice(voice, /*optimisticDownloadForVoicePreview=*/true,
                                    downloadProgressHandler(voice));
}

// Puts both pairs back to the stored voice, which is what the voice row shows and what the
// store holds: a pick that was never confirmed must not stay selected.
void PreferencesViewModel::cancelVoiceSelection() {
    auto voice = selectedVoiceInfo.get();
    auto variety = selectedVarietyInfo.get();
    auto store = preferencesStore;
    if (!voice || !variety || !store->availableVoices) {
        return;
    }
    const auto voices = *store->availableVoices;
    voiceDownloader_->cancelOptimisticVoiceDownload();
    if (const auto stored = store->selectedVoice) {
        setInPlace(voice, *stored);
        setInPlace(variety, *stored);
    } else {
        voice->revert();
        variety->revert();
    }
    availableUniqueVoicesForVariety.set(
        sortVoices(voicesOfVariety(voices, variety->committedValue())));
}

// Nothing is committed: the store's refresh after the write re-syncs both pairs.
void PreferencesViewModel::confirmVoiceSelection() {
    const auto stored = preferencesStore->selectedVoice;
    auto pair = selectedVoiceInfo.get();
    if (!stored || !pair) {
        return;
    }
    const auto presented = pair->userPresentedValue();
    if (stored->name == presented.name && stored->languageCode == presented.languageCode) {
        return;
    }
    preferencesStore->setOutputVoice(presented);
}

bool PreferencesViewModel::isVoiceLocallyAvailable(const AssistantVoice& voice) const {
    return voiceDownloader_->isVoiceLocallyAvailable(voice);
}

std::vector<PreferencesViewModel::AssistantVoice> PreferencesViewModel::sortVoices(
    const std::vector<AssistantVoice>& voices) const {
    auto comparator = preferencesStore->kxLocalization->outputVoiceComparator();
    if (!comparator) {
        return {};
    }
    auto sorted = voices;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [&](const AssistantVoice& a, const AssistantVoice& b) { return (*comparator)(a, b) < 0; });
    return sorted;
}

std::vector<PreferencesViewModel::AssistantVoice> PreferencesViewModel::voicesOfVariety(
    const std::vector<AssistantVoice>& voices, const AssistantVoice& variety) const {
    const auto name = getLocalizedNameOfOutputVoice(variety);
    std::vector<AssistantVoice> result;
    std::copy_if(
        voices.begin(), voices.end(), std::back_inserter(result),
        [&](const AssistantVoice& voice) { return getLocalizedNameOfOutputVoice(voice) == name; });
    return result;
}

std::string PreferencesViewModel::getLocalizedStringForLanguage(
    const std::string& languageCode) const {
    return preferencesStore->kxLocalization->localizedName(languageCode, std::nullopt)
        .value_or(languageCode);
}

std::string PreferencesViewModel::getLocalizedNameOfOutputVoice(const AssistantVoice& voice) const {
    return preferencesStore->kxLocalization->localizedName(voice, std::nullopt).value_or("");
}

namespace {

// One of a voice descriptor's texts, or the empty text and a log line.
template <class Field>
std::string voiceText(const platform::services::AssistantLocalization& localization,
                      const platform::services::AssistantVoice& voice, Field field,
                      std::string_view function, std::string_view failure) {
    if (voice.languageCode && voice.name) {
        if (auto descriptor = localization.voiceDescriptor(*voice.languageCode, *voice.name)) {
            if (auto text = (*descriptor).*field) {
                return *text;
            }
        }
    }
    Log::info(Log::LogType::settings, function, std::string(failure) + voice.description() + ".");
    return "";
}

}  // namespace

std::string PreferencesViewModel::getLocalizedStringForVoice(const AssistantVoice& voice) const {
    return voiceText(*preferencesStore->kxLocalization, voice,
                     &platform::services::VoiceDescriptor::localizedDisplay,
                     "getLocalizedStringForVoice(voice:)",
                     "Failed to get localized Voice. Voice might be nil or not selected by user ");
}

std::string PreferencesViewModel::getLocalizedStringForVoiceAndRegion(
    const AssistantVoice& voice) const {
    return voiceText(
        *preferencesStore->kxLocalization, voice,
        &platform::services::VoiceDescriptor::localizedDisplayWithRegion,
        "getLocalizedStringForVoiceAndRegion(voice:)",
        "Failed to get localized Voice/Variety. Voice might be nil or not selected by user ");
}

std::string PreferencesViewModel::getLocalizationKeyForVoiceFeedback(
    KXUseDeviceSpeakerForTTS mode) {
    return description(mode);
}

}  // namespace elvo
