#pragma once
// A pan that only starts at an edge of its view: the finger must come down within `edgeWidth`
// points of one of the chosen edges (the navigation controller's back swipe uses the left one).

#include "UIKit/UIPanGestureRecognizer.h"

namespace UIKit {

enum class UIRectEdge : unsigned { none = 0, top = 1 << 0, left = 1 << 1, bottom = 1 << 2, right = 1 << 3 };

class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    static constexpr CGFloat edgeWidth = 20;

    UIRectEdge edges() const { return edges_; }
    void setEdges(UIRectEdge edges) { edges_ = edges; }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

private:
    UIRectEdge edges_ = UIRectEdge::none;
};

} // namespace UIKit
