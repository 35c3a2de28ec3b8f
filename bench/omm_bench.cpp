// Cost of reading an OMM CSV document of 12 000 records, as an element server sends a whole
// catalogue, and of matching every set to the default list B with its published records.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "files/bulletin.h"
#include "files/list_file.h"
#include "files/omm.h"
#include "files/published_records.h"

namespace nuvek {
namespace {

// Reads the whole file as bytes; throws when it cannot be opened.
std::string RepoFile(const std::string& relative) {
    std::ifstream in(std::string(NUVEK_REPO_DATA) + "/" + relative, std::ios::binary);
    if (!in) throw std::runtime_error("no file " + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// AO-7's published record repeated with catalogue numbers from 1, so that a few of them
// meet list B's satellites by number.
const std::string& CatalogueCsv() {
    // Built once, on the first call: a header line of the ommFieldCount names, then 12 000 copies
    // of the second published record, each line ending in CR LF. Record n gets catalogue number 5n
    // (5, 10, … 60 000) and the name "OBJECT n", and every value goes through CsvField.
    static const std::string text = [] {
        const auto records = ParsePublishedRecords(RepoFile("default/nuvek/elements/satnom1.csv"));
        PublishedElements model = records.at(1).published;
        std::string csv(ommFieldNames[0]);
        for (std::size_t k = 1; k < ommFieldCount; ++k)
            csv += "," + std::string(ommFieldNames[k]);
        csv += "\r\n";
        for (int n = 1; n <= 12000; ++n) {
            model[OmmField::NoradCatId] = std::to_string(n * 5);
            model[OmmField::ObjectName] = "OBJECT " + std::to_string(n);
            for (std::size_t k = 0; k < ommFieldCount; ++k)
                csv += (k ? "," : "") + CsvField(model.values[k]);
            csv += "\r\n";
        }
        return csv;
    }();
    return text;
}

class MatchListB : public BulletinConsumer {
public:
    MatchListB() {
        // List B holds up to 30 entries; its file and the published records are read once, when
        // the consumer is made.
        listB = ElementList{"", "", {}, 30};
        ParseListFile(RepoFile("default/nuvek/elements/satnom1.DAT"), listB);
        records = ParsePublishedRecords(RepoFile("default/nuvek/elements/satnom1.csv"));
    }
    // Only sets found in list B are wanted, so taken counts the matches.
    bool wantSet(const SetIdentity& identity, SetFormat) override {
        return FindInListB(listB, records, identity).has_value();
    }
    bool takeSet(const BulletinSet&) override {
        ++taken;
        return true;
    }
    ElementList listB;
    std::vector<PublishedRecord> records;
    int taken = 0;
};

void BM_ReadOmmCsv12000(benchmark::State& state) {
    const std::string& csv = CatalogueCsv();
    for (auto _ : state) {
        const OmmDocument document = ParseOmmCsv(csv);
        benchmark::DoNotOptimize(document.records.data());
    }
    // Only ParseOmmCsv is timed here; bytes processed are iterations × the document's length.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_ReadOmmCsv12000)->Unit(benchmark::kMillisecond);

void BM_ReadAndMatchOmmCsv12000(benchmark::State& state) {
    const std::string& csv = CatalogueCsv();
    MatchListB match;
    for (auto _ : state) {
        // A fresh stream each iteration, since reading consumes it.
        std::istringstream in(csv);
        match.taken = 0;
        const ReadResult result = ReadSets(in, match);
        // setsFound is compared with all 12 000, wanted or not; any other count or a failed read
        // marks the run as an error.
        if (!result.ok() || result.setsFound != 12000) state.SkipWithError("wrong read");
    }
    // taken is reset at each iteration, so the counter reports the matches of one read.
    state.counters["matched"] = match.taken;
}
BENCHMARK(BM_ReadAndMatchOmmCsv12000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nuvek

BENCHMARK_MAIN();
