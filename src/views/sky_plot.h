// The sky plot of the followed satellite's next pass: the sky above the station as a disc,
// the zenith at its centre and the horizon at its rim, north up and east to the right (the
// trackers' usual orientation), with the pass's track from its acquisition to its loss and
// the satellite's live place on it.
#pragma once

#include <optional>
#include <string>

#include "core/pass_search.h"
#include "platform/canvas.h"
#include "views/projection.h"

namespace nuvek {

// Where the disc stands on the canvas, logical pixels.
struct SkyPlotGeometry {
    double centreX = 0, centreY = 0;
    double horizonRadius = 0;
};

// The disc that fits a canvas of width x height under a title line of lineHeight, with room
// around it for the cardinal letters and the times written beside the horizon, labelWidth
// wide.
SkyPlotGeometry SkyPlotGeometryOf(double width, double height, double lineHeight,
                                  double labelWidth);

// The point of the plot at an azimuth and elevation: the distance from the centre grows
// evenly from the zenith (0) to the horizon (the horizon's radius); below the horizon the
// point lies outside the disc.
MapPoint SkyPlotPoint(const SkyPlotGeometry& geometry, SkyPoint sky);

// What the plot shows: the followed satellite (empty: none) and its pass (none: it does
// not rise in the coming 24 hours).
struct SkyPlotPass {
    std::string satelliteName;
    std::optional<PassTrack> pass;
};

// The whole picture on a cleared canvas: the title line, the disc with its 30° and 60°
// circles and cardinal letters, the track with its acquisition, loss and highest point;
// or the line that tells why there is none.
void DrawSkyPlot(Canvas& canvas, const SkyPlotPass& shown);

// The satellite's live place over that picture, in the marker of the maps (style 0: the
// circle, 1: with antennas); nothing while it is below the horizon or there is no pass.
void DrawSkyPosition(Canvas& canvas, const SkyPlotPass& shown, SkyPoint now, short markerStyle);

} // namespace nuvek
