#pragma once
// A scrolling list of rows in sections, with headers and footers. Row heights are fixed, asked
// of the delegate, or self-sized: an estimate stands in for every row until it shows, then its
// cell is fitted at the table's width in its own small layout system. Only rows in view (plus a
// few points) have cells; the rest are numbers. Cells and header-footer views are reused by
// identifier, last in first out. Plain tables float section headers at the top while their
// section shows; grouped ones scroll them. A reload keeps the patient's place: heights measured
// before stand in as the rows' estimates, and the row at the top of the view stays where it was.

#include "UIKit/UIScrollView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace UIKit {

class UITableView : public UIScrollView {
public:
    enum class Style { plain, grouped, insetGrouped };
    enum class ScrollPosition { none, top, middle, bottom };
    enum class RowAnimation { fade, right, left, top, bottom, none, middle, automatic };
    static constexpr CGFloat automaticDimension = -1;
    // Points beyond the visible rectangle that still get cells.
    static constexpr CGFloat visibleMargin = 8;

    explicit UITableView(CGRect frame = {}, Style style = Style::plain);
    void build() override;
    Style style() const { return style_; }

    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource);
    std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);

    // register(_:forCellReuseIdentifier:): cells are made with init(style: .default, reuseIdentifier:).
    template <class Cell> void registerCell(const std::string& identifier) {
        cellFactories_[identifier] = [identifier] {
            return UIKit::make<Cell>(UITableViewCell::CellStyle::default_, identifier);
        };
    }
    template <class View> void registerHeaderFooterView(const std::string& identifier) {
        headerFactories_[identifier] = [identifier] { return UIKit::make<View>(identifier); };
    }
    // Unregistered identifiers stop the program, as the platform raises.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier,
                                                         const Foundation::IndexPath& indexPath);
    // nil when nothing is pooled or registered under the identifier.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier);
    std::shared_ptr<UITableViewHeaderFooterView>
    dequeueReusableHeaderFooterView(const std::string& identifier);

    // MARK: geometry settings
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height);
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    CGFloat estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(CGFloat height);
    CGFloat estimatedSectionFooterHeight() const { return estimatedSectionFooterHeight_; }
    void setEstimatedSectionFooterHeight(CGFloat height);
    // Space above each section header of a plain table (automaticDimension: none here).
    CGFloat sectionHeaderTopPadding() const { return sectionHeaderTopPadding_; }
    void setSectionHeaderTopPadding(CGFloat padding);
    UITableViewCell::SeparatorStyle separatorStyle() const { return separatorStyle_; }
    // Rows draw a hairline along their bottom edge, except the last row of a grouped section.
    void setSeparatorStyle(UITableViewCell::SeparatorStyle style);
    std::shared_ptr<UIColor> separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::shared_ptr<UIColor> color);
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    // Width forced to the table's, height from the view's frame; applied on assignment.
    std::shared_ptr<UIView> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    std::shared_ptr<UIView> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);

    // MARK: data
    std::int64_t numberOfSections();
    std::int64_t numberOfRows(std::int64_t inSection);
    // Drops the selection and every shown view; rebuilt at the next layout. Measured heights stay
    // as the estimates of the rows at the same index paths, and the rows in view are fitted again
    // before they draw. The first row in view (or the nearest that is left) keeps its place on
    // screen, unless the content rested at its top or the offset is set before that layout.
    void reloadData();
    void reloadSections(const std::set<std::int64_t>& sections,
                        RowAnimation animation = RowAnimation::automatic);
    void reloadRows(const std::vector<Foundation::IndexPath>& indexPaths,
                    RowAnimation animation = RowAnimation::automatic);
    // endUpdates asks for heights again (self-sized rows are fitted again) and keeps the cells;
    // rows move to their new places over updateAnimationDuration on the clock. The model frames
    // are final at once; performBatchUpdates' completion runs when the movement ends (on a later
    // run-loop turn when nothing moved), never inside the call.
    static constexpr double updateAnimationDuration = 0.3;
    void beginUpdates();
    void endUpdates();
    void performBatchUpdates(const std::function<void()>& updates,
                             std::function<void(bool)> completion = nullptr);

    // MARK: queries (the rows on screen)
    std::shared_ptr<UITableViewCell> cellForRow(const Foundation::IndexPath& indexPath) const;
    std::vector<Foundation::IndexPath> indexPathsForVisibleRows() const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::shared_ptr<UIView> headerView(std::int64_t forSection) const;
    std::shared_ptr<UIView> footerView(std::int64_t forSection) const;
    std::optional<Foundation::IndexPath> indexPathForRow(CGPoint point);
    std::optional<Foundation::IndexPath> indexPath(const UITableViewCell& cell) const;
    CGRect rectForRow(const Foundation::IndexPath& indexPath);
    CGRect rectForHeaderInSection(std::int64_t section);
    void scrollToRow(const Foundation::IndexPath& indexPath, ScrollPosition position, bool animated);

    // MARK: selection
    std::optional<Foundation::IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Programmatic: no delegate messages.
    void selectRow(const std::optional<Foundation::IndexPath>& indexPath, bool animated,
                   ScrollPosition position);
    void deselectRow(const Foundation::IndexPath& indexPath, bool animated);
    // What a tap on a row does: the old row is deselected (with its notice), then the new one selected.
    void userSelectRow(const Foundation::IndexPath& indexPath);

    void layoutSubviews() override;

    void safeAreaInsetsDidChange() override;

