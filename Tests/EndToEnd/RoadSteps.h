#pragma once
// Steps the end-to-end tests share on top of the fixture: signing in on the built-in screen,
// waiting for a label's text, finding list cells by what they show (scrolling to them), and
// reading the sandbox's store and the user pool's tokens.

#include "EndToEndApp.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace UIKit {
class UIScrollView;
class UIView;
} // namespace UIKit

namespace EndToEnd {

class RoadSteps {
public:
    explicit RoadSteps(std::vector<std::string> sandboxArguments = {}) : app(std::move(sandboxArguments)) {}

    EndToEndApp app;

    // From the first screen: "logInButton", the built-in screen, the user's name and password,
    // then waits for the tab bar. Tour pictures "sign-in" and "built-in-sign-in" when `pictures`.
    void signIn(const std::string& user, const std::string& password, bool pictures = true);

    // Taps the visible screen's own back item (the left bar button item that screens put in
    // place of the bar's back button), or the bar's back button when it has none.
    bool tapBack();
    // A visible view with this identifier shows a text (label, button, field or text view, its
    // own or inside it) that contains `text`.
    bool waitForText(const std::string& identifier, const std::string& text);
    // A visible control with this identifier is enabled.
    bool waitForEnabled(const std::string& identifier);
    // The visible screen shows no running activity indicator: what it was loading is in.
    bool waitForLoaded();

    // The visible screen's first table (else its first collection view): scrolls it to the top,
    // then down step by step until a cell showing `text` can be tapped; that cell, or null after
    // `steps` scrolls.
    std::shared_ptr<UIKit::UIView> scrollToCellShowing(const std::string& text, int steps = 12);
    // Scrolls the scroll view holding the view with this identifier until a tap would reach it.
    bool scrollUntilTappable(const std::string& identifier, int steps = 12);
    // The texts of the header of the table section holding this cell (the table is scrolled
    // from the top until that header shows); empty when there is none.
    std::vector<std::string> sectionTitle(const std::shared_ptr<UIKit::UIView>& cell);
    // A tap in the middle of the view would reach it (or a view inside it).
    bool isTappable(const std::shared_ptr<UIKit::UIView>& view);

    // The appointments the sandbox keeps, as FHIR JSON.
    std::vector<nlohmann::json> storedAppointments() const;
    // The user pool's current id, access and refresh tokens (empty when signed out).
    std::vector<std::string> userPoolTokens();

    // Every text shown inside a view (labels, buttons, fields, text views).
    static std::vector<std::string> texts(const UIKit::UIView& view);
    static std::string queryValue(const nlohmann::json& request, const std::string& name);
    static std::string readText(const std::filesystem::path& file);
};

} // namespace EndToEnd
