/*
 * Stores button content in one map per kind, keyed by the bits of the control state, and derives
 * what is on screen from those maps. The getters that take a state answer for any state, while the
 * current ones pass in the live state(). Overridden state setters and tintColorDidChange() lead to
 * the private updateContent(), which brings the label and image view up to date.
 */
#pragma once
// A push button: per-state title, attributed title, title colour, image and background image
// (unset states fall back to normal; an attributed title beats a plain one), a title label and
// an image view laid out side by side inside the content insets, and the intrinsic size of
// image + title + content insets. The system type tints its title and dims when highlighted.

#include "UIKit/UIControl.h"
#include "UIKit/UIImage.h"

#include <map>

namespace UIKit {

class UILabel;
class UIImageView;
class NSAttributedString;

class UIButton : public UIControl {
public:
    // The code tells only custom apart: its default title colour is white and it has no pressed
    // fade. The other types behave alike and bring no image of their own.
    enum class ButtonType { custom, system, detailDisclosure, infoLight, infoDark, contactAdd, close };

    // Only records the type. The label and image view stay null until build() has run, and
    // measuring or layout before that would dereference null.
    explicit UIButton(ButtonType type = ButtonType::custom) : type_(type) {}
    static std::shared_ptr<UIButton> make(ButtonType type = ButtonType::custom);
    void build() override;

    ButtonType buttonType() const { return type_; }

    virtual void setTitle(std::optional<std::string> title, State state);
    virtual void setAttributedTitle(std::shared_ptr<NSAttributedString> title, State state);
    void setTitleColor(std::shared_ptr<UIColor> color, State state);
    void setImage(std::shared_ptr<UIImage> image, State state);
    void setBackgroundImage(std::shared_ptr<UIImage> image, State state);
    std::optional<std::string> title(State state) const;
    std::shared_ptr<NSAttributedString> attributedTitle(State state) const;
    std::shared_ptr<UIColor> titleColor(State state) const;
    std::shared_ptr<UIImage> image(State state) const;
    std::shared_ptr<UIImage> backgroundImage(State state) const;

    // Virtual, and used for both the label's text and the accessibility label, so an override
    // changes the two together. An attributed title still comes first.
    virtual std::optional<std::string> currentTitle() const;
    std::shared_ptr<NSAttributedString> currentAttributedTitle() const;
    std::shared_ptr<UIColor> currentTitleColor() const;
    std::shared_ptr<UIImage> currentImage() const;
    std::shared_ptr<UIImage> currentBackgroundImage() const;

    // The live subviews. Text, text colour, alpha and hidden are overwritten at the next
    // updateContent(), so set those through the button; a font set on the label isn't touched
    // there.
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) override;
    void setContentVerticalAlignment(ContentVerticalAlignment alignment) override;
    void tintColorDidChange() override;

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void draw(cairo_t* context, const CGRect& rect) override;

    std::string accessibilityLabel() const override;

private:
    // Defined in the .cpp file, so it can be used only there.
    template <typename T> static T lookup(const std::map<unsigned, T>& table, State state);
    void updateContent();
    CGSize titleSize(CGFloat availableWidth) const;

    ButtonType type_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    // Holds only titles that have been set: clearing one erases its entry, since an empty value
    // left here would block the fallback to normal.
    std::map<unsigned, std::optional<std::string>> titles_;
    std::map<unsigned, std::shared_ptr<NSAttributedString>> attributedTitles_;
    std::map<unsigned, std::shared_ptr<UIColor>> titleColors_;
    std::map<unsigned, std::shared_ptr<UIImage>> images_;
    std::map<unsigned, std::shared_ptr<UIImage>> backgroundImages_;
    UIEdgeInsets contentEdgeInsets_, titleEdgeInsets_, imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

} // namespace UIKit
