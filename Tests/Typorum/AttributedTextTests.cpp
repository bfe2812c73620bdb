/*
 * Checks the helpers that restyle attributed strings and build paragraph styles. Base attributes
 * are merged run by run, case conversion must carry runs along with their text, and the style
 * builders must return changed copies. Fonts serve as markers: reading the font at a chosen index
 * shows which run covers it.
 */
#include "Fixtures.h"
#include "Typorum/Extensions/NSAttributedString+Typography.h"
#include "Typorum/Extensions/NSParagraphStyle+Typography.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

using namespace Typorum;
using Key = UIKit::NSAttributedString::Key;
using UIKit::NSAttributedString;
using UIKit::UIFont;

namespace {

// Gives null where the text has no font, which lets tests assert that a run stayed unstyled.
std::shared_ptr<UIFont> fontAt(const NSAttributedString& s, UIKit::NSUInteger location) {
    auto v = s.attribute(Key::font, location);
    return v ? std::get<std::shared_ptr<UIFont>>(*v) : nullptr;
}

// "plain " then "bold" in a bold font.
std::shared_ptr<UIKit::NSMutableAttributedString> twoRuns() {
    // The plain run covers indices 0 to 5 and has no font; the bold one covers 6 to 9. The indices
    // in the tests rely on this.
    auto text = UIKit::NSMutableAttributedString::make("plain ");
    text->append(NSAttributedString("bold", {{Key::font, UIFont::boldSystemFont(12)}}));
    return text;
}

} // namespace

TEST(AttributedText, BaseAttributesGoUnderTheTextsOwn) {
    const NSAttributedString::Attributes base = {{Key::font, UIFont::systemFont(16)}};
    EXPECT_EQ(attributedString(NSAttributedString(""), base)->length(), 0u);
    // Index 1 is the last character, so the base must reach the end of the string.
    const auto plain = attributedString(NSAttributedString("Hi"), base);
    EXPECT_TRUE(NSAttributedString::sameAttributes(plain->attributes(1), base));

    // Styled before with the same keys: restyled completely.
    const auto again = attributedString(*plain, {{Key::font, UIFont::systemFont(20)}});
    // The string's keys equal the base's keys, so the new size 20 replaces 16.
    EXPECT_EQ(fontAt(*again, 0)->pointSize(), 20);

    // A uniform string with one key more keeps all its own values, its font included.
    const NSAttributedString coloured(
        "Hi", {{Key::font, UIFont::systemFont(11)}, {Key::foregroundColor, UIKit::UIColor::red()}});
    // With two keys against the base's one, the string's own size 11 wins over 16.
    EXPECT_EQ(fontAt(*attributedString(coloured, base), 0)->pointSize(), 11);

    // Runs keep their own values; the base fills what a run lacks.
    const auto runs = attributedString(*twoRuns(), base);
    EXPECT_EQ(fontAt(*runs, 0)->pointSize(), 16);
    EXPECT_EQ(fontAt(*runs, 7)->weight(), 700);
}

TEST(AttributedText, CaseConversionKeepsRuns) {
    auto text = twoRuns();
    EXPECT_EQ(textCase(text, Typography::TextCase::none), text); // the same object
    const auto upper = textCase(text, Typography::TextCase::uppercase);
    EXPECT_EQ(upper->string(), "PLAIN BOLD");
    // Conversion must not give a font to a run that had none.
    EXPECT_EQ(fontAt(*upper, 0), nullptr);
    EXPECT_EQ(fontAt(*upper, 6)->weight(), 700);

    // A run that grows ("ß" → "SS") moves the runs after it along.
    auto grows = UIKit::NSMutableAttributedString::make("straße ");
    grows->append(NSAttributedString("x", {{Key::font, UIFont::boldSystemFont(12)}}));
    const auto converted = textCase(grows, Typography::TextCase::uppercase);
    EXPECT_EQ(converted->string(), "STRASSE X");
    // "straße " has 7 characters and puts x at index 7; "STRASSE " has 8 and puts X at 8. With the
    // old offsets the bold run would wrongly start on the space at 7.
    EXPECT_EQ(fontAt(*converted, 7), nullptr);
    EXPECT_EQ(fontAt(*converted, 8)->weight(), 700);
}

TEST(AttributedText, ParagraphStyleBuildersCopy) {
    // This refers to the shared default style, so a builder that wrote to its argument would
    // change it for other users too. The last check compares it with a fresh style.
    const auto& base = *UIKit::NSParagraphStyle::defaultParagraphStyle();
    // A fixed line height means setting minimum and maximum to the same value. The last two
    // arguments are the first-line indent and the paragraph spacing.
    const auto fixed = styleWithLineHeight(base, 20, 0, 0);
    EXPECT_EQ(fixed->minimumLineHeight(), 20);
    EXPECT_EQ(fixed->maximumLineHeight(), 20);
    EXPECT_EQ(fixed->firstLineHeadIndent(), 0);
    EXPECT_EQ(fixed->paragraphSpacing(), 0);
    // Chaining two builders shows that the second keeps what the first one set, here the right
    // alignment.
    const auto indented =
        styleWithLineHeight(*styleWithAlignment(base, UIKit::NSTextAlignment::right), 20, 16, 6);
    EXPECT_EQ(indented->firstLineHeadIndent(), 16);
    EXPECT_EQ(indented->paragraphSpacing(), 6);
    EXPECT_EQ(indented->alignment(), UIKit::NSTextAlignment::right);
    EXPECT_EQ(styleWithLineSpacing(base, 3)->lineSpacing(), 3);
    EXPECT_EQ(styleWithLineHeightMultiple(base, 1.4)->lineHeightMultiple(), 1.4);
    EXPECT_EQ(base, UIKit::NSParagraphStyle()); // the default is untouched
}
