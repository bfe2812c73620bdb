#pragma once
// Whether the notes editor lets the patient change the text.

namespace VantraCore {

enum class VTCommentsType { editable, readOnly };

} // namespace VantraCore
