// The result files of the Google Trends task folders, and the instants that order them.
#pragma once

#include "extension/clock.h"
#include "extension/py.h"

namespace kelvra::google_trends {

// A `result.json` one level below the output folder. Its modification time is the task's
// completion: whole nanoseconds since the epoch, the unit of the reconciler's cursor.
struct Candidate {
  std::int64_t mtime_ns;
  py::Path path;
  py::DateTime completed_at;  // in UTC, to the microsecond
  py::Str directory;          // breaks ties between equal times

  friend py::Object to_python(const Candidate& candidate) {
    return py::Tuple{candidate.mtime_ns, candidate.path, candidate.completed_at};
  }
};

// The files newer than both the cursor and the cut-over, by time and then folder name. Files
// whose status cannot be read are left out; a missing folder has none. A cursor beyond the range
// of file times is clamped to it, which changes no answer.
std::vector<Candidate> result_candidates(const py::Path& output_dir, const py::DateTime& cutover,
                                         std::int64_t cursor);

// The JSON object of a result file, or None for a file that cannot be read, is not UTF-8 or JSON
// (nested too deep, a number too long), or holds no object: whatever one damaged file raises,
// operations deal with it and the pass goes on.
std::optional<py::Dict> read_success_result(const py::Path& path);

// ISO 8601 text as an instant in UTC; a text without offset is taken as UTC. ValueError.
py::DateTime parse_datetime(const py::Str& value);

}  // namespace kelvra::google_trends
