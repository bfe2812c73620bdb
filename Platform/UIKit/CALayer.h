/*
 * Holds appearance values that the inline setters simply store, without notifying anyone. Geometry
 * is not stored: bounds and frame are fetched from the view, and a transform set here goes to the
 * view while it exists. The link to the view is private, and UIView, as a friend, can reach it and
 * the stored values directly.
 */
#pragma once
// The drawing properties of a view: background, rounded and masked corners, border, shadow,
// opacity, transform and clipping. Each view owns one layer; the renderer reads it.

#include "UIKit/CGAffineTransform.h"
#include "UIKit/CGColor.h"
#include "UIKit/CGPath.h"

#include <memory>
#include <optional>

namespace UIKit {

class UIView;

// Which corners cornerRadius rounds (all by default).
enum class CACornerMask : unsigned {
    none = 0,
    layerMinXMinYCorner = 1,
    layerMaxXMinYCorner = 2,
    layerMinXMaxYCorner = 4,
    layerMaxXMaxYCorner = 8,
    all = 15,
};
// Corners combine as bits: layerMinXMinYCorner | layerMaxXMaxYCorner is 1 | 8 = 9.
constexpr CACornerMask operator|(CACornerMask a, CACornerMask b) {
    return static_cast<CACornerMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// Each bit of `corner` must be in `set`, so a combined mask asks for all its corners at once: with
// set 3 and corner 5, 3 & 5 is 1, not 5, and the answer is false. Asking for `none` is true for
// any set.
constexpr bool contains(CACornerMask set, CACornerMask corner) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(corner)) == static_cast<unsigned>(corner);
}

class CALayer {
public:
    CALayer() = default;

    // The view this layer backs (nullptr once it is gone).
    std::shared_ptr<UIView> delegate() const { return view_.lock(); }
    CGRect bounds() const;
    CGRect frame() const;

    std::optional<CGColor> backgroundColor() const { return backgroundColor_; }
    CGFloat cornerRadius() const { return cornerRadius_; }
    CACornerMask maskedCorners() const { return maskedCorners_; }
    CGFloat borderWidth() const { return borderWidth_; }
    CGColor borderColor() const { return borderColor_; }
    std::optional<CGColor> shadowColor() const { return shadowColor_; }
    float shadowOpacity() const { return shadowOpacity_; }
    CGFloat shadowRadius() const { return shadowRadius_; }
    CGSize shadowOffset() const { return shadowOffset_; }
    const std::optional<CGPath>& shadowPath() const { return shadowPath_; }
    float opacity() const { return opacity_; }
    bool masksToBounds() const { return masksToBounds_; }
    // Returns the stored matrix without asking the view, unlike bounds() and frame().
    CGAffineTransform affineTransform() const { return transform_; }

    void setBackgroundColor(std::optional<CGColor> color) { backgroundColor_ = color; }
    void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }
    void setMaskedCorners(CACornerMask corners) { maskedCorners_ = corners; }
    void setBorderWidth(CGFloat width) { borderWidth_ = width; }
    void setBorderColor(CGColor color) { borderColor_ = color; }
    void setShadowColor(std::optional<CGColor> color) { shadowColor_ = color; }
    void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
    void setShadowRadius(CGFloat radius) { shadowRadius_ = radius; }
    void setShadowOffset(CGSize offset) { shadowOffset_ = offset; }
    void setShadowPath(std::optional<CGPath> path) { shadowPath_ = std::move(path); }
    void setOpacity(float opacity) { opacity_ = opacity; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    void setAffineTransform(const CGAffineTransform& transform);

    // A visible shadow: some opacity, a colour, and not clipped away by masksToBounds.
    bool drawsShadow() const;

private:
    friend class UIView;
    // Weak because the view owns the layer: a strong pointer back would keep both alive for good.
    std::weak_ptr<UIView> view_;
    std::optional<CGColor> backgroundColor_;
    CGFloat cornerRadius_ = 0;
    CACornerMask maskedCorners_ = CACornerMask::all;
    CGFloat borderWidth_ = 0;
    CGColor borderColor_{0, 0, 0, 1};
    // Opaque black by default, yet a new layer casts no shadow, because shadowOpacity_ starts at 0
    // and drawsShadow() needs both above zero.
    std::optional<CGColor> shadowColor_ = CGColor{0, 0, 0, 1};
    float shadowOpacity_ = 0;
    CGFloat shadowRadius_ = 3;
    CGSize shadowOffset_{0, -3};
    std::optional<CGPath> shadowPath_;
    float opacity_ = 1;
    bool masksToBounds_ = false;
    // Starts as the identity, from the member defaults of CGAffineTransform.
    CGAffineTransform transform_;
};

} // namespace UIKit
