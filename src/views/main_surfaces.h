// The picture areas of the main window. The views draw on them through Canvas only; the
// Qt main window shows each one with a CanvasWidget and places them.
#pragma once

#include "platform/canvas.h"

#include <vector>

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
    Canvas nextPass;        // real time: the countdown to the next acquisition or loss
    Canvas stockage;        // notice shown while a table is being stored
};

// Every area in the window's stacking order, from the bottom: the window's surface, the
// maps, then the tables and the small panels over them; the Moon phase picture, which
// stands inside the strip Image10, comes last.
inline std::vector<Canvas*> AllSurfaces(MainSurfaces& s) {
    return {&s.form,     &s.Image8,   &s.Image5,      &s.Image6,       &s.Image9,
            &s.Image7,   &s.Image11,  &s.Image12,     &s.Image14,      &s.Image1,
            &s.Image10,  &s.Image4,   &s.Image2,      &s.Image13,      &s.Image3,
            &s.sattelec, &s.azimelev, &s.Ecouleimage, &s.nextPass, &s.titreImage14, &s.etiquettecharge,
            &s.stockage, &s.Image15};
}

} // namespace nuvek
