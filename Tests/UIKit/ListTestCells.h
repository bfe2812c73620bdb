#pragma once
// Cells for list tests: a collection cell and a table cell whose content is one wrapping
// "text" view pinned with insets, so a self-sizing cell's height follows its text length.

#include "LayoutTestViews.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UICollectionViewCell.h"

#include <string>

namespace UIKitTest {

// Pins `text` inside `content` with 10-point insets.
inline void pinText(UIKit::UIView& content, const std::shared_ptr<UIKit::UIView>& text) {
    content.addSubview(text);
    UIKit::NSLayoutConstraint::activate({
        text->topAnchor().constraintEqualTo(content.topAnchor(), 10),
        text->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -10),
        text->leadingAnchor().constraintEqualTo(content.leadingAnchor()),
        text->trailingAnchor().constraintEqualTo(content.trailingAnchor()),
    });
}

// A list cell (collection or table) holding one wrapping text view; counts its reuses.
template <class Base> class TextCell : public Base {
public:
    using Base::Base;
    void build() override {
        Base::build();
        text = autoLayoutView<WrappingView>(0.0);
        pinText(*this->contentView(), text);
    }
    void configure(std::string value, double length) {
        label = std::move(value);
        text->setLength(length);
    }
    void prepareForReuse() override {
        Base::prepareForReuse();
        label.clear();
        ++reuses;
    }
    std::shared_ptr<WrappingView> text;
    std::string label;
    int reuses = 0;
};
using TextCollectionCell = TextCell<UIKit::UICollectionViewCell>;

} // namespace UIKitTest

#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewHeaderFooterView.h"

namespace UIKitTest {

using TextTableCell = TextCell<UIKit::UITableViewCell>;

class TextHeader : public UIKit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    void build() override {
        UITableViewHeaderFooterView::build();
        text = autoLayoutView<WrappingView>(0.0);
        pinText(*contentView(), text);
    }
    std::shared_ptr<WrappingView> text;
};

} // namespace UIKitTest
