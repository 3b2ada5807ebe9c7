// The rows of one scenario, as worksheet records: the main sheet first, then the extra sheets.
#pragma once

#include "extension/py.h"
#include "scenario.h"
#include "transforms.h"

namespace kelvra::seller_sprite {

inline constexpr py::Global columns_for_scenario{"columns_for_scenario"};

struct ExportRequest {
  py::List rows;
  py::Str scenario;
  py::Str site;
  py::Str period;
  std::optional<py::Dict> params;
  std::optional<py::List> high_frequency_rows;
};

// Where a column's value stands in a row: one key read as it is, or a dotted path.
class ValuePath {
 public:
  static ValuePath key(const py::Object& key) { return ValuePath(key); }
  static ValuePath dotted(const py::Str& path);

  py::Object read(const py::Dict& row) const;

 private:
  struct Segment {
    py::Str key;
    std::optional<std::size_t> index;  // for a segment of digits, which can also index a list
  };

  explicit ValuePath(py::Object key) : key_(std::move(key)) {}

  py::Object key_;                 // when the path is one key
  std::vector<Segment> segments_;  // otherwise
};

struct Column {
  py::Object title;
  std::optional<ValuePath> source;  // none: the column is empty in every row
  std::optional<ValuePath> fallback;
  Transform transform = Transform::none;
};

// One export's scenario, its exported rows and its columns, read once.
struct ScenarioRows {
  explicit ScenarioRows(const ExportRequest& request);

  const ExportRequest& request;
  Scenario scenario;
  py::List rows;    // those exported: the first rows only, for some scenarios
  py::Dict params;  // the caller's, or a new empty dict
  std::vector<Column> columns;

  py::List worksheets() const;
};

py::List collect_fields(const py::List& rows);
// What a cell holds: "是" or "否" for a bool, the JSON text of a dict or list, else the value.
py::Object cell_value(const py::Object& value);

}  // namespace kelvra::seller_sprite
