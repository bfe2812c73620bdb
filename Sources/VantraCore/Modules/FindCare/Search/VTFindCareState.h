#pragma once
// The search screen's keyboard state: the patient is typing (the top-right button leaves the
// screen), or has submitted the search (the category bar shows and the button opens the filter).

namespace VantraCore {

enum class VTFindCareState { searchWithKeyboard, searchOnKeyboardDismiss };

} // namespace VantraCore
