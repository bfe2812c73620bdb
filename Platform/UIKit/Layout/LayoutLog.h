#pragma once
// Where the view layer reports layout problems (unsatisfiable constraints, layout loops).
// Lines go to stderr; tests install a sink to read them.

#include <functional>
#include <string>

namespace UIKit {

class LayoutLog {
public:
    using Sink = std::function<void(const std::string& message)>;
    static void write(const std::string& message);
    // nullptr restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
};

} // namespace UIKit
