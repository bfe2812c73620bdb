/*
 * Writes the tree by a depth-first walk that appends to one shared string, parents before their
 * subviews, which keep their order. Empty identifiers are left out, and two spaces mark a level.
 */
#include "UIKit/Testing/ViewTreeDump.h"

#include "UIKit/UIView.h"

namespace UIKit {

namespace {
void dump(const UIView& view, int depth, std::string& out) {
    out.append(std::size_t(depth) * 2, ' ');
    out += view.typeName();
    if (!view.accessibilityIdentifier().empty())
        out += " '" + view.accessibilityIdentifier() + "'";
    out += " " + view.frame().description();
    if (view.isHidden())
        out += " hidden";
    out += "\n";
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
