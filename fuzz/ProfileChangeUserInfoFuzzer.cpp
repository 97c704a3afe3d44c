// The configuration-profile change notification with arbitrary user information: property-list
// values of every type and shape, built from the fuzz bytes, delivered to the preference store on
// the main queue or from a background thread. The store must never crash, and must tell its
// delegate exactly when "ProfileTypes" is a list that holds the application-access type.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/PreferencesStore.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::plist::Array;
using platform::plist::Dictionary;
using platform::plist::Value;

// A forward-only cursor over the fuzz input. It borrows the buffer, which must outlive it.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    // Past the end this gives 0 without reading memory, so generators need no length checks of
    // their own and still finish.
    std::uint8_t next() { return empty() ? 0 : data_[position_++]; }
    // Takes the first byte as the highest. If only 01 02 remain, the result is 0x0102000000000000.
    std::uint64_t wide() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | next();
        }
        return value;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Texts lean towards the ones the handler compares with, so the matching path is reached.
std::string text(Bytes& bytes) {
    switch (bytes.next() % 4) {
        case 0:
            return "com.ostrel.applicationaccess";
        case 1:
            return "ProfileTypes";
        default: {
            std::string raw;
            for (std::size_t length = bytes.next() % 40; length > 0 && !bytes.empty(); --length) {
                raw.push_back(static_cast<char>(bytes.next()));
            }
            return raw;
        }
    }
}

// Declared ahead because dictionary and value call each other.
Value value(Bytes& bytes, int depth);

Dictionary dictionary(Bytes& bytes, int depth) {
    Dictionary result;
    for (std::size_t count = bytes.next() % 6; count > 0 && !bytes.empty(); --count) {
        // The right side of an assignment is evaluated first, so the input supplies the value's
        // bytes before the key's. A repeated key replaces the earlier value.
        result[text(bytes)] = value(bytes, depth + 1);
    }
    return result;
}

Value value(Bytes& bytes, int depth) {
    // Kinds 6 and 7 are the containers, and both build their children at depth + 1. From depth 7
    // on only kinds 0 to 5 remain, so the recursion ends even on a long input.
    std::uint8_t kind = bytes.next() % (depth > 6 ? 6 : 8);
    switch (kind) {
        case 0:
            return Value(bytes.next() % 2 == 0);
        case 1:
            return Value(static_cast<std::int64_t>(bytes.wide()));
        case 2:
            return Value(static_cast<unsigned long long>(bytes.wide()));
        case 3: {
            std::uint64_t bits = bytes.wide();
            double real;
            static_assert(sizeof real == sizeof bits);
            // Copies the bits unchanged, so NaNs, infinities and denormals can all occur.
            std::memcpy(&real, &bits, sizeof real);
            return Value(real);
        }
        case 4:
            return Value(text(bytes));
        case 5: {
            platform::plist::Data data;
            // Runs to its full length even when the input is used up; the missing bytes become
            // zeros.
            for (std::size_t length = bytes.next() % 16; length > 0; --length) {
                data.push_back(bytes.next());
            }
            return Value(std::move(data));
        }
        case 6: {
            Array array;
            for (std::size_t count = bytes.next() % 8; count > 0 && !bytes.empty(); --count) {
                array.push_back(value(bytes, depth + 1));
            }
            return Value(std::move(array));
        }
        default:
            return Value(dictionary(bytes, depth));
    }
}

// Works out the expected answer apart from the store. The array [7,
// "com.ostrel.applicationaccess"] counts, since other elements are passed over; the same text
// stored directly under "ProfileTypes" does not, since it is no array.
bool listsApplicationAccess(const std::optional<Dictionary>& userInfo) {
    if (!userInfo) {
        return false;
    }
    auto types = userInfo->find("ProfileTypes");
    if (types == userInfo->end() || !types->second.array()) {
        return false;
    }
    for (const auto& type : *types->second.array()) {
        if (type.string() && *type.string() == "com.ostrel.applicationaccess") {
            return true;
        }
    }
    return false;
}

class CountingDelegate : public elvo::PreferencesStoreDelegate {
  public:
    void PreferencesDidChange(elvo::PreferencesStore&) override {}
    void deviceLidDidOpen(elvo::PreferencesStore&) override {}
    void profilePreferencesDidChange(elvo::PreferencesStore&) override { ++calls; }
    int calls = 0;
};

// The test platform comes first so that it exists before the store is created. The harness holds
// the delegate too, to reset and read its count.
struct Harness {
    elvo::testing::TestPlatform test;
    std::shared_ptr<elvo::PreferencesStore> store = elvo::PreferencesStore::create();
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
    Harness() { store->delegate = delegate; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    Bytes bytes(data, size);
    using Delivery = platform::sim::SimNotifier::Delivery;
    harness.test.device().notifier().setDelivery(bytes.next() % 2 ? Delivery::onBackgroundThread
                                                                  : Delivery::laterOnMainQueue);
    std::optional<Dictionary> userInfo;
    // One byte value in eight sends no user information at all. An empty input lands here too: its
    // zeros choose delivery on the main queue and leave userInfo absent, so no call is expected.
    if (bytes.next() % 8 != 0) {
        userInfo = dictionary(bytes, 0);
    }
    bool expected = listsApplicationAccess(userInfo);

    // The harness outlives each input, so the count must restart before the notification is
    // posted.
    harness.delegate->calls = 0;
    harness.test.device().postProfileChange(userInfo);
    // Delivery may still be pending after the post, so the count is read only once the queues are
    // idle.
    harness.test.runUntilIdle();
    harness.test.log().clear();
    // Exactly one call per notification, even when the list holds the type twice; a missed call
    // and a surplus one both abort.
    if (harness.delegate->calls != (expected ? 1 : 0)) {
        std::abort();
    }
    return 0;
}
