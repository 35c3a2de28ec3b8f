#include "files/station_file.h"

#include "core/format.h"
#include "files/text_items.h"

namespace nuvek {

namespace {
constexpr std::size_t stationItems = 10 + 11 + 4;
constexpr std::size_t screenItems = 3 + 6 + 12;

short shortOf(ItemReader& in) {
    return static_cast<short>(RoundEven(in.number()));
}
} // namespace

bool ParseStationFile(std::string_view text, Program& program) {
    ItemReader in(text);
    if (in.remaining() < stationItems) return false;
    Station& s = program.station;
    MenuMemory& m = program.menu;
    s.latitude = static_cast<float>(in.number());
    s.latitudeNote = in.text();
    s.longitude = static_cast<float>(in.number());
    s.longitudeNote = in.text();
    s.antennaAltitude = shortOf(in);
    s.callSign = in.text();
    s.locator = in.text();
    s.captureMinElevation = in.number();
    s.utcOffset = in.text();
    s.lastUpdateFile = in.text();

    s.packetProgramPath = in.text();
    s.bulletinFolder = in.text();
    s.bbsName = in.text();
    s.startDelay = in.text();
    s.colourScheme = static_cast<std::int32_t>(RoundEven(in.number()));
    m.satellite = in.text();
    m.mode = shortOf(in);
    m.durationHours = shortOf(in);
    m.displayType = shortOf(in);
    program.run.lastDisplayType = shortOf(in);
    s.listChoice = in.text();

    s.rotorConnected = shortOf(in);
    s.antennaFlipped = shortOf(in);
    s.reservedNumber = static_cast<float>(in.number());
    s.systemDir = in.text();
    return true;
}

bool ParseScreenFile(std::string_view text, ScreenSettings& screen) {
    ItemReader in(text);
    if (in.remaining() < screenItems) return false;
    for (short* field : {&screen.screenWidth, &screen.screenHeight, &screen.screenFlag,
                         &screen.windowLeft, &screen.windowTop, &screen.windowWidth,
                         &screen.windowHeight, &screen.windowState, &screen.satelliteImageStyle})
        *field = shortOf(in);
    for (int state : {0, 2})
        for (int k = 1; k <= 6; ++k)
            screen.geometry[k][state] = shortOf(in);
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
    out.number(s.reservedNumber).text(s.systemDir).endLine();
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
    return out.str();
}

} // namespace nuvek
