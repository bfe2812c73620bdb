/*
 * Drives the running app the way a user would and reads back what it shows. Lookups walk the view
 * tree from the visible screen or a found view, and the waiting steps hand a condition to the
 * fixture's `waitUntil`, which answers whether it came to hold. Scrolling steps move a list a part
 * of its height at a time and look again after each move, with `isTappable` deciding when a view
 * has been reached. The last few methods read the sandbox store, the user pool, a recorded request
 * and files instead of views.
 */
#include "RoadSteps.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UIControl.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

namespace EndToEnd {
namespace {

using UIKit::UIView;

// Searches depth first and counts `view` itself, so a screen whose root view is a table yields
// that table. `view` must not be null.
template <class T> std::shared_ptr<T> firstOfType(const std::shared_ptr<UIView>& view) {
    if (auto found = std::dynamic_pointer_cast<T>(view))
        return found;
    for (const auto& subview : view->subviews())
        if (auto found = firstOfType<T>(subview))
            return found;
    return nullptr;
}

void collectTexts(const UIView& view, std::vector<std::string>& out) {
    // A label without a text adds nothing, while a field or text view adds its text even when that
    // is empty. Buttons have no branch of their own: a title is picked up from a label among their
    // subviews.
    if (const auto* label = dynamic_cast<const UIKit::UILabel*>(&view); label && label->text())
        out.push_back(*label->text());
    else if (const auto* field = dynamic_cast<const UIKit::UITextField*>(&view))
        out.push_back(field->text());
    else if (const auto* textView = dynamic_cast<const UIKit::UITextView*>(&view))
        out.push_back(textView->text());
    for (const auto& subview : view.subviews())
        collectTexts(*subview, out);
}

// Looks for `text` as a case-sensitive part of one view's text; words split over two labels do not
// match.
bool shows(const UIView& view, const std::string& text) {
    for (const auto& shown : RoadSteps::texts(view))
        if (shown.find(text) != std::string::npos)
            return true;
    return false;
}

bool isCell(const std::shared_ptr<UIView>& view) {
    return std::dynamic_pointer_cast<UIKit::UITableViewCell>(view) ||
           std::dynamic_pointer_cast<UIKit::UICollectionViewCell>(view);
}

// Every table or collection cell under `root` that shows `text`, in subview order. Cells the
// table keeps for reuse can still hold an old text, so the caller picks among them.
void cellsShowing(UIView& root, const std::string& text, std::vector<std::shared_ptr<UIView>>& out) {
    for (const auto& subview : root.subviews()) {
        if (isCell(subview)) {
            if (shows(*subview, text))
                out.push_back(subview);
        } else {
            // The walk goes on only below views that are not cells, so a cell nested in another
            // cell is reported through the outer one.
            cellsShowing(*subview, text, out);
        }
    }
}

// Drags the list down as far as its top, and no further: a pull past it would refresh the list.
void scrollToTop(EndToEndApp& app, UIKit::UIScrollView& table) {
    for (int step = 0; step < 40; ++step) {
        // At the top the offset equals minus the top inset, so the sum is the distance left. With
        // an inset of 50, an offset of 300 and a height of 600, 350 is left: the list moves by
        // 300, then by 50, then stops.
        const auto above = table.contentOffset().y + table.adjustedContentInset().top;
        if (above <= 0)
            return;
        app.driver().scroll(table, {0, -std::min(above, table.bounds().size.height / 2)});
        app.waitUntil([] { return true; });
        // A list that did not move up would use up the remaining steps for nothing.
        if (table.contentOffset().y + table.adjustedContentInset().top >= above)
            return;
    }
}

} // namespace

// The ASSERT macros only leave this method when they fail. A caller has to wrap the call in
// ASSERT_NO_FATAL_FAILURE, or its test runs on without a signed-in user.
void RoadSteps::signIn(const std::string& user, const std::string& password, bool pictures) {
    auto& driver = app.driver();
    ASSERT_TRUE(app.waitForView("logInButton"));
    if (pictures)
        app.shot("sign-in");
    ASSERT_TRUE(app.tap("logInButton"));
    // Typing names no field, so each field is tapped before its text is typed.
    ASSERT_TRUE(app.tap("signInUserNameField"));
    ASSERT_TRUE(driver.type(user));
    ASSERT_TRUE(app.tap("signInPasswordField"));
    ASSERT_TRUE(driver.type(password));
    if (pictures)
        app.shot("built-in-sign-in");
    ASSERT_TRUE(app.tap("signInButton"));
    // Signing in counts as done when the window's root controller has become the tab bar, not when
    // the button was tapped.
    ASSERT_TRUE(app.waitUntil([&] {
        return std::dynamic_pointer_cast<VantraCore::VTTabBarController>(
                   driver.window()->rootViewController()) != nullptr;
    })) << "no tab bar after signing in";
}

bool RoadSteps::tapBack() {
    auto& driver = app.driver();
    auto screen = driver.visibleController();
    auto item = screen ? screen->navigationItem()->leftBarButtonItem() : nullptr;
    if (!item)
        return driver.tapBack();
    const bool tapped = driver.tap(item->view());
    driver.finishAnimations();
    return tapped;
}

bool RoadSteps::waitForText(const std::string& identifier, const std::string& text) {
    // The view is looked up again for each check, so one that a reload replaced in the meantime is
    // still found.
    return app.waitUntil([&] {
        auto view = app.findVisible(identifier);
        return view && shows(*view, text);
    });
}

bool RoadSteps::waitForEnabled(const std::string& identifier) {
    return app.waitUntil([&] {
        // The cast gives null for a view that is not a control, so such an identifier ends in
        // false rather than a crash.
        auto control = std::dynamic_pointer_cast<UIKit::UIControl>(app.findVisible(identifier));
        return control && control->isEnabled();
    });
}

bool RoadSteps::waitForLoaded() {
    return app.waitUntil([&] {
        auto screen = app.driver().visibleController();
        if (!screen)
            return false;
        std::vector<std::shared_ptr<UIView>> pending{screen->view()};
        while (!pending.empty()) {
            auto view = pending.back();
            pending.pop_back();
            // A spinner that is stopped or not visible does not hold up the wait. A screen without
            // spinners passes at once.
            if (auto spinner = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(view);
                spinner && spinner->isAnimating() && app.driver().isVisible(*spinner))
                return false;
            pending.insert(pending.end(), view->subviews().begin(), view->subviews().end());
        }
        return true;
    });
}

std::shared_ptr<UIView> RoadSteps::scrollToCellShowing(const std::string& text, int steps) {
    auto& driver = app.driver();
    auto screen = driver.visibleController();
    // A table wins over a collection view wherever the two stand in the tree, because the
    // collection view is looked for only when no table was found.
    std::shared_ptr<UIKit::UIScrollView> table =
        screen ? firstOfType<UIKit::UITableView>(screen->view()) : nullptr;
    if (!table && screen)
        table = firstOfType<UIKit::UICollectionView>(screen->view());
    if (!table)
        return nullptr;
    // A match in the text is not enough: a cell kept for reuse may still hold it, so the first
    // match that a tap would reach is taken.
    const auto tappableCell = [&]() -> std::shared_ptr<UIView> {
        std::vector<std::shared_ptr<UIView>> cells;
        cellsShowing(*table, text, cells);
        for (const auto& cell : cells)
            if (isTappable(cell))
                return cell;
        return nullptr;
    };
    scrollToTop(app, *table);
    // Each round looks first and then scrolls half the list's height, so a cell cut off at one
    // stop can be whole at the next. With 12 steps there are up to 13 rounds, and the look after
    // the loop covers the last scroll.
    for (int step = 0; step <= steps; ++step) {
        if (auto cell = tappableCell())
            return cell;
        const auto before = table->contentOffset();
        driver.scroll(*table, {0, table->bounds().size.height / 2});
        app.waitUntil([] { return true; });
        if (table->contentOffset().y == before.y)
            break; // at the end
    }
    return tappableCell();
}

bool RoadSteps::scrollUntilTappable(const std::string& identifier, int steps) {
    auto& driver = app.driver();
    for (int step = 0; step <= steps; ++step) {
        // Uses `find` rather than `findVisible`, because the view may still be outside the visible
        // part.
        auto view = driver.find(identifier);
        if (!view)
            return false;
        if (isTappable(view))
            return true;
        std::shared_ptr<UIKit::UIScrollView> scroller;
        // Stops at the nearest scroll view above the view, so an outer one is left alone when they
        // are nested.
        for (auto above = view->superview(); above && !scroller; above = above->superview())
            scroller = std::dynamic_pointer_cast<UIKit::UIScrollView>(above);
        if (!scroller)
            return false;
        // Scrolls one way only, further into the content; the view has to lie at or beyond the
        // current position.
        driver.scroll(*scroller, {0, scroller->bounds().size.height / 3});
        app.waitUntil([] { return true; });
    }
    return false;
}

std::vector<std::string> RoadSteps::sectionTitle(const std::shared_ptr<UIView>& cell) {
    std::shared_ptr<UIKit::UITableView> table;
    for (auto above = cell ? cell->superview() : nullptr; above && !table; above = above->superview())
        table = std::dynamic_pointer_cast<UIKit::UITableView>(above);
    const auto* tableCell = dynamic_cast<const UIKit::UITableViewCell*>(cell.get());
    // The index path is taken before any scrolling, since the table may give the cell to another
    // row once it moves. A cell that is not a table cell, or has no table above it, ends here with
    // no texts.
    const auto indexPath = table && tableCell ? table->indexPath(*tableCell) : std::nullopt;
    if (!indexPath)
        return {};
    auto& driver = app.driver();
    scrollToTop(app, *table);
    // Looks 24 times, a third of the table's height apart, which reaches at most 23 / 3, or about
    // 7.7, heights below the top.
    for (int step = 0; step < 24; ++step) {
        app.waitUntil([] { return true; });
        if (auto header = table->headerView(indexPath->section()); header && driver.isVisible(*header))
            return texts(*header);
        driver.scroll(*table, {0, table->bounds().size.height / 3});
    }
    return {};
}

bool RoadSteps::isTappable(const std::shared_ptr<UIView>& view) {
    auto& driver = app.driver();
    if (!view || !driver.isVisible(*view))
        return false;
    const auto window = driver.window();
    // The middle is worked out in window coordinates, as the hit test expects: a frame at (20,
    // 100) of size 200 x 44 gives (120, 122).
    const auto frame = view->convert(view->bounds(), window.get());
    const UIKit::CGPoint middle{frame.origin.x + frame.size.width / 2,
                                frame.origin.y + frame.size.height / 2};
    if (!window->bounds().contains(middle))
        return false;
    // The hit test answers with the innermost view at that point, often a label inside the wanted
    // one, so its superviews are tried as well. A view lying on top leads up another branch and
    // gives false.
    for (auto hit = window->hitTest(middle, nullptr); hit; hit = hit->superview())
        if (hit == view)
            return true;
    return false;
}

std::vector<nlohmann::json> RoadSteps::storedAppointments() const {
    const auto store = app.store();
    if (!store.is_object() || !store.contains("appointments"))
        return {};
    return store["appointments"].get<std::vector<nlohmann::json>>();
}

std::vector<std::string> RoadSteps::userPoolTokens() {
    auto client = UserPoolSignIn::AWSMobileClient::shared();
    if (!client)
        return {};
    // Shared with the completion, which may still arrive after the wait has given up and this
    // method has returned. Locals captured by reference would be gone by then.
    struct Answer {
        std::mutex mutex;
        std::optional<UserPoolSignIn::Tokens> tokens;
        std::atomic<bool> done{false};
    };
    auto answer = std::make_shared<Answer>();
    client->getTokens([answer](std::optional<UserPoolSignIn::Tokens> tokens, auto) {
        std::lock_guard lock(answer->mutex);
        answer->tokens = std::move(tokens);
        // Set after the tokens are stored, as the wait polls this flag without taking the lock.
        answer->done = true;
    });
    app.waitUntil([&] { return answer->done.load(); });
    std::lock_guard lock(answer->mutex);
    // No client, an answer without tokens and no answer in time all give the same empty result.
    if (!answer->tokens)
        return {};
    return {answer->tokens->idToken, answer->tokens->accessToken, answer->tokens->refreshToken};
}

std::vector<std::string> RoadSteps::texts(const UIView& view) {
    std::vector<std::string> out;
    collectTexts(view, out);
    return out;
}

std::string RoadSteps::queryValue(const nlohmann::json& request, const std::string& name) {
    // The query is a list of [name, value] pairs; the first pair with the name wins, and a request
    // without a query counts as having none.
    for (const auto& pair : request.value("query", nlohmann::json::array()))
        if (pair[0] == name)
            return pair[1].get<std::string>();
    return "";
}

std::string RoadSteps::readText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace EndToEnd
