#pragma once

#include <optional>
#include <string>

#include "platform/foundation/PropertyList.h"

namespace platform::foundation {

// Per-domain preference values ("com.ostrel.suggestions", ...). Writes are seen by later reads
// at once; synchronize() makes them durable and answers false when it could not. A value forced
// by device management reads like any other and wins over the user's; a write to a forced key
// changes nothing.
class PreferenceDomains {
  public:
    virtual ~PreferenceDomains() = default;
    virtual std::optional<plist::Value> copyValue(const std::string& key,
                                                  const std::string& domain) const = 0;
    // An absent value removes the key.
    virtual void setValue(const std::string& key, std::optional<plist::Value> value,
                          const std::string& domain) = 0;
    virtual bool synchronize(const std::string& domain) = 0;
    // Why the last synchronize() failed; nothing once one succeeds.
    virtual std::optional<std::string> synchronizeError() const { return std::nullopt; }
    virtual bool isForced(const std::string& key, const std::string& domain) const = 0;
};

}  // namespace platform::foundation
