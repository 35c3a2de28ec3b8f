// The program-wide records: element sets and lists, the satellites in use, the station,
// the directories, the remembered menu, the screen settings and the run variables.
// They are plain data owned by one Program (program.h) and passed by reference.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sgp4.h"

namespace nuvek {

// One body's orbital element set. In files and lists the thirteen numbers are addressed
// by their column 2 to 14 (there is no column 1); column() maps that numbering.
struct SatelliteElements {
    std::string name;           // held as "Ao-10": first letter upper case, rest lower case
    double epochYear = 0;       // 2: four digits
    double epochDay = 0;        // 3: day of year with fraction, 1.0 = 1 January 0 h UTC
    double inclination = 0;     // 4: degrees
    double raan = 0;            // 5: right ascension of the ascending node, degrees
    double eccentricity = 0;    // 6
    double argPerigee = 0;      // 7: degrees
    double meanAnomaly = 0;     // 8: degrees
    double meanMotion = 0;      // 9: revolutions per day
    double decay = 0;           // 10: revolutions per day squared
    double orbitNumber = 0;     // 11: revolution number at epoch
    double beaconFrequency = 0; // 12: MHz
    double reserved13 = 0;      // 13: carried, never computed with
    double sizeFactor = 0;      // 14: marker size factor, 1 for satellites

    static constexpr int firstColumn = 2;
    static constexpr int lastColumn = 14;
    double& column(int k);
    double column(int k) const;
};

// Whether the thirteen numbers can describe a body's orbit: finite, an eccentricity from 0
// to below 1, a mean motion above 0 and at most 20 revolutions per day (a grazing orbit
// makes about 17; the Sun's 0.0027), an inclination from 0 to 180 degrees and the other
// angles within a turn either way, the epoch within a year of 0 to 9999. The engine computes
// nonsense or overflows on anything else.
bool ElementsInRange(const SatelliteElements& elements);

// Screen labels of columns 2 to 12, as the list window and the element dialogs show them.
const std::string& elementLabel(int column);

// A list of element sets with its reference day ("dd-mm-yyyy") and origin.
struct ElementList {
    std::string referenceDay;
    std::string origin;
    std::vector<SatelliteElements> entries; // entry k of the program is entries[k - 1]
    std::size_t capacity = 15;

    int count() const { return static_cast<int>(entries.size()); }
};

// How the satellites are propagated: the program's own Keplerian engine, or SGP4/SDP4, the model
// published element sets are made for. The Sun and the Moon always come from the ephemeris.
enum class OrbitModel : short { Kepler = 0, Sgp4 = 1 };

// A satellite's set as its element server published it, in the form SGP4 reads, beside the
// epoch and mean motion list B rounded it to: a set edited since no longer matches them.
struct PublishedSet {
    std::string listName;
    double epochYear = 0;
    double epochDay = 0;
    double meanMotion = 0;
    Sgp4Elements sgp4;
};

// The published set of a list entry: the one of its name whose epoch and mean motion the
// entry still holds (to the list's rounding). None for a set entered or changed by hand.
std::optional<Sgp4Elements> PublishedSetOf(const SatelliteElements& entry,
                                           const std::vector<PublishedSet>& published);

enum CalcMode : short {
    AccessHours = 1,
    PassData = 2,
    RealTime = 3,
    FromGivenDate = 4,
    AccessibleOrbits = 5,
};

enum DisplayType : short {
    TableDisplay = 0,
    Planisphere = 1,
    GlobeDisplay = 2,
    AzimuthalMap = 3,
    VisibleHemisphere = 4,
    SunMoonOverlay = 5,
};

struct SatelliteTable {
    static constexpr int capacity = 15;
    short count = 0;
    // Index 0 is used by the cycle for the satellite on display / the sweep start;
    // satellites are 1..count.
    std::array<std::string, capacity + 1> names{};
    std::array<SatelliteElements, capacity + 1> elements{};
    std::array<std::string, capacity + 1> visibilityText{};
    std::array<std::string, capacity + 1> eventText{};
    std::array<std::int32_t, capacity + 1> lastComputeTime{};
    // Each satellite's published set, which SGP4 propagates when it is the chosen model;
    // none for a satellite that stays on the Keplerian model.
    std::array<std::optional<Sgp4Elements>, capacity + 1> publishedSets{};
    std::array<float, capacity + 1> secondsSinceLast{};
};

struct Station {
    float latitude = 0; // degrees, North positive
    std::string latitudeNote;
    float longitude = 0; // degrees, West positive
    std::string longitudeNote;
    short antennaAltitude = 0; // metres
    std::string callSign;
    std::string locator;
    double captureMinElevation = 0; // degrees
    std::string utcOffset;          // hours to add to local time to get UTC, as text
    std::string lastUpdateFile;
    std::string packetProgramPath; // "continuer" when none is used, "" when never asked
    std::string bulletinFolder;    // "BULLS", "LISTES" or "rien"
    std::string bbsName;
    std::string startDelay; // "tempo" or anything else
    std::int32_t colourScheme = 0;
    std::string listChoice; // "", "A" or "B"
    short rotorConnected = 0;
    short antennaFlipped = 0;
    float reservedNumber = 0;
    std::string systemDir;
    OrbitModel orbitModel = OrbitModel::Kepler;
    short radioConnected = 0; // 1 while the radio is tuned for Doppler
};

// Directories of the configuration file, held in upper case.
struct ProgramPaths {
    std::string elementsDir;
    std::string dataDir;
    std::string mapsDir;
    std::string tracesDir;
    std::string storageDir;
    std::string spareDir;
    std::string modemProgramDir;
    std::string dataVersion; // "dd/mm/yyyy"
};

struct MenuMemory {
    std::string satellite; // "" = all satellites
    short mode = RealTime;
    short durationHours = 12;
    short displayType = Planisphere;
    short lastDisplayType = 0;
    // Copy taken when the automatic start consumes the memory; station-file rewrites
    // during the run write these so the start-up memory survives until exit.
    bool copyTaken = false;
    std::string satelliteCopy;
    short durationHoursCopy = 0;
};

struct ScreenSettings {
    short screenWidth = 0;
    short screenHeight = 0;
    short screenFlag = 0;
    short windowLeft = 0;
    short windowTop = 0;
    short windowWidth = 0;
    short windowHeight = 0;
    short windowState = 0; // 0 normal, 2 maximized
    short satelliteImageStyle = 0;
    // Each satellite's name written beside its marker on the maps.
    bool satelliteNames = false;
    // geometry[k][s]: k = 1 left, 2 top, 3 width, 4 height, 5 scale width, 6 scale height;
    // s = 0 normal, 2 maximized (index 1 unused).
    std::array<std::array<short, 3>, 7> geometry{};
};

struct GivenDate {
    double year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

struct RunState {
    short calcMode = RealTime;
    short displayType = Planisphere;
    short lastDisplayType = 0;
    float durationHours = 0;
    short accessHoursListing = 1;
    std::string selectedSatellite;
    short displayMinElevation = -10;
    GivenDate givenDate;
    short runPhase = 2;
    short userSignal = 0;
    short restartRequest = 0;
    // Local seconds of the day at which the real-time elapsed count began; a renewal of
    // the maps starts it again.
    double elapsedStartSecond = 0;
    float speedFactor = 1;
    bool soundOn = true;
    bool improvedPrecision = false;
    short tracesWanted = 0;
    short tracesApplied = 0;
    std::string loadingMessage =
        "\r\n         * Patientez *\r\n\r\n  Chargement des Cartes\r\n\r\n            en  Cours.";

