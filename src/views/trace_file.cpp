/*
 * Creates and reads the ground-track file traceur1.dat. A reset writes only the leading 0. Reading
 * skips that 0, then takes latitude, longitude and code triples, stopping at the first non-finite
 * position.
 */
#include "views/trace_file.h"

#include <cmath>

#include "files/text_items.h"

namespace nuvek {

bool ResetTraceFile(const Program& program, const FileSystem& fs) {
    return fs.writeText(program.paths.tracesDir + "\\traceur1.dat",
                        RecordWriter().number(0).endLine().str());
}

std::vector<TraceFileState::Point> ReadTraceFile(const Program& program, const FileSystem& fs) {
    std::vector<TraceFileState::Point> points;
    const auto text = fs.readText(program.paths.tracesDir + "\\traceur1.dat");
    if (!text) return points;
    ItemReader in(*text);
    in.number(); // the leading 0
    // A trailing group of fewer than three items is left unread, so a cut-off last point is
    // dropped.
    while (in.has(3)) {
        TraceFileState::Point p;
        p.latitudeDeg = in.number();
        p.longitudeDeg = in.number();
        p.code = static_cast<int>(in.number());
        if (!std::isfinite(p.latitudeDeg) || !std::isfinite(p.longitudeDeg)) break;
        points.push_back(p);
    }
    return points;
}

} // namespace nuvek
