/*
 * Creates the assistant's logger on first use and returns that instance thereafter.
 */
#include "platform/services/UnderstandingAssets.h"

namespace platform::services {

const log::Logger& assistantLogContext() {
    static const log::Logger logger("com.ostrel.assistant", "Settings");
    return logger;
}

}  // namespace platform::services
