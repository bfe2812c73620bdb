// A screen of the provider list (the find-care results) where one practitioner's name is 5 MB
// of unbroken text, as a hostile or broken server could send it: the table reloaded, laid out
// and drawn at 2× with nothing cached from the round before. "raw" hands the name to the cell
// as it came (only the text layer bounds it); "mapped" takes it through the practitioner
// mapping, as the app does. Run with VANTRA_RESOURCES naming the Resources folder.

#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/Protocols/VTProviderCellProtocol.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/R4/Practitioner.h"
#include "Foundation/IndexPath.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <mutex>
#include <nlohmann/json.hpp>

using namespace VantraCore;
using namespace UIKit;

namespace {

constexpr std::size_t nameBytes = 5 * 1024 * 1024;
constexpr int rowCount = 8;

struct Provider final : VTProviderCellProtocol {
    std::string name;
    explicit Provider(std::string name) : name(std::move(name)) {}
    std::optional<std::string> providerName() const override { return name; }
    std::optional<std::string> providerSpeciality() const override { return "Family Medicine"; }
    std::string imageURL() const override { return ""; }
    std::optional<std::string> providerStatus() const override { return "Accepting new patients"; }
};

class Rows final : public UITableViewDataSource {
public:
    std::vector<std::shared_ptr<VTProviderCellProtocol>> providers;
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t) override {
        return std::int64_t(providers.size());
    }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table,
                                                  const Foundation::IndexPath& path) override {
        auto cell = std::static_pointer_cast<VTProviderTableViewCell>(
            table.dequeueReusableCell("VTProviderTableViewCell", path));
        cell->configData(*providers.at(std::size_t(path.row())));
        return cell;
    }
};

std::string longName() {
    std::string name;
    name.reserve(nameBytes);
    while (name.size() + 9 <= nameBytes)
        name += "Appleseed";
    return name;
}

// The practitioner the app would make from an answer naming it `family`.
std::shared_ptr<VTPractitionerModel> mappedPractitioner(const std::string& family) {
    const nlohmann::json json = {{"resourceType", "Practitioner"},
                                 {"id", "pr-01"},
                                 {"name", {{{"family", family}, {"given", {"Jane"}}, {"prefix", {"Dr."}}}}}};
    return toVTModel(*FHIR::JSONDecoder().decode<FHIR::R4::Practitioner>(json.dump()), FHIRServiceType::HAPI);
}

void ProviderListWithLongName(benchmark::State& state) {
    const bool mapped = state.range(0) != 0;
    UIScreen::main().setScale(2);
    static std::once_flag fonts; // registered for the process
    std::call_once(fonts, [] { VantraCoreServices::shared().setupFonts(std::nullopt, std::nullopt); });

    auto rows = std::make_shared<Rows>();
    const std::string name = longName();
    if (mapped)
        rows->providers.push_back(mappedPractitioner(name));
    else
        rows->providers.push_back(std::make_shared<Provider>(name));
    for (int i = 1; i < rowCount; ++i)
        rows->providers.push_back(std::make_shared<Provider>(fmt::format("Dr. Jane Appleseed {}", i)));

    auto window = make<UIWindow>();
    auto table = make<UITableView>(window->bounds(), UITableView::Style::plain);
    table->registerCell<VTProviderTableViewCell>("VTProviderTableViewCell");
    table->setDataSource(rows);
    window->addSubview(table);
    for (auto _ : state) {
        TextLayout::clearCache();
        table->reloadData();
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(ViewRenderer::render(*window, 2));
    }
    const auto first = table->cellForRow(Foundation::IndexPath(0, 0));
    state.counters["first_row_height"] = first ? first->frame().height() : 0;
}
BENCHMARK(ProviderListWithLongName)->ArgName("mapped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
