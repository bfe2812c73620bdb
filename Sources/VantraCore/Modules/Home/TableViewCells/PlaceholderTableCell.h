#pragma once
// The body of the dashboard's placeholder rows, for features still to come: the base cell's
// own text label showing a fixed English title, and no selection highlight.

#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

#include <string>

namespace VantraCore {

class PlaceholderTableCell : public UIKit::UITableViewCell {
public:
    void build() override {
        UITableViewCell::build();
        setSelectionStyle(SelectionStyle::none);
        textLabel()->setText(title_);
    }

protected:
    PlaceholderTableCell(CellStyle style, std::string reuseIdentifier, std::string title)
        : UITableViewCell(style, std::move(reuseIdentifier)), title_(std::move(title)) {}

private:
    const std::string title_;
};

} // namespace VantraCore
