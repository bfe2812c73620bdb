#pragma once
// How the place search is shown: pushed on the caller's stack (closed by a pop) or presented
// from it (closed by a dismissal).

namespace VantraCore {

enum class VTViewControllerPresenterType { push, present };

} // namespace VantraCore
