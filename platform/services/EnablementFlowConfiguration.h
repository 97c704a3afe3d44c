#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform::services {

// What the assistant's enablement policy says about voice choice in a setup flow.
class EnablementFlowPolicy {
  public:
    virtual ~EnablementFlowPolicy() = default;
    virtual bool requiresVoiceSelection(
        std::int64_t flow, const std::string& language,
        const std::set<std::string>& recognitionLanguages) const = 0;
    virtual bool allowsRandomVoiceSelection(std::int64_t flow) const = 0;
};

// The configuration of one enablement flow over the recognition languages it offers: whether the
// user must pick a voice for a language, and whether the flow may pick one at random.
class EnablementFlowConfiguration {
  public:
    EnablementFlowConfiguration(std::int64_t flow,
                                const std::vector<std::string>& recognitionLanguageCodes)
        : flow_(flow),
          recognitionLanguageCodes_(recognitionLanguageCodes.begin(),
                                    recognitionLanguageCodes.end()) {}

    std::int64_t flow() const { return flow_; }
    const std::set<std::string>& recognitionLanguageCodes() const {
        return recognitionLanguageCodes_;
    }
    void setRecognitionLanguageCodes(const std::vector<std::string>& codes) {
        recognitionLanguageCodes_ = std::set<std::string>(codes.begin(), codes.end());
    }
    bool requiresVoiceSelection(const std::string& forLanguage) const {
        return platform::service<EnablementFlowPolicy>()->requiresVoiceSelection(
            flow_, forLanguage, recognitionLanguageCodes_);
    }
    bool allowsRandomVoiceSelection() const {
        return platform::service<EnablementFlowPolicy>()->allowsRandomVoiceSelection(flow_);
    }

  private:
    std::int64_t flow_;
    std::set<std::string> recognitionLanguageCodes_;
};

}  // namespace platform::services