protected:
    void boundsSizeChanged(CGSize oldSize) override;
    void didChangeContentOffset() override;

private:
    // remembered: an estimate that is the row's height before a reload; measured again when it
    // shows, like any estimate, and carried over further reloads until then.
    enum class Sizing : std::uint8_t { fixed, estimated, remembered, measured };
    // A row, header or footer whose height is not yet fitted to its view.
    static bool awaitsMeasuring(Sizing sizing) {
        return sizing == Sizing::estimated || sizing == Sizing::remembered;
    }
    struct Section {
        CGFloat top = 0;
        CGFloat headerHeight = 0, footerHeight = 0;
        Sizing headerSizing = Sizing::fixed, footerSizing = Sizing::fixed;
        std::vector<CGFloat> rowHeights;
        std::vector<Sizing> rowSizing;
        std::vector<CGFloat> rowTops; // relative to the section's first row
        CGFloat rowsTop = 0;          // absolute top of row 0
        CGFloat bottom = 0;
        CGFloat padding = 0;
    };
    struct ShownHeader {
        std::shared_ptr<UIView> view;
        bool footer = false;
    };
    // A row and how far its top lies below the top of the bounds.
    struct Anchor {
        Foundation::IndexPath path;
        CGFloat offset = 0;
    };
    void ensureGeometry();
    // `keep` is the section's old geometry: its measured heights stay measured, or with
    // `asEstimates` (its data was reloaded) stand in as the estimates of the same rows.
    Section makeSection(std::int64_t index, const Section* keep, bool asEstimates = false);
    void computeOffsets();
    std::optional<Anchor> anchorInView();
    void restoreAnchor(const Anchor& anchor);
    // What one round of updateVisible works with.
    struct VisiblePass {
        CGRect area;
        CGFloat width = 0;
        CGFloat viewTop = 0;
        std::shared_ptr<UITableViewDataSource> source;
        std::shared_ptr<UITableViewDelegate> delegate;
        bool dirty = false;      // a measured height changed the geometry: lay out again
        CGFloat anchorShift = 0; // how much of that change lies above the top edge
    };
    void updateVisible();
    void remeasureAtWidth(CGFloat width);
    void recycleRowsOutside(const VisiblePass& pass);
    void showSections(VisiblePass& pass);
    void showRows(std::int64_t section, VisiblePass& pass);
    std::shared_ptr<UITableViewCell> makeCell(UITableViewDataSource& source,
                                              const Foundation::IndexPath& path);
    void placeRow(UITableViewCell& cell, Section& section, std::size_t row, bool fresh, VisiblePass& pass);
    CGFloat headerHeightFor(std::int64_t section, bool footer, Sizing& sizing);
    void enqueue(const std::shared_ptr<UIView>& view);
    void placeSupplementary(std::int64_t section, bool footer, const CGRect& area, bool& dirty);
    CGFloat measure(UIView& view, CGFloat width) const;
    void applySeparator(UITableViewCell& cell, const Foundation::IndexPath& indexPath) const;
    void applySeparators();
    void endUpdates(std::function<void(bool)> completion);
    void setCellSelected(const Foundation::IndexPath& indexPath, bool selected);
    void layoutTableHeaderAndFooter();
    CGRect visibleRect() const;
    void placeWithoutAnimation(UIView& view, const CGRect& frame) const;

    Style style_;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    std::unordered_map<std::string, std::function<std::shared_ptr<UITableViewCell>()>> cellFactories_;
    std::unordered_map<std::string, std::function<std::shared_ptr<UITableViewHeaderFooterView>()>>
        headerFactories_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<UICollectionReusableView>>> pools_;

    CGFloat rowHeight_ = automaticDimension;
    CGFloat estimatedRowHeight_ = automaticDimension;
    CGFloat sectionHeaderHeight_ = automaticDimension;
    CGFloat sectionFooterHeight_ = automaticDimension;
    CGFloat estimatedSectionHeaderHeight_ = automaticDimension;
    CGFloat estimatedSectionFooterHeight_ = automaticDimension;
    CGFloat sectionHeaderTopPadding_ = automaticDimension;
    UITableViewCell::SeparatorStyle separatorStyle_ = UITableViewCell::SeparatorStyle::singleLine;
    UIEdgeInsets separatorInset_{0, 16, 0, 0};
    std::shared_ptr<UIColor> separatorColor_ = UIColor::separator();
    bool allowsSelection_ = true;

    std::shared_ptr<UIView> tableHeaderView_, tableFooterView_;
    std::vector<Section> sections_;
    std::optional<Anchor> reloadAnchor_;
    bool keepsAnchor_ = false; // offset changes the table makes itself leave the anchor
    bool geometryValid_ = false;
    std::set<std::int64_t> sectionsToReload_;
    bool reloadAll_ = true;
    bool offsetsDirty_ = true;
    CGFloat contentHeight_ = 0;
    CGFloat measuredWidth_ = -1;
    std::map<Foundation::IndexPath, std::shared_ptr<UITableViewCell>> cells_;
    std::map<std::pair<std::int64_t, bool>, std::shared_ptr<UIView>> headers_; // (section, footer)
    std::optional<Foundation::IndexPath> selected_;
    int updateDepth_ = 0;
    std::vector<std::function<void(bool)>> pendingUpdateCompletions_;
    bool animatingUpdates_ = false;
    bool updating_ = false;
};

} // namespace UIKit
