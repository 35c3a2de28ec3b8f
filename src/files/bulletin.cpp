#include "files/bulletin.h"

#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/text_chars.h"
#include "files/omm.h"

namespace nuvek {

namespace {

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}
std::string_view Trim(std::string_view s) {
    return TrimStart(TrimEnd(s));
}

// The last n characters, or the whole text when shorter.
std::string_view Last(std::string_view s, std::size_t n) {
    return s.substr(s.size() - std::min(s.size(), n));
}
// From character `first` to the end.
std::string_view From(std::string_view s, std::size_t first) {
    return first > s.size() ? std::string_view{} : s.substr(first - 1);
}
double Field(std::string_view line, std::size_t first, std::size_t last) {
    return ReadNumber(Columns(line, first, last));
}

// A number written as a whole checksum, kept within the range of the sums.
std::int64_t WholeNumber(std::string_view text) {
    constexpr double limit = 1e18;
    return static_cast<std::int64_t>(std::clamp(RoundEven(ReadNumber(text)), -limit, limit));
}

// Position (from 1) of the first `c` at or after position `from`, 0 when none.
std::size_t Find(std::string_view s, char c, std::size_t from = 1) {
    auto at = from > s.size() ? std::string_view::npos : s.find(c, from - 1);
    return at == std::string_view::npos ? 0 : at + 1;
}

} // namespace

bool BulletinStream::readPiece() {
    // The piece size changes nothing in the lines: they are cut at LF whatever the pieces.
    std::array<char, 90> piece;
    in_.read(piece.data(), piece.size());
    auto got = static_cast<std::size_t>(in_.gcount());
    pending_.append(piece.data(), got);
    return got > 0;
}

