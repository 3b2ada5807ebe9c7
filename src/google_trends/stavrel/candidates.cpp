#include "candidates.h"

namespace kelvra::google_trends {
namespace {

constexpr py::Import datetime{"datetime", "datetime"};

constexpr std::int64_t NANOSECONDS = 1'000'000'000;

// Exact, with no float in between.
py::DateTime utc_instant(std::int64_t mtime_ns) {
  std::int64_t seconds = mtime_ns / NANOSECONDS;
  std::int64_t rest = mtime_ns % NANOSECONDS;
  if (rest < 0) {
    seconds -= 1;
    rest += NANOSECONDS;
  }
  const py::Object whole = datetime.call("fromtimestamp", seconds, py::utc_zone());
  return py::DateTime(whole.call("replace", py::arg("microsecond") = rest / 1000));
}

std::optional<std::int64_t> modified_ns(const py::Path& file) {
  const auto status = py::caught([&] { return file.call("stat"); }, py::OSError);
  if (!status.ok()) return py::None;
  return status.value().attr("st_mtime_ns").to_int();
}

}  // namespace

std::vector<Candidate> result_candidates(const py::Path& output_dir, const py::DateTime& cutover,
                                         std::int64_t cursor) {
  std::vector<Candidate> candidates;
  if (!output_dir.is_dir()) return candidates;
  for (const py::Object& found : py::each(output_dir.call("glob", "*/result.json"))) {
    const py::Path file(found);
    const auto mtime_ns = modified_ns(file);
    if (!mtime_ns || *mtime_ns <= cursor) continue;
    const py::DateTime completed_at = utc_instant(*mtime_ns);
    if (completed_at <= cutover) continue;
    candidates.push_back({*mtime_ns, file, completed_at, file.parent().name()});
  }
  std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
    if (a.mtime_ns != b.mtime_ns) return a.mtime_ns < b.mtime_ns;
    return a.directory < b.directory;
  });
  return candidates;
}

std::optional<py::Dict> read_success_result(const py::Path& path) {
  const auto decoded = py::caught([&] { return json::parse(path.read_text()); });
  if (!decoded.ok()) return py::None;
  return decoded.value().try_as<py::Dict>();
}

py::DateTime parse_datetime(const py::Str& value) {
  const py::DateTime parsed = py::DateTime::parse(value.replace("Z", "+00:00"));
  if (!parsed.is_naive()) return parsed.in_zone(py::utc_zone());
  return parsed.with_zone(py::utc_zone());
}

}  // namespace kelvra::google_trends
