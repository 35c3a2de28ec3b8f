#include "views/trace_file.h"

#include "files/text_items.h"

namespace nuvek {

bool ResetTraceFile(const Program& program, const FileSystem& fs) {
    return fs.writeText(program.paths.tracesDir + "\\traceur1.dat",
                        RecordWriter().number(0).endLine().str());
}

} // namespace nuvek
