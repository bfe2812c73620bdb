#pragma once
// The general pasteboard: one string shared by the app's text inputs. By default it lives in
// memory (tests, headless runs); the desktop host points it at the system clipboard.

#include <functional>
#include <optional>
#include <string>

namespace UIKit {

class UIPasteboard {
public:
    static UIPasteboard& general();

    std::optional<std::string> string() const;
    void setString(const std::string& text);

    // Where the text really lives; nullptr for either restores the in-memory store.
    void setStore(std::function<std::optional<std::string>()> read,
                  std::function<void(const std::string&)> write);
    // Tests: an empty in-memory pasteboard.
    void reset();

private:
    std::optional<std::string> memory_;
    std::function<std::optional<std::string>()> read_;
    std::function<void(const std::string&)> write_;
};

} // namespace UIKit
