// The globe window's drawings: the Earth seen from the followed satellite with the region
// it covers, the satellite's orbit in its own plane with the Earth in perspective, and the
// information panel beside them; with the figures they rest on (coverage angle, drawing
// unit, period text, refresh timing).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/orbit.h"
#include "files/coast_lines.h"
#include "platform/canvas.h"
#include "views/projection.h"

namespace nuvek {

// The Earth's radius the globe window measures with, km.
inline constexpr double kGlobeEarthRadiusKm = 6378.16;

// Half the angle at the Earth's centre of the region that sees the body at or above the
// minimum elevation (radians), at most π/2.
double CoverageAngleRad(double bodyRadiusKm, double minElevationRad);
// km per pixel of the orbit view: a / 130 to the nearest integer, at least 52.
int OrbitDrawingUnit(double semiMajorAxisKm);
// " 1h 41m 24s", " 2j 0h 0m 0s": each number with the blank of a positive number.
std::string PeriodText(double meanMotionRevPerDay);
// " Pôle Nord" for a sub-point on or north of the Equator, else " Pôle Sud".
std::string PoleLegend(double subLatitudeDeg);
// The horizon dip seen from the altitude, degrees: the followed satellite crossing it
// changes the globe view.
double HorizonDipDeg(double altitudeKm);

// When the next image is due after one was drawn in drawSeconds.
struct RefreshTiming {
    double tenths = 0;    // T, tenths of a second, drawing time included
    double shownWait = 0; // seconds, as the panel tells it
    int intervalSeconds = 0;
    int ticks = 0; // countdown ticks of Minuterie3 over the interval
    int tickMs = 0;
};
RefreshTiming ComputeRefreshTiming(double altitudeKm, double subLatitudeDeg, bool globeView,
                                   double drawSeconds, int previousTicks);

// The followed satellite as the cycle last computed it.
struct FollowedFigures {
    std::string name;
    double subLatitudeDeg = 0;
    double subLongitudeWestDeg = 0; // (0, 360]
    double orbitPlaneX = 0, orbitPlaneY = 0;
    double eccentricity = 0;
    double semiMajorAxisKm = 0;
    double meanMotion = 0; // rev/day
    double inclinationDeg = 0;
    double altitudeKm = 0;
    double rangeKm = 0;
    double elevationDeg = 0;
    double azimuthDeg = 0;
    int phase256 = 0;
    double coverageRad = 0;
    double beaconMHz = 0;
    bool geostationary = false;
};
FollowedFigures FollowedFiguresOf(const EngineRegisters& engine, double captureMinElevationDeg);

// What both views are drawn with.
struct GlobeViewGeometry {
    double sx = 1, sy = 1; // the main window's screen factors
    bool enlarged = false;
    double globeRadius = 0; // pixels of the large globe of the maps
    Color frameColor = 0;   // palette slot 7
    // Where the drawing canvas stands in the window: the views draw in window
    // coordinates less this corner, so that a canvas over the frame alone clips them.
    double originX = 0, originY = 0;
    // The view scales over the screen factors: 1.02 normally, 1.3 enlarged.
    double s() const { return enlarged ? 1.3 : 1.02; }
};

struct GlobeStation {
    double latitudeDeg = 0;
    double westLongitudeDeg = 0;
    double captureMinElevationDeg = 0;
};

// A point of the stored ground track: West longitude, pen width 1 or 2.
struct TrackPoint {
    double latitudeDeg = 0;
    double westLongitudeDeg = 0;
    int width = 1;
};

// Where the buttons of the control bar go for the view drawn (normal size only).
struct ButtonPlaces {
    int agrandirX = 0, agrandirY = 0, effaceX = 0, effaceY = 0;
};

struct GlobeViewInput {
    GlobeViewGeometry geometry;
    FollowedFigures satellite;
    GlobeStation station;
    const CoastLines* coasts = nullptr;
    bool withTrace = false;
    std::vector<TrackPoint> track; // the file's points first, then those in memory
};

// The frame of each view with its border, window coordinates.
struct ViewFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};
ViewFrame GlobeViewFrame(const GlobeViewGeometry& g);
ViewFrame OrbitViewFrame(const GlobeViewGeometry& g);

