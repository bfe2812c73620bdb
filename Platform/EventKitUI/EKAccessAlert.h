#pragma once
// The system's calendar access question: when a store's access request has no remembered or
// forced answer, this alert asks over whatever the key window shows, and the store remembers
// the choice in the data folder. The app installs it once at launch.

namespace EventKitUI {

// Installs the alert as the stores' access prompt; replaces any other prompt.
void installAccessAlert();

} // namespace EventKitUI
