/*
 * Gives each table hook a default body, so a delegate overrides only those it needs. An empty
 * optional leaves the height to the table, whereas zero is a real answer. The view hooks return
 * null by default and the notices do nothing.
 */
#pragma once
// Row and section geometry a table view asks for (nil: the table's own property), header and
// footer views, display and selection notices, and scrolling.

#include "Foundation/IndexPath.h"
#include "UIKit/CGFloat.h"
#include "UIKit/UIScrollViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace UIKit {

// Declarations are enough for references and shared pointers, and UITableView.h includes this
// header, so including it here would form a cycle.
class UITableView;
class UITableViewCell;
class UIView;

class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<CGFloat> heightForRowAt(UITableView&, const Foundation::IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> estimatedHeightForRowAt(UITableView&, const Foundation::IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> heightForHeaderInSection(UITableView&, std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> heightForFooterInSection(UITableView&, std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> estimatedHeightForHeaderInSection(UITableView&, std::int64_t) {
        return std::nullopt;
    }
    virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, std::int64_t) { return nullptr; }
    virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView&, std::int64_t) { return nullptr; }
    // Cells are reused, so a reference kept from here may later stand for another row.
    virtual void willDisplay(UITableView&, UITableViewCell&, const Foundation::IndexPath&) {}
    virtual void didEndDisplaying(UITableView&, UITableViewCell&, const Foundation::IndexPath&) {}
    virtual void didSelectRowAt(UITableView&, const Foundation::IndexPath&) {}
    virtual void didDeselectRowAt(UITableView&, const Foundation::IndexPath&) {}
};

} // namespace UIKit
