// Rendering a full phone screen at 2×: 40 labels in several styles, 10 images, rounded cards
// with shadows. Steady state reuses the text-layout and shadow caches, as frames do; the
// uncached variant lays every label out again.

#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

using namespace UIKit;

namespace {

// Both benchmarks draw the same view tree from makeScreen(), which places its views by fixed
// frames and needs no constraints. Each renders once before its loop, so first-time costs stay out
// of the measurement. They differ only in clearing the text-layout cache before each measured
// render, so the gap between their times shows what laying out the text costs.
std::shared_ptr<UIImage> icon(int i) {
    // The radius repeats after six icons but the red byte does not, so the ten cards get ten
    // different pictures. Icon 9 has radius 15 and red 180, giving #b47aff; the two-digit padding
    // keeps the colour at six digits when red is small.
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
        R"(<circle cx="20" cy="20" r="{}" fill="#{:02x}7aff"/><path d="M8 30 L20 8 L32 30 Z" fill="#fff"/></svg>)",
        12 + i % 6, 20 * i % 256);
    return UIImage::init(Foundation::Data(std::string_view(svg)));
}

std::shared_ptr<UIView> makeScreen() {
    auto root = make<UIView>(CGRect(0, 0, 390, 844));
    root->setBackgroundColor(UIColor::make(0.96, 0.96, 0.97));
    const std::shared_ptr<UIFont> fonts[] = {
        UIFont::systemFont(22, UIFont::Weight::bold), UIFont::systemFont(17),
        UIFont::systemFont(15, UIFont::Weight::medium), UIFont::systemFont(13),
        UIFont::systemFont(17, UIFont::Weight::semibold)};
    for (int card = 0; card < 10; ++card) {
        // Cards are 74 high at a pitch of 82, leaving gaps of 8. The last one starts at 750 and
        // ends at 824, inside the 844-point root.
        auto view = make<UIView>(CGRect(16, 12 + card * 82, 358, 74));
        view->setBackgroundColor(UIColor::white());
        view->layer()->setCornerRadius(12);
        view->layer()->setShadowOpacity(0.15f);
        view->layer()->setShadowRadius(6);
        view->layer()->setShadowOffset({0, 2});
        root->addSubview(view);
        auto image = make<UIImageView>(icon(card));
        image->setFrame({12, 17, 40, 40});
        image->setContentMode(UIViewContentMode::scaleAspectFit);
        view->addSubview(image);
        for (int line = 0; line < 4; ++line) {
            auto label = make<UILabel>();
            // Shifting the font by the card number spreads the five fonts evenly, eight labels
            // each, and gives neighbouring cards different mixes.
            label->setFont(fonts[(card + line) % 5]);
            label->setNumberOfLines(line == 3 ? 2 : 1);
            label->setText(
                fmt::format("Appointment {} line {}: Dr. Jane Appleseed, Family Medicine", card, line));
            label->setFrame({64, 4.0 + line * 17, 282, 17});
            view->addSubview(label);
        }
    }
    return root;
}

void RenderScreen(benchmark::State& state) {
    UIScreen::main().setScale(2);
    auto screen = makeScreen();
    ViewRenderer::render(*screen, 2); // warm: fonts, glyphs, rasterised icons, shadow masks
    for (auto _ : state)
        benchmark::DoNotOptimize(ViewRenderer::render(*screen, 2));
}
BENCHMARK(RenderScreen)->Unit(benchmark::kMillisecond);

void RenderScreenLayingOutText(benchmark::State& state) {
    UIScreen::main().setScale(2);
    auto screen = makeScreen();
    ViewRenderer::render(*screen, 2);
    for (auto _ : state) {
        // Clearing belongs inside the loop: the render that follows fills the cache again, so a
        // single clear would affect only the first iteration.
        TextLayout::clearCache();
        benchmark::DoNotOptimize(ViewRenderer::render(*screen, 2));
    }
}
BENCHMARK(RenderScreenLayingOutText)->Unit(benchmark::kMillisecond);

} // namespace
