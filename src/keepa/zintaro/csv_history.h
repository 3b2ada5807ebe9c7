// The price, rank and count histories of a product (its `csv` array), one row per point, and the
// latest value of a series.
#pragma once

#include "context.h"
#include "tables.h"

namespace kelvra::keepa {

// A point of a flat series: up to `tuple_size` elements, its Keepa time first. The last point of
// a series whose length is no multiple of the size is shorter.
class Point {
 public:
  Point(const py::List& series, std::size_t start, std::size_t length)
      : series_(&series), start_(start), length_(length) {}
  std::size_t size() const { return length_; }
  py::Object operator[](std::size_t index) const { return (*series_)[start_ + index]; }

 private:
  const py::List* series_;
  std::size_t start_;
  std::size_t length_;
};

template <class Visit>
void for_each_point(const py::List& series, std::size_t tuple_size, Visit visit) {
  const std::size_t length = series.size();
  for (std::size_t start = 0; start < length; start += tuple_size) {
    visit(Point(series, start, std::min(tuple_size, length - start)));
  }
}

py::List csv_history_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions);
// The same rows, appended to a sheet that holds rows already.
void append_csv_history_rows(py::List& rows, const py::Dict& product, const py::Str& asin,
                             Conversions& conversions);

// Writes `value` and the columns of its kind.
void apply_csv_value(py::Dict& row, const py::Object& value, SeriesKind kind,
                     Conversions& conversions);

// The element of the statistics' current array, markers included; None beyond its end.
py::Object stats_value(const py::Object& current, std::size_t index);
// The value of the last point of a csv series that has one, unchanged.
py::Object latest_csv_value(const py::Object& csv, std::size_t index);
// The value of the latest lightning-deal point that is not in the future; None for a marker.
py::Object latest_lightning_csv_value(const py::Object& csv);

}  // namespace kelvra::keepa
