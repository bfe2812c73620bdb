// GCC 12 reports a false -Wrestrict inside std::string concatenation at -O3 (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "UIKit/ViewTreeDump.h"

#include "UIKit/UIView.h"

namespace UIKit {

namespace {
// Writes one line per view, parent before children, indented two spaces per level: a view at depth
// 2 starts after four spaces.
void dump(const UIView& view, int depth, std::string& out) {
    out.append(std::size_t(depth) * 2, ' ');
    out += view.typeName();
    if (!view.accessibilityIdentifier().empty())
        out += " '" + view.accessibilityIdentifier() + "'";
    out += " " + view.frame().description();
    if (view.isHidden())
        out += " hidden";
    out += "\n";
    // Children of a hidden view are listed too; they carry the mark only if hidden themselves.
    for (const auto& s : view.subviews())
        dump(*s, depth + 1, out);
}
} // namespace

std::string dumpViewTree(const UIView& root) {
    std::string out;
    dump(root, 0, out);
    return out;
}

} // namespace UIKit