// The Earth from the followed satellite; returns whether the station is on the visible face.
bool DrawGlobeView(Canvas& c, const GlobeViewInput& in);
ButtonPlaces GlobeViewButtons(const GlobeViewGeometry& g);

// The orbit view's parts that move between two full images, drawn with the inverting pen
// so that drawing them again takes them off.
struct OrbitMovingParts {
    int satelliteX = 0, satelliteY = 0;
    CanvasLine chord;
    std::optional<CanvasLine> link;
};

// The northernmost point of the orbit, from the present place along the mean anomaly.
struct NorthernmostPoint {
    double orbitPlaneX = 0, orbitPlaneY = 0;
    double westLongitudeDeg = 0;
    double latitudeDeg = -90;
    int samples = 0;
    bool reached = false; // false: the sample bound stopped the search
};
inline constexpr int kNorthernmostMaxSamples = 4000;
// engine: a copy of the registers of the followed satellite's last step.
NorthernmostPoint FindNorthernmostPoint(EngineRegisters engine, double samplingFactor);
// The sampling factor q of that search.
double NorthernmostSampling(double semiMajorAxisKm, double eccentricity, double meanMotion);

struct OrbitViewInput {
    GlobeViewGeometry geometry;
    FollowedFigures satellite;
    GlobeStation station;
    const CoastLines* coasts = nullptr;
    const EngineRegisters* engine = nullptr; // for the Earth in perspective
};

// The whole orbit view (frame, ellipse, arrow, Earth, legends); returns its moving parts,
// already drawn.
OrbitMovingParts DrawOrbitView(Canvas& c, const OrbitViewInput& in);
// The moving parts at the satellite's present place, not drawn.
OrbitMovingParts OrbitMovingPartsOf(const OrbitViewInput& in);
void DrawOrbitMovingParts(Canvas& c, const OrbitMovingParts& parts);
ButtonPlaces OrbitViewButtons(const GlobeViewGeometry& g);
// The grey of the orbit view's notes ("Périgée", the centre's name): standard colour 7, or
// 8 on a frame that is itself drawn in 7.
Color OrbitNoteInk(Color frameColor);

// The satellite symbol: a circle of radius 3 and four strokes.
void DrawSatelliteSymbol(Canvas& c, int x, int y, Color color);

// The information panel Image3, and where its live values go.
struct PanelState {
    bool open = false;  // drawn for an image
    bool armed = false; // the first update after the opening only arms the panel
    bool accessible = false;
    int lastPhase = -1;
    double latitudeY = 0, longitudeY = 0, phaseY = 0, accessY = 0;
    double frequencyEndX = 0;
    double labelsY = 0; // the first of the azimuth, elevation, altitude, distance lines
    double lineHeight = 0;
    double countdownX = 0, countdownY = 0;
    bool countdownShown = false;
};

struct PanelInput {
    FollowedFigures satellite;
    bool orbitView = false;
    bool enlarged = false;
    double sx = 1, sy = 1;
    double captureMinElevationDeg = 0;
};

// The title, the orbit figures, the live values and the text under the panel.
void DrawPanel(Canvas& panel, PanelState& state, const PanelInput& in);
// The live values at a computed instant. Returns true when the satellite has just become
// inaccessible: the view is then drawn whole again, without its link.
bool UpdatePanel(Canvas& panel, PanelState& state, const PanelInput& in);
// The countdown "0m" "00s " of the seconds left until the next image.
void ShowCountdown(Canvas& panel, const PanelState& state, int secondsLeft);

} // namespace nuvek
