// Keepa times, which count minutes from Keepa's own epoch, and the columns derived from them.
//
// The converters are those of kelvra.keepa.time, which every Keepa formatter imports into its
// own namespace when it loads. They get the value exactly as Keepa sent it, numeric text included,
// and what they return goes into the row unchanged; what they raise is not caught.
#pragma once

#include <optional>

#include "extension/py.h"

namespace kelvra::keepa {

inline constexpr py::Global keepa_minutes_to_unix_seconds{"keepa_minutes_to_unix_seconds"};
inline constexpr py::Global keepa_minutes_to_unix_milliseconds{
    "keepa_minutes_to_unix_milliseconds"};
inline constexpr py::Global keepa_minutes_to_utc_iso{"keepa_minutes_to_utc_iso"};

// The column of a Keepa time and the three that a valid one adds:
// `<field>UnixSeconds`, `<field>UnixMilliseconds` and `<field>Utc`. Only for constants at
// namespace scope, since their keys are made once and kept; the constructor takes texts known at
// compile time only, so none of them can point into a buffer that goes away.
struct TimeColumns {
  consteval TimeColumns(const char* field_key, const char* unix_seconds_key,
                        const char* unix_milliseconds_key, const char* utc_key)
      : field(field_key),
        unix_seconds(unix_seconds_key),
        unix_milliseconds(unix_milliseconds_key),
        utc(utc_key) {}
  py::Key field;
  py::Key unix_seconds;
  py::Key unix_milliseconds;
  py::Key utc;
};

// The columns of a valid Keepa time, as the host's converters made them.
struct ConvertedTime {
  py::Object seconds;
  py::Object milliseconds;
  py::Object utc;
};

// The converters of one export, looked up in the module's namespace when it converts its first
// time and kept for the rest of it: an export converts many times, and a caller who replaces a
// converter there is heard from the next export on.
class TimeConverters {
 public:
  // The three columns of a time, converted in this order.
  ConvertedTime convert(const py::Object& time);
  py::Object unix_seconds(const py::Object& time);

 private:
  struct Functions {
    py::Object seconds;
    py::Object milliseconds;
    py::Object utc;
  };
  std::optional<Functions> functions_;

  const Functions& functions();
};

// The cells of a Keepa time, in rows copied from a row of the same shape.
class TimeCells {
 public:
  explicit TimeCells(const TimeColumns& columns)
      : field_(columns.field),
        unix_seconds_(columns.unix_seconds),
        unix_milliseconds_(columns.unix_milliseconds),
        utc_(columns.utc) {}
  // Writes the time, and its three columns when it was a valid one.
  void write(py::Dict& row, const py::Object& time, const ConvertedTime* converted) const;

 private:
  py::Cell field_;
  py::Cell unix_seconds_;
  py::Cell unix_milliseconds_;
  py::Cell utc_;
};

// Writes the three derived columns of a valid Keepa time.
void add_time_columns(py::Dict& row, const TimeColumns& columns, const ConvertedTime& time);

// Writes the field with the value, and the three derived columns when it is a valid time.
void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns, const py::Object& value,
                           TimeConverters& converters);
// Adds the derived columns of the value that the row holds under the field; the field stays.
void add_keepa_time_fields(py::Dict& row, const TimeColumns& columns, TimeConverters& converters);

}  // namespace kelvra::keepa