std::optional<std::string> BulletinStream::NextLine() {
    // Drop what has been given out once it outweighs what is pending, so a long file keeps
    // a small buffer and every byte is searched once.
    if (start_ > 4096 && start_ * 2 > pending_.size()) {
        pending_.erase(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    std::size_t end;
    for (;;) {
        end = pending_.find('\n', scanned_);
        if (end != std::string::npos) break;
        scanned_ = pending_.size();
        if (!readPiece()) {
            if (start_ == pending_.size()) return std::nullopt;
            end = pending_.size();
            break;
        }
    }
    std::string_view line(pending_.data() + start_, end - start_);
    // A CR before the LF belongs to the end mark; so does a CR that ends the file.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string result(Trim(line));
    start_ = scanned_ = std::min(end + 1, pending_.size());
    return result;
}

std::int64_t ChecksumAdd(std::int64_t sum, std::string_view line, LastCharacter last) {
    if (last == LastCharacter::Left && !line.empty()) line.remove_suffix(1);
    for (char c : line) {
        if (c == '-')
            sum += 1;
        else if (c >= '0' && c <= '9')
            sum += c - '0';
    }
    return sum;
}

double WidenYear(double year) {
    if (year < 80) return year + 2000;
    if (year <= 100) return year + 1900;
    return year;
}

NormalisedName NormaliseName(std::string_view rawName) {
    std::string upper = AsciiUpper(rawName);
    std::string_view raw = upper;
    if (auto bracket = raw.find('('); bracket != std::string_view::npos)
        raw = raw.substr(0, bracket);
    raw = Trim(raw);

    std::string name;
    if (raw.starts_with("METEOR")) {
        name = "MET-" + std::string(From(raw, 8));
        if (auto dash = name.find('-', 4); dash != std::string::npos) name[dash] = '/';
    } else if (raw.starts_with("PAS")) {
        name = "PANAMS-" + std::string(From(raw, 5));
    } else if (raw.starts_with("HOT ")) {
        name = "HOTBIR-" + std::string(From(raw, 10));
    } else {
        name = raw;
        const std::size_t n = name.size();
        std::size_t p = Find(name, ' ');
        if (p > 1) name[p - 1] = '-';
        if (n > 8) {
            // A long name without a blank is cut at its first "-" as if it stood there
            // (METEOSAT-12 gives METEO-12, CUBEBUG-2 gives CUBEBU-2); with neither, the
            // first eight characters are kept (GREENCUBE gives GREENCUB).
            if (p == 0) p = Find(name, '-');
            if (p == 0) {
                name.resize(8);
            } else {
                const std::size_t suffixLength = std::min<std::size_t>(n - p, 2);
                name = name.substr(0, 7 - suffixLength) + "-" + name.substr(n - suffixLength);
            }
        }
    }

    std::string key = name.substr(0, 9);
    for (std::size_t i = 1; i < key.size(); ++i)
        key[i] = AsciiLower(key[i]);
    key.resize(TrimEnd(key).size());
    return {std::move(name), std::move(key)};
}

bool BulletinSet::passesChecksum() const {
    return setFormat == OneLineSet || setFormat == OmmSet || (sum1 == given1 && sum2 == given2);
}

std::optional<std::int64_t> CatalogueNumber(std::string_view field) {
    field = Trim(field);
    if (field.empty() || field.size() > 5) return std::nullopt;
    std::int64_t number = 0;
    std::string_view digits = field;
    if (field.size() == 5 && field[0] >= 'A' && field[0] <= 'Z') {
        const char letter = field[0];
        if (letter == 'I' || letter == 'O') return std::nullopt;
        number = 10 + (letter - 'A') - (letter > 'I') - (letter > 'O');
        digits.remove_prefix(1);
    }
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

namespace {

struct ColumnField {
    std::size_t first, last;
    double SatelliteElements::*field;
};

// Line 2 of a two-line set. The inclination takes columns 9 to 16: a retrograde orbit
// needs the hundreds digit in column 9 (AO-7 at 101.99 degrees).
constexpr std::array<ColumnField, 6> line2Fields = {{
    {9, 16, &SatelliteElements::inclination},
    {18, 25, &SatelliteElements::raan},
    {35, 42, &SatelliteElements::argPerigee},
    {44, 51, &SatelliteElements::meanAnomaly},
    {53, 63, &SatelliteElements::meanMotion},
    {64, 68, &SatelliteElements::orbitNumber},
}};

constexpr std::array<ColumnField, 8> oneLineFields = {{
    {13, 22, &SatelliteElements::epochDay},
    {23, 28, &SatelliteElements::inclination},
    {29, 35, &SatelliteElements::raan},
    {36, 42, &SatelliteElements::eccentricity},
    {43, 49, &SatelliteElements::argPerigee},
    {50, 56, &SatelliteElements::meanAnomaly},
    {57, 65, &SatelliteElements::meanMotion},
    {66, 73, &SatelliteElements::decay},
}};

void ReadColumns(std::string_view line, const auto& fields, SatelliteElements& e) {
    for (const ColumnField& f : fields)
        e.*(f.field) = Field(line, f.first, f.last);
}

// Element lines of an AMSAT set, selected by their first nine characters.
enum class AmsatValue { Plain, Year, EpochTime };
struct AmsatKey {
    std::string_view key;
    AmsatValue kind;
    std::size_t width; // characters of the value that are read
    double SatelliteElements::*field;
};
constexpr std::array<AmsatKey, 22> amsatKeys = {{
    {"Epoch-Yea", AmsatValue::Year, 0, nullptr},
    {"Epoch-day", AmsatValue::Plain, 16, &SatelliteElements::epochDay},
    {"Epoch-Day", AmsatValue::Plain, 16, &SatelliteElements::epochDay},
    {"Epoch tim", AmsatValue::EpochTime, 16, nullptr},
    {"Epock tim", AmsatValue::EpochTime, 16, nullptr},
    {"Inclinati", AmsatValue::Plain, 11, &SatelliteElements::inclination},
    {"RA of nod", AmsatValue::Plain, 13, &SatelliteElements::raan},
    {"RAAN     ", AmsatValue::Plain, 13, &SatelliteElements::raan},
    {"Eccentric", AmsatValue::Plain, 13, &SatelliteElements::eccentricity},
    {"Excentric", AmsatValue::Plain, 13, &SatelliteElements::eccentricity},
    {"Arg of pe", AmsatValue::Plain, 13, &SatelliteElements::argPerigee},
    {"Arg. Peri", AmsatValue::Plain, 13, &SatelliteElements::argPerigee},
    {"Arg. of p", AmsatValue::Plain, 13, &SatelliteElements::argPerigee},
    {"Mean anom", AmsatValue::Plain, 13, &SatelliteElements::meanAnomaly},
    {"MA       ", AmsatValue::Plain, 13, &SatelliteElements::meanAnomaly},
    {"Mean anma", AmsatValue::Plain, 13, &SatelliteElements::meanAnomaly},
    {"Mean moti", AmsatValue::Plain, 13, &SatelliteElements::meanMotion},
    {"MM       ", AmsatValue::Plain, 13, &SatelliteElements::meanMotion},
    {"Decay rat", AmsatValue::Plain, 13, &SatelliteElements::decay},
    {"Epoch rev", AmsatValue::Plain, 6, &SatelliteElements::orbitNumber},
    {"Epock rev", AmsatValue::Plain, 6, &SatelliteElements::orbitNumber},
    {"Rev. Nr. ", AmsatValue::Plain, 6, &SatelliteElements::orbitNumber},
}};

// The text after the first ":" with leading blanks removed; empty without a ":".
std::string_view ValueOf(std::string_view line) {
    auto colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view{} : TrimStart(line.substr(colon + 1));
}

// An AMSAT element line loses its unit: it is cut before the first "deg" in any case, or,
// without one, before the first "rev/".
std::string_view WithoutUnit(std::string_view line) {
    const std::string upper = AsciiUpper(line);
    auto cut = upper.find("DEG");
    if (cut == std::string::npos) cut = line.find("rev/");
    return line.substr(0, cut);
}

bool StartsWithAny(std::string_view line, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [line](std::string_view p) { return line.starts_with(p); });
}

// A number of a two-line set written with an implied point and a power of ten
// ("-13279-4" is -0.13279E-4), as OMM writes it; an odd field is kept as written.
std::string ExponentField(std::string_view field) {
    field = Trim(field);
    if (field.size() < 3 || (field[field.size() - 2] != '-' && field[field.size() - 2] != '+'))
        return std::string(field);
    std::string_view mantissa = field.substr(0, field.size() - 2);
    std::string sign;
    if (mantissa.starts_with('-') || mantissa.starts_with('+')) {
        if (mantissa[0] == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    return sign + "0." + std::string(mantissa) + "E" + std::string(Last(field, 2));
}

// A decimal field without its leading zero (".00000024") given one, as OMM writes it.
std::string DecimalField(std::string_view field) {
    field = Trim(field);
    if (field.starts_with('.')) return "0" + std::string(field);
    if (field.starts_with("-.")) return "-0" + std::string(From(field, 2));
    if (field.starts_with("+.")) return "0" + std::string(From(field, 2));
    return std::string(field);
}

// The international designator "74089B" as OMM writes it, "1974-089B".
std::string ObjectId(std::string_view designator) {
    designator = Trim(designator);
    if (designator.size() < 6) return std::string(designator);
    const double yy = ReadNumber(designator.substr(0, 2));
    const int year = static_cast<int>(yy < 57 ? 2000 + yy : 1900 + yy);
    return std::to_string(year) + "-" + std::string(designator.substr(2));
}

PublishedElements PublishedOfTwoLines(const BulletinSet& set, std::string_view line1,
                                      std::string_view line2) {
    PublishedElements p;
    const auto text = [](std::string_view line, std::size_t first, std::size_t last) {
        return std::string(Trim(Columns(line, first, last)));
    };
    p[OmmField::ObjectName] = set.rawName;
    p[OmmField::ObjectId] = ObjectId(Columns(line1, 10, 17));
    p[OmmField::Epoch] =
        OmmEpochText(static_cast<int>(set.elements.epochYear), set.elements.epochDay);
    p[OmmField::MeanMotion] = text(line2, 53, 63);
    p[OmmField::Eccentricity] = "0." + text(line2, 27, 33);
    p[OmmField::Inclination] = text(line2, 9, 16);
    p[OmmField::RaOfAscNode] = text(line2, 18, 25);
    p[OmmField::ArgOfPericenter] = text(line2, 35, 42);
    p[OmmField::MeanAnomaly] = text(line2, 44, 51);
    p[OmmField::EphemerisType] = text(line1, 63, 63);
    p[OmmField::ClassificationType] = text(line1, 8, 8);
    if (set.catalogueNumber > 0) p[OmmField::NoradCatId] = std::to_string(set.catalogueNumber);
    p[OmmField::ElementSetNo] = text(line1, 65, 68);
    p[OmmField::RevAtEpoch] = text(line2, 64, 68);
    p[OmmField::Bstar] = ExponentField(Columns(line1, 54, 61));
    p[OmmField::MeanMotionDot] = DecimalField(Columns(line1, 34, 43));
    p[OmmField::MeanMotionDdot] = ExponentField(Columns(line1, 45, 52));
    return p;
}

// The state machine over the lines of one file.
class SetReader {
public:
    explicit SetReader(BulletinConsumer& consumer) : consumer_(consumer) {}

    // False once the consumer asked to stop.
    bool take(const std::string& line) {
        switch (state_) {
        case State::InAmsatSet:
            amsatLine(line);
            break;
        case State::AwaitingLine2:
            if (line.starts_with("2 ")) {
                line2(line);
                break;
            }
            // Any other line is read as between sets while line 2 is still awaited. A line
            // that starts a new set gives up the pending one: taking the next set's line 2
            // instead would give a satellite another one's elements.
            [[fallthrough]];
        case State::BetweenSets:
            betweenSets(line);
            break;
        }
        return !stopped_;
    }

private:
    enum class State { BetweenSets = 1, InAmsatSet = 2, AwaitingLine2 = 3 };

    bool start(std::string_view rawName, SetFormat format, std::int64_t catalogueNumber = 0) {
        ++found_;
        set_ = BulletinSet{};
        set_.rawName = rawName;
        set_.catalogueNumber = catalogueNumber;
        set_.name = NormaliseName(rawName);
        set_.elements.name = set_.name.key;
        set_.setFormat = format;
        set_.checksumShown = format == TwoLineSet;
        return consumer_.wantSet(set_.identity(), format);
    }

    void deliver() {
        state_ = State::BetweenSets;
        stopped_ = !consumer_.takeSet(set_);
    }

    void betweenSets(const std::string& line) {
        if (line.empty() || StartsWithAny(line, {"<Ret>", "Retur", "Suite"})) return;
        if (line.starts_with("Satellite:")) {
            const bool wanted = start(TrimEnd(ValueOf(line)), AmsatVerbose);
            set_.sum1 = ChecksumAdd(0, line);
            state_ = wanted ? State::InAmsatSet : State::BetweenSets;
            return;
        }
        if (line.starts_with('#')) {
            state_ = State::BetweenSets;
            if (!start(TrimEnd(Columns(line, 2, 9)), OneLineSet)) return;
            SatelliteElements& e = set_.elements;
            e.epochYear = WidenYear(Field(line, 11, 12));
            ReadColumns(line, oneLineFields, e);
            e.orbitNumber = ReadNumber(Last(line, 6));
            deliver();
            return;
        }
        buffer_[0] = std::move(buffer_[1]);
        buffer_[1] = line;
        // Only a "1 " line starts a two-line set. The key header that AMSAT puts before its
        // two-line sets ("Decode 2-line elsets with the following key:", then "1 AAAAAU ...")
        // starts nothing.
        if (!line.starts_with("1 ") || Columns(line, 3, 6) == "AAAA") return;
        state_ = State::BetweenSets;
        // Without a name line the line before is empty, or is the line 1 of the set before
        // (its line 2 is not kept): the set is then known by its catalogue number.
        const std::int64_t catalogue = CatalogueNumber(Columns(line, 3, 7)).value_or(0);
        const std::string_view before = Trim(buffer_[0]);
        const bool named = !before.empty() && !before.starts_with("1 ");
        std::string rawName(named ? before : std::string_view{});
        if (!named && catalogue > 0) rawName = std::to_string(catalogue);
        if (!start(rawName, TwoLineSet, catalogue)) return;
        line1_ = line;
        SatelliteElements& e = set_.elements;
        e.epochYear = WidenYear(Field(line, 19, 20));
        e.epochDay = Field(line, 21, 32);
        e.decay = Field(line, 34, 43);
        set_.given1 = WholeNumber(Last(line, 1));
        set_.sum1 = ChecksumAdd(0, line, LastCharacter::Left) % 10;
        state_ = State::AwaitingLine2;
    }

    void line2(std::string_view line) {
        SatelliteElements& e = set_.elements;
        ReadColumns(line, line2Fields, e);
        // The eccentricity is written as seven digits with an implied point before them.
        e.eccentricity = ReadNumber("." + std::string(Columns(line, 27, 33)));
        set_.given2 = WholeNumber(Last(line, 1));
        set_.sum2 = ChecksumAdd(0, line, LastCharacter::Left) % 10;
        set_.published = PublishedOfTwoLines(set_, line1_, line);
        deliver();
    }

    void amsatLine(std::string_view line) {
        if (StartsWithAny(line, {"<Ret>", "Retur", "Suite", "Drag ", "NDTO2"})) return;
        if (StartsWithAny(line, {"Catal", "Eleme"})) {
            set_.sum1 = ChecksumAdd(set_.sum1, line);
            return;
        }
        if (line.starts_with("Check")) {
            set_.given1 = WholeNumber(ValueOf(line));
            set_.checksumShown = true;
            deliver();
            return;
        }
        // The line that ends the set (an empty line, or any line without a known key) is
        // not part of the sum: the AMSAT checksum runs from the "Satellite:" line to the
        // last element line. Only a set without a "Checksum" line ends this way, and it
        // fails its test anyway (its given sum is 0); the sum it reports is its own.
        const std::string_view cut = WithoutUnit(line);
        const std::string_view key = cut.substr(0, std::min<std::size_t>(cut.size(), 9));
        auto known = std::find_if(amsatKeys.begin(), amsatKeys.end(),
                                  [key](const AmsatKey& k) { return k.key == key; });
        if (known == amsatKeys.end()) {
            deliver();
            return;
        }
        set_.sum1 = ChecksumAdd(set_.sum1, line);
        const std::string_view value = ValueOf(cut);
        SatelliteElements& e = set_.elements;
        switch (known->kind) {
        case AmsatValue::Plain:
            e.*(known->field) = ReadNumber(value.substr(0, known->width));
            break;
        case AmsatValue::Year:
            e.epochYear = WidenYear(ReadNumber(Last(TrimEnd(value), 2)));
            break;
        case AmsatValue::EpochTime: {
            // YYDDD.ddd: the day is the text after the year's two digits.
            const std::string_view text = value.substr(0, known->width);
            e.epochDay = ReadNumber(From(text, 3));
            e.epochYear = WidenYear(Int(ReadNumber(text) / 1000));
            break;
        }
        }
    }

    BulletinConsumer& consumer_;
    State state_ = State::BetweenSets;
    // The last two lines seen between sets: the one before a line 1 names its set.
    std::array<std::string, 2> buffer_;
    BulletinSet set_;
    std::string line1_; // of the two-line set being read
    bool stopped_ = false;
    int found_ = 0;

public:
    int found() const { return found_; }
};

const std::string noSet = "Aucun jeu d'éléments dans le fichier";

ReadResult ReadBulletin(std::istream& in, std::string alreadyRead, BulletinConsumer& consumer) {
    BulletinStream stream(in, std::move(alreadyRead));
    SetReader reader(consumer);
    while (auto line = stream.NextLine())
        if (!reader.take(*line)) break;
    return {reader.found(), reader.found() == 0 ? noSet : ""};
}

enum class OmmKind { Csv, Xml, Json };

// The whole of an OMM document is checked before the first set goes to the consumer.
ReadResult ReadOmm(std::istream& in, std::string text, OmmKind kind, BulletinConsumer& consumer) {
    std::array<char, 65536> piece;
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > ommMaxDocumentBytes)
            return {0, "Fichier d'éléments illisible : fichier trop grand"};
    }
    OmmDocument document = kind == OmmKind::Csv   ? ParseOmmCsv(text)
                           : kind == OmmKind::Xml ? ParseOmmXml(text)
                                                  : ParseOmmJson(text);
    if (!document.error.empty()) return {0, document.error};
    std::vector<BulletinSet> sets;
    sets.reserve(document.records.size());
    for (PublishedElements& record : document.records) {
        std::string error;
        auto set = SetOfRecord(std::move(record), error);
        if (!set) return {0, error};
        sets.push_back(std::move(*set));
    }
    const int found = static_cast<int>(sets.size());
    for (const BulletinSet& set : sets)
        if (consumer.wantSet(set.identity(), OmmSet) && !consumer.takeSet(set)) break;
    return {found, found == 0 ? noSet : ""};
}

} // namespace

ReadResult ReadSets(std::istream& in, BulletinConsumer& consumer) {
    // The start of the file tells its format: its first character that is not a blank,
    // and for CSV its first line.
    std::string start(4096, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    std::string_view text = start;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto first = text.find_first_not_of(" \t\r\n");
    const char c = first == std::string_view::npos ? '\0' : text[first];
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    if (c == '<') return ReadOmm(in, std::move(start), OmmKind::Xml, consumer);
    if (c == '[' || c == '{') return ReadOmm(in, std::move(start), OmmKind::Json, consumer);
    if (AsciiUpper(firstLine).find("OBJECT_NAME") != std::string::npos &&
        firstLine.find(',') != std::string_view::npos)
        return ReadOmm(in, std::move(start), OmmKind::Csv, consumer);
    return ReadBulletin(in, std::move(start), consumer);
}

} // namespace nuvek
