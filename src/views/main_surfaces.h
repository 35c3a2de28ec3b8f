// The picture areas of the main window. The views draw on them through Canvas only; the
// Qt main window shows each one with a CanvasWidget and places them.
#pragma once

#include "platform/canvas.h"

namespace nuvek {

struct MainSurfaces {
    Canvas form;            // the window's own surface (background frame, date block)
    Canvas Image1;          // text tables and prediction lists
    Canvas Image10;         // lower panel: position table and information lines
    Canvas Image15;         // Moon phase picture, inside Image10
    Canvas Image6;          // planisphere and Sun/Moon line view (inverting pen)
    Canvas Image8;          // work picture of the map backgrounds, orbit-in-space picture
    Canvas Image11;         // azimuthal map
    Canvas Image12;         // visible hemisphere
    Canvas Image9;          // small globe
    Canvas Image7;          // large globe
    Canvas Image5;          // hidden work picture of the globe
    Canvas Image2;          // list of the satellites in use
    Canvas Image4;          // station band at the top
    Canvas Image13;         // name of the satellite on display
    Canvas Image3;          // UTC clock box
    Canvas Image14;         // side panel beside the azimuthal map and the hemisphere
    Canvas titreImage14;    // title picture
    Canvas etiquettecharge; // start-up label
    Canvas sattelec;        // "Sat.=" and the selected satellite
    Canvas azimelev;        // azimuth and elevation of the selected satellite
    Canvas Ecouleimage;     // elapsed time
    Canvas stockage;        // notice shown while a table is being stored
};

} // namespace nuvek
