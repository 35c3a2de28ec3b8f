#include "files/station_file.h"

#include <limits>
#include <optional>

#include "core/calendar.h"
#include "core/checked_integer.h"
#include "core/format.h"
#include "files/text_items.h"

namespace nuvek {

namespace {
constexpr std::size_t stationItems = 10 + 11 + 4;
constexpr std::size_t screenItems = 3 + 6 + 12;

// The items of a record, each number checked against the range it can have. A value
// outside it (or not finite) marks the file as damaged: such a value would otherwise
// overflow its field or set the program going on nonsense.
class CheckedItems {
public:
    explicit CheckedItems(std::string_view text) : in_(text) {}
    bool has(std::size_t count) const { return in_.has(count); }
    bool inRange() const { return inRange_; }

    std::string text() { return in_.text(); }
    double number(double low, double high) {
        const double value = numberItem();
        return check(value >= low && value <= high) ? value : 0;
    }
    // A whole number: the item rounded half to even.
    template <std::integral T>
    T whole(T low = std::numeric_limits<T>::min(), T high = std::numeric_limits<T>::max()) {
        return wholeOf(in_.text(), low, high);
    }
    // An item that files written before it end without: `absent` when it is missing or empty.
    template <std::integral T> T wholeOr(T absent, T low, T high) {
        const std::string item = in_.text();
        return item.empty() ? absent : wholeOf(item, low, high);
    }
    bool check(bool ok) {
        inRange_ = inRange_ && ok;
        return ok;
    }

private:
    double numberItem() { return numberOf(in_.text()); }
    // Random bytes in a number's place would read 0, a value in every range.
    double numberOf(const std::string& item) {
        check(IsNumberText(item));
        return ReadNumber(item);
    }
    template <std::integral T> T wholeOf(const std::string& item, T low, T high) {
        const std::optional<T> value = CheckedInteger<T>(RoundEven(numberOf(item)));
        return check(value && *value >= low && *value <= high) ? *value : 0;
    }

    ItemReader in_;
    bool inRange_ = true;
};

constexpr short lastDisplayType = SunMoonOverlay;
} // namespace

bool ParseStationFile(std::string_view text, Program& program) {
    CheckedItems in(text);
    if (!in.has(stationItems)) return false;
    Station s = program.station;
    MenuMemory m = program.menu;
    s.latitude = static_cast<float>(in.number(-90, 90));
    s.latitudeNote = in.text();
    s.longitude = static_cast<float>(in.number(-180, 180));
    s.longitudeNote = in.text();
    s.antennaAltitude = in.whole<short>(-1000, 10000); // metres, from the Dead Sea up
    s.callSign = in.text();
    s.locator = in.text();
    s.captureMinElevation = in.number(-90, 90);
    s.utcOffset = in.text();
    const double offsetHours = UtcOffsetHours(s.utcOffset);
    in.check(offsetHours >= -24 && offsetHours <= 24);
    s.lastUpdateFile = in.text();

    s.packetProgramPath = in.text();
    s.bulletinFolder = in.text();
    s.bbsName = in.text();
    s.startDelay = in.text();
    s.colourScheme = in.whole<std::int32_t>(0, 1);
    m.satellite = in.text();
    m.mode = in.whole<short>(0, AccessibleOrbits);
    m.durationHours = in.whole<short>(0);
    m.displayType = in.whole<short>(0, lastDisplayType);
    const short lastDisplay = in.whole<short>(0, lastDisplayType);
    s.listChoice = in.text();

    // Flags: 1 or 0, and -1 for the "true" of older files.
    s.rotorConnected = in.whole<short>(-1, 1);
    s.antennaFlipped = in.whole<short>(-1, 1);
    s.reservedNumber = static_cast<float>(
        in.number(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()));
    s.systemDir = in.text();
    // The orbit model came after the system directory; a file from before reads as the
    // Keplerian model, which was the only one.
    s.orbitModel = static_cast<OrbitModel>(in.wholeOr<short>(0, 0, 1));
    // The radio link came after the orbit model; a file from before reads as off.
    s.radioConnected = in.wholeOr<short>(0, 0, 1);
    if (!in.inRange()) return false;
    program.station = std::move(s);
    program.menu = std::move(m);
    program.run.lastDisplayType = lastDisplay;
    return true;
}

bool ParseScreenFile(std::string_view text, ScreenSettings& screen) {
    CheckedItems in(text);
    if (!in.has(screenItems)) return false;
    ScreenSettings read = screen;
    // A drawing area or window of no size is never shown.
    read.screenWidth = in.whole<short>(1, 16384);
    read.screenHeight = in.whole<short>(1, 16384);
    read.screenFlag = in.whole<short>();
    read.windowLeft = in.whole<short>();
    read.windowTop = in.whole<short>();
    read.windowWidth = in.whole<short>(0);
    read.windowHeight = in.whole<short>(0);
    read.windowState = in.whole<short>(0, 2);
    read.satelliteImageStyle = in.whole<short>(0, 1);
    for (int state : {0, 2})
        for (int k = 1; k <= 6; ++k)
            read.geometry[k][state] = k <= 2 ? in.whole<short>() : in.whole<short>(0);
    // Line 15 came with the names on the maps. A file from before ends at line 14 and
    // reads as the names off; a reader from before stops at line 14 and leaves it alone.
    read.satelliteNames = in.wholeOr<short>(0, 0, 1) == 1;
    if (!in.inRange()) return false;
    screen = read;
    return true;
}

std::string StationFileText(const Program& program) {
    const Station& s = program.station;
    const MenuMemory& m = program.menu;
    RecordWriter out;
    out.number(s.latitude).text(s.latitudeNote).number(s.longitude).text(s.longitudeNote);
    out.number(static_cast<int>(s.antennaAltitude)).text(s.callSign).text(s.locator);
    out.number(s.captureMinElevation).text(s.utcOffset).text(s.lastUpdateFile).endLine();

    out.text(s.packetProgramPath).text(s.bulletinFolder).text(s.bbsName).text(s.startDelay);
    out.number(static_cast<double>(s.colourScheme));
    out.text(m.copyTaken ? m.satelliteCopy : m.satellite);
    out.number(static_cast<int>(m.mode));
    out.number(static_cast<int>(m.copyTaken ? m.durationHoursCopy : m.durationHours));
    out.number(static_cast<int>(m.displayType)).number(static_cast<int>(m.lastDisplayType));
    out.text(s.listChoice).endLine();

    out.number(static_cast<int>(s.rotorConnected)).number(static_cast<int>(s.antennaFlipped));
    out.number(s.reservedNumber).text(s.systemDir);
    out.number(static_cast<int>(s.orbitModel)).number(static_cast<int>(s.radioConnected));
    out.endLine();
    return out.str();
}

std::string ScreenFileText(const ScreenSettings& screen) {
    RecordWriter out;
    out.number(screen.screenWidth).number(screen.screenHeight).number(screen.screenFlag);
    out.endLine();
    for (short field : {screen.windowLeft, screen.windowTop, screen.windowWidth,
                        screen.windowHeight, screen.windowState, screen.satelliteImageStyle})
        out.number(field);
    out.endLine();
    for (int state : {0, 2})
        for (int k = 1; k <= 6; ++k)
            out.number(screen.geometry[k][state]).endLine();
    out.number(screen.satelliteNames ? 1 : 0).endLine();
    return out.str();
}

} // namespace nuvek
