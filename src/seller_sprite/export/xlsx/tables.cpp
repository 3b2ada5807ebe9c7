/*
 * Turns the constant tables of tables.h into Python lists and dicts, building a new object on each
 * call, so a caller that changes one leaves the constants as they were.
 */
#include "tables.h"

#include <cmath>

namespace kelvra::seller_sprite {
namespace {

constexpr py::Import timezone{"datetime", "timezone"};
constexpr py::Import timedelta{"datetime", "timedelta"};

py::Str text(std::string_view utf8) { return py::Str(utf8); }

}  // namespace

py::List widths_list(std::span<const double> widths) {
  return py::List::from(widths, [](double width) {
    // A whole width becomes an int, 28 and not 28.0; 13.0530973451327 stays a float.
    return std::trunc(width) == width ? py::Object(static_cast<std::int64_t>(width))
                                      : py::Object(width);
  });
}

py::Dict labels_dict(std::span<const Label> labels) {
  py::Dict dict;
  for (const Label& label : labels) dict.set(text(label.code), text(label.text));
  return dict;
}

py::Dict site_timezones_dict() {
  py::Dict dict;
  for (const SiteZone& entry : SITE_TIMEZONES) {
    // The UK's 0 gives timezone.utc; -7 * 60 gives a fixed zone of -420 minutes, without daylight
    // saving.
    const py::Object fixed = entry.offset_minutes == 0
                                 ? timezone.attr("utc")
                                 : timezone(timedelta(py::arg("minutes") = entry.offset_minutes));
    dict.set(text(entry.site), py::Tuple{text(entry.zone), fixed});
  }
  return dict;
}

}  // namespace kelvra::seller_sprite