    // The start dialogue's memory (mode, satellite and duration questions).
    short skipModeQuestion = 0;   // 1: the mode is already decided, do not ask it
    short lastAnswer = 6;         // last Yes (6) / No (7) / Cancel (2) of the satellite question
    short durationMemory = 0;     // hours, compared with durationHours to decide to ask
    std::string lastDurationText; // duration text of the previous prediction run
    std::string modeText;         // shown in the mode box (or the date box in mode 4)
    bool predictionRun = false;   // a prediction over a duration, not real time
    bool storageOn = false;       // a table file is being written
};

// Thirteen colour slots filled from one of two schemes of standard colours.
struct Palette {
    std::array<std::uint32_t, 13> slot{}; // 0xRRGGBB
    int appliedScheme = 2;                // 0 or 1; 2 = none applied yet
};

// One transponder of a satellite, as the radio tunes it: the frequencies the satellite sends
// and hears, before any Doppler correction.
struct Transponder {
    std::string satellite; // held as list B holds it ("Ao-7")
    double downlinkMHz = 0;
    double uplinkMHz = 0; // 0: nothing to send to (a beacon, a telemetry downlink)
    std::string mode;     // "FM", "SSB/CW", "BPSK 1200"
    bool inverting = false;
    bool operator==(const Transponder&) const = default;
};

// The transponders of list B's satellites (the transponder file beside list B). A
// satellite's first entry is the one the radio follows.
struct TransponderList {
    std::vector<Transponder> entries;
    std::vector<std::string> comments; // the file's "#" lines, kept for its rewrite
};

// State of the lists beyond their contents.
struct ListState {
    ElementList listA; // working list, the list of SatelliteTable
    ElementList listB{"", "", {}, 30};
    ElementList listC;
    ElementList storedListA; // satlist1A.dat
    ElementList storedListB; // satlist1B.dat
    // Set to 6 (a Yes answer) once the file was rewritten since start: forbids the
    // return to the initial list.
    short listBOverwritten = 0;
    short storedListAOverwritten = 0;
    short storedListBOverwritten = 0;
    bool storedListAChanged = false;
    bool storedListBChanged = false;
    int pendingListASave = 0;
    short listChoiceStale = 0;
    double yearLength = 0; // days, 1 / mean motion of the Sun entry of list B
    // The published sets of list B's satellites (the records file beside list B).
    std::vector<PublishedSet> publishedSets;
    TransponderList transponders;
};

// Standard colours 0 to 15 as 0xRRGGBB, and the fixed weekday/month tables.
extern const std::array<std::uint32_t, 16> standardColours;
extern const std::array<const char*, 8> weekdayNames; // [1..7], 1 = "Samedi"
extern const std::array<int, 13> monthKeys;           // [1..12]
inline constexpr const char* crlf = "\r\n";

} // namespace nuvek
