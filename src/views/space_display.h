// The space display: beside the ground points on the large globe (Image7), the bodies
// themselves seen from far above the station (Image9), each at a scale that keeps it in
// the picture, over an Earth drawn at the scale of the bodies shown.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/program.h"
#include "views/main_surfaces.h"
#include "views/main_view.h"
#include "views/projection.h"

namespace nuvek {

// 0 near the Earth; 1 beyond 9000 km of semi-major axis; 2 from 100000 km; 3 from 500000 km.
int SpaceClass(double semiMajorAxisKm);
// From the number of bodies in each class.
SpaceBackground ChooseSpaceBackground(const std::array<int, 4>& bodiesPerClass);
// The body's scale in the space picture.
double SpaceScale(std::string_view name, double semiMajorAxisKm);

// Far below the horizon and close to the vertical of the antipode: the Earth hides it.
bool HiddenBehindEarth(double elevationDeg, double rangeKm);
// Near the Earth's rim seen from above: a prediction steps four times finer there, so
// that the body's trace meets the rim where it goes behind.
bool NearEarthRim(double elevationDeg);

// Where the body of the engine stands in the space picture.
MapPixel SpacePosition(const MapGeometry& geometry, const EngineRegisters& engine, double scale);

// At the start of a run on the space display: the bodies of the run (the chosen one, or
// the whole list) choose the space picture's background; both pictures are wiped and
// take their legends.
void PrepareSpaceDisplay(const Program& program, MainSurfaces& surfaces, MainView& view);
// The legends of the two pictures: under each, and over each with the whole list in real
// time ("" when none).
struct SpaceLegends {
    std::string ground, space, groundTop, spaceTop;
};
SpaceLegends SpaceLegendTexts(const Program& program, const MainView& view);
// The legends of both pictures, after they were wiped.
void DrawSpaceLegends(const Program& program, MainSurfaces& surfaces, const MainView& view);

} // namespace nuvek
