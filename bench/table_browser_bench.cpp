// Cost of opening a stored table: reading and indexing a file of 100 000 lines, then
// drawing its first page (the goal is under 200 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "files/table_file.h"
#include "platform/canvas.h"
#include "platform/headless/recording_devices.h"
#include "platform/headless/scripted_dialogs.h"
#include "storage/table_browser.h"

namespace nuvek {
namespace {

// Answers every choice with the first line offered, and ignores the browser's notices.
class FirstTableView final : public TableBrowserView {
public:
    std::optional<std::string> choose(const std::string&,
                                      const std::vector<std::string>& lines) override {
        return lines.front();
    }
    void setCaption(const std::string&) override {}
    void scrollBarChanged(bool) override {}
    void showPrintNotice(bool) override {}
    void browserClosed() override {}
};

void BM_LoadTableAndDrawFirstPage(benchmark::State& state) {
    // The file is written once, outside the timing: three header lines, then 100 000 body lines
    // with a separator before every 20th, 105 003 lines in all, with orbit numbers 1000 to 5999.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nuvek-table-bench";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "BIG.IMP", std::ios::binary);
        out << " Q9ZZ\r\n JN18EU\r\n Durée = 24 heures Précis. Normale\r\n";
        for (int i = 0; i < 100000; ++i) {
            if (i % 20 == 0)
                out << OrbitSeparatorLine("Samedi", 12, 12, 2026, 1000 + i / 20) << "\r\n";
            // Times come from i as seconds (i = 3 661 gives 1:01:01) and the name switches every
            // 20 lines.
            out << ImpBodyLine({i / 3600 % 24, i / 60 % 60, i % 60, i % 40 < 20 ? "AO-07" : "FO-29",
                                double(i % 360), 5, 1500, 800, "Visible  ", i % 256})
                << "\r\n";
        }
    }
    Program program;
    // storageDir names the directory holding BIG.IMP.
    program.paths.storageDir = dir.string();
    ScriptedDialogs dialogs;
    FileSystem fs;
    RecordingPrinter printer;
    Canvas page(620, 420);
    FirstTableView view;
    TableBrowser browser(program, dialogs, fs, printer, page, view);
    // Reset once, before the timing; each iteration then loads the table again.
    browser.reset();
    for (auto _ : state) {
        browser.loadTable();
        benchmark::DoNotOptimize(browser.index().lineCount());
    }
    // The directory and its file are removed after the runs.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadTableAndDrawFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nuvek

int main(int argc, char** argv) {
    // The offscreen platform is always set, whatever the environment holds.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
