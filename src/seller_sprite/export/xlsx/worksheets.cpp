#include "worksheets.h"

#include "extra_sheets.h"
#include "number_formats.h"
#include "texts.h"
#include "titles.h"

namespace kelvra::seller_sprite {
namespace {

constexpr const char* TRAFFIC_EXTEND_PERCENTAGE_FORMAT = "0.00%";

Column read_column(const py::Object& definition) {
  Column column{.title = definition.attr("title")};
  if (const py::Object source = definition.attr("source"); !source.is_none()) {
    column.source = ValuePath::dotted(source.as<py::Str>());
  }
  if (const py::Object fallback = definition.attr("fallback"); fallback.truthy()) {
    column.fallback = ValuePath::dotted(fallback.as<py::Str>());
  }
  if (const py::Object transform = definition.attr("transform"); transform.truthy()) {
    column.transform = transform_named(transform.as<py::Str>());
  }
  return column;
}

std::vector<Column> columns_of(const ScenarioRows& rows) {
  const ExportRequest& request = rows.request;
  const py::Object defined = columns_for_scenario(request.scenario, request.site, request.period);
  std::vector<Column> columns;
  if (defined.truthy()) {
    for (const py::Object& definition : py::each(defined))
      columns.push_back(read_column(definition));
  } else {
    for (const py::Object& key : collect_fields(rows.rows)) {
      columns.push_back({.title = key, .source = ValuePath::key(key)});
    }
  }
  return columns;
}

py::Object column_value(const py::Dict& row, const Column& column, const py::Str& site) {
  if (!column.source) return py::Str();
  py::Object value = column.source->read(row);
  if (column.fallback && is_blank(value)) value = column.fallback->read(row);
  return apply_transform(value, column.transform, row, site);
}

// What a cell of the main sheet holds. A value that no cell can show, nested deeper than the
// interpreter reads or a number past what a float or a date reaches (the interpreter says so with
// an OverflowError, or for some dates an OSError), is a ValueError that names its cell, so that
// the caller learns which value of the service to look at.
py::Object main_sheet_cell(const py::Dict& row, const Column& column, const py::Str& site,
                           std::size_t row_number, std::size_t column_number) {
  const auto cell = py::caught([&] { return cell_value(column_value(row, column, site)); },
                               py::RecursionError, py::OverflowError, py::OSError);
  if (cell.ok()) return cell.value();
  const char* reason = cell.error().is(py::RecursionError) ? "嵌套过深" : "超出可换算的范围";
  throw py::Error(py::ValueError, py::format("第 {} 行数据第 {} 列的值{}，无法导出", row_number,
                                             column_number, reason))
      .caused_by(cell.error());
}

}  // namespace

ValuePath ValuePath::dotted(const py::Str& path) {
  ValuePath dotted(py::None);
  for (const py::Str& segment : path.split(".")) {
    std::optional<std::size_t> index;
    if (segment.is_decimal()) {
      const std::optional<std::int64_t> number = py::Int::of(segment).try_value();
      index = number ? static_cast<std::size_t>(*number) : SIZE_MAX;  // past the end of any list
    }
    dotted.segments_.push_back({segment, index});
  }
  return dotted;
}

py::Object ValuePath::read(const py::Dict& row) const {
  if (segments_.empty()) return row.get(key_);
  py::Object current = row;
  for (const Segment& segment : segments_) {
    if (current.is<py::Dict>()) {
      current = current.get(segment.key);
    } else if (const auto list = current.try_as<py::List>(); list && segment.index) {
      if (*segment.index >= list->size()) return py::None;
      current = (*list)[*segment.index];
    } else {
      return py::None;
    }
  }
  return current;
}

ScenarioRows::ScenarioRows(const ExportRequest& given)
    : request(given),
      scenario(scenario_named(given.scenario)),
      rows(keeps_first_rows_only(scenario) ? given.rows.head(LIMITED_ROWS) : given.rows),
      params(given.params && !given.params->empty() ? *given.params : py::Dict()) {
  columns = columns_of(*this);
}

py::List ScenarioRows::worksheets() const {
  const py::Str name = main_sheet_title({.scenario = scenario,
                                         .scenario_text = request.scenario,
                                         .site = request.site,
                                         .period = request.period,
                                         .params = params,
                                         .rows = rows});
  const py::List titles = py::List::from(columns, &Column::title);
  const py::List formats = number_formats_for_scenario(scenario, columns.size());
  py::List cells;
  for (const py::Object& given : rows) {
    const py::Dict row = given.as<py::Dict>();
    py::List values;
    for (const Column& column : columns) {
      values.append(
          main_sheet_cell(row, column, request.site, cells.size() + 1, values.size() + 1));
    }
    cells.append(values);
  }

  py::List worksheets{ZevuvuDpriteWorksheet(py::arg("name") = name, py::arg("columns") = titles,
                                            py::arg("number_formats") = formats,
                                            py::arg("rows") = cells)};
  if (scenario == Scenario::traffic_extend) {
    const py::Str percentage_format = TRAFFIC_EXTEND_PERCENTAGE_FORMAT;
    worksheets.append(
        high_frequency_worksheet(traffic_extend_word_frequency(rows), percentage_format));
    worksheets.append(asin_worksheet(asins_parameter(params)));
  } else if (request.high_frequency_rows && !request.high_frequency_rows->empty()) {
    worksheets.append(high_frequency_worksheet(*request.high_frequency_rows, py::None));
  }
  return worksheets;
}

py::List collect_fields(const py::List& rows) {
  py::List fields;
  py::Set seen;
  for (const py::Object& row : rows) {
    for (const py::Object& key : row.as<py::Dict>().keys()) {
      if (seen.add(key)) fields.append(key);
    }
  }
  return fields;
}

py::Object cell_value(const py::Object& value) {
  if (value.is_bool()) return py::Str(value.is_true() ? "是" : "否");
  if (value.is<py::Dict>() || value.is<py::List>()) return json::dump(value);
  return value;
}

}  // namespace kelvra::seller_sprite
