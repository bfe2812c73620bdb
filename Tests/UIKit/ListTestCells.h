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

class TextCollectionCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override {
        UICollectionViewCell::build();
        text = autoLayoutView<WrappingView>(0.0);
        pinText(*contentView(), text);
    }
    void configure(std::string value, double length) {
        label = std::move(value);
        text->setLength(length);
    }
    void prepareForReuse() override {
        UICollectionViewCell::prepareForReuse();
        label.clear();
        ++reuses;
    }
    std::shared_ptr<WrappingView> text;
    std::string label;
    int reuses = 0;
};

} // namespace UIKitTest

#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewHeaderFooterView.h"

namespace UIKitTest {

class TextTableCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    void build() override {
        UITableViewCell::build();
        text = autoLayoutView<WrappingView>(0.0);
        pinText(*contentView(), text);
    }
    void configure(std::string value, double length) {
        label = std::move(value);
        text->setLength(length);
    }
    void prepareForReuse() override {
        UITableViewCell::prepareForReuse();
        ++reuses;
    }
    std::shared_ptr<WrappingView> text;
    std::string label;
    int reuses = 0;
};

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
