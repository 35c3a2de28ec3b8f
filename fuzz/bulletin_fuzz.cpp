// Feeds arbitrary bytes to the bulletin reader, as a damaged or hostile bulletin would, and
// the published sets it yields to SGP4.
// The first byte steers the consumer (which sets are wanted, when to stop) so that both
// the wanted and the unwanted paths of every layout are explored; the checks below abort
// on any result that no bulletin may produce.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/sgp4.h"
#include "files/bulletin.h"
#include "files/bulletin_contents.h"
#include "files/published_records.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool Blank(char c) {
    return c == ' ';
}

class SteeredConsumer : public nuvek::BulletinConsumer {
public:
    explicit SteeredConsumer(std::uint8_t steer) : steer_(steer) {}

    bool wantSet(const nuvek::SetIdentity& identity, nuvek::SetFormat format) override {
        Require(identity.name.key.size() <= 9);
        Require(format >= nuvek::AmsatVerbose && format <= nuvek::OmmSet);
        // Bit k of the steering byte decides the k-th start (mod 8); 0xFF wants every set.
        return (steer_ >> (starts_++ % 8)) & 1;
    }

    bool takeSet(const nuvek::BulletinSet& set) override {
        Require(set.elements.name == set.name.key);
        if (set.setFormat == nuvek::TwoLineSet) {
            Require(set.checksumShown);
            for (auto figure : {set.sum1, set.sum2, set.given1, set.given2})
                Require(figure >= 0 && figure <= 9);
        } else {
            Require(set.sum2 == 0 && set.given2 == 0);
        }
        if (set.setFormat == nuvek::OneLineSet) Require(set.sum1 == 0 && !set.checksumShown);
        // A steering byte below 16 stops the reading after that many sets.
        return steer_ >= 16 || ++taken_ < steer_;
    }

private:
    std::uint8_t steer_;
    unsigned starts_ = 0;
    unsigned taken_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::istringstream lineInput(bytes);
    nuvek::BulletinStream stream(lineInput);
    std::size_t total = 0;
    while (auto line = stream.NextLine()) {
        Require(line->find('\n') == std::string::npos);
        Require(line->empty() || (!Blank(line->front()) && !Blank(line->back())));
        total += line->size() + 1;
        Require(total <= size + 1);
    }

    std::istringstream setInput(bytes);
    SteeredConsumer consumer(size > 0 ? data[0] : 0xFF);
    nuvek::ReadSets(setInput, consumer);

    // The contents listing: every entry comes from a line of the file.
    std::istringstream contentsInput(bytes);
    const nuvek::BulletinContents contents = nuvek::ReadBulletinContents(contentsInput);
    Require(contents.entries.size() <= size);
    for (const nuvek::ContentsEntry& entry : contents.entries)
        Require(entry.name.size() <= size && entry.name.find('\n') == std::string::npos);

    // The published records: whatever is kept is written and read back unchanged.
    const auto records = nuvek::ParsePublishedRecords(bytes);
    Require(nuvek::ParsePublishedRecords(nuvek::PublishedRecordsText(records)) == records);
    // Their sets go to SGP4 as they are: a place with no error is finite, whatever the set.
    for (const nuvek::PublishedSet& set : nuvek::PublishedSetsOf(records)) {
        nuvek::Sgp4Propagator sgp4(set.sgp4);
        for (double minutes : {0.0, -1440.0, 90.0, 10080.0, 1e9}) {
            const nuvek::Sgp4State state = sgp4.at(minutes);
            if (state.error != nuvek::Sgp4Error::None) continue;
            for (double v : state.positionKm)
                Require(std::isfinite(v));
            for (double v : state.velocityKmPerS)
                Require(std::isfinite(v));
        }
    }

    const nuvek::NormalisedName name = nuvek::NormaliseName(bytes.substr(0, 64));
    Require(name.key.size() <= 9 && name.key.size() <= name.name.size());
    return 0;
}
