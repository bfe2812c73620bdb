/*
 * Keeps one shared string, either in memory or behind a pair of callbacks that replace the memory
 * store while they are set.
 */
#include "UIKit/UIPasteboard.h"

namespace UIKit {

UIPasteboard& UIPasteboard::general() {
    static UIPasteboard pasteboard;
    return pasteboard;
}

std::optional<std::string> UIPasteboard::string() const {
    return read_ ? read_() : memory_;
}

void UIPasteboard::setString(const std::string& text) {
    if (write_)
        write_(text);
    else
        memory_ = text;
}

void UIPasteboard::setStore(std::function<std::optional<std::string>()> read,
                            std::function<void(const std::string&)> write) {
    // Both callbacks are kept or neither is, so reads and writes cannot go to different stores.
    if (read && write) {
        read_ = std::move(read);
        write_ = std::move(write);
    } else {
        read_ = nullptr;
        write_ = nullptr;
    }
}

void UIPasteboard::reset() {
    setStore(nullptr, nullptr);
    memory_.reset();
}

} // namespace UIKit
