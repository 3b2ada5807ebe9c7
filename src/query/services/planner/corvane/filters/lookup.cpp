/*
 * Answers questions about fields by scanning the rows that the adapter returns, with the execution
 * reference as the first source where it already holds the component. A component is found by a
 * join in two steps: a select column gives the alias of its component dataset, and the dataset
 * rows give that alias its table id. The lookups differ mainly in which columns they accept, and
 * the country list is built on the one that is not tied to the queried dataset. Nothing is cached
 * here, so each scan asks the adapter again.
 */
#include "lookup.h"

#include <algorithm>
#include <vector>

#include "../text.h"
#include "resolution.h"

namespace kelvra::corvane {
namespace {

py::Str dataset_alias_of(const py::Dict& execution) {
  return execution.get("dataset_alias").text();
}

}  // namespace

namespace {

// The component behind the first select column that `matches`, when its dataset has a table id.
template <typename Matches>
std::optional<py::Dict> component_of_column(const py::Str& field_name, const py::Object& adapter,
                                            Matches matches) {
  // The first column that matches is final: if its dataset is not listed or has no table id, the
  // result is nullopt and no later column is tried. The callers' conditions therefore have to be
  // narrow enough to pick the right one.
  std::optional<py::Dict> column;
  for (const py::Object& row : py::each(adapter.call("select_columns_rows"))) {
    if (matches(row)) {
      column = row.as<py::Dict>();
      break;
    }
  }
  if (!column) return std::nullopt;
  const py::Str component_alias = column->get("component_dataset_alias", "").str();
  for (const py::Object& row : py::each(adapter.call("datasets_rows"))) {
    if (row.get("dataset_alias", "").str() != component_alias) continue;
    const py::Object table_id = row.get("table_id", "");
    // Without a table id there is nothing to enumerate the field's values from, so no half-filled
    // component is returned.
    if (!table_id.truthy()) return std::nullopt;
    return py::Dict{{"field_name", field_name},
                    {"label_zh", column->get("verbose_name", "").str()},
                    {"component_dataset_alias", component_alias},
                    {"component_table_id", table_id}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<py::Dict> lookup_component(const py::Dict& execution, const py::Str& field_name,
                                         const py::Object& adapter) {
  // The plan's own components need neither an alias nor an adapter, so they are tried before the
  // check that gives up without them.
  for (const py::Object& item : list_at(execution, "filter_components")) {
    if (const auto entry = item.try_as<py::Dict>();
        entry && entry->get("field_name") == field_name) {
      if (entry->truthy()) return *entry;
    }
  }
  const py::Str alias = dataset_alias_of(execution);
  // A row that lacks its alias is read as having an empty one, so an empty alias here would match
  // such rows; it is ruled out before the scan.
  if (alias.empty() || adapter.is_none()) return std::nullopt;
  return component_of_column(field_name, adapter, [&](const py::Object& row) {
    return row.get("current_dataset_alias", "").str() == alias &&
           row.get("column_name", "").str() == field_name;
  });
}

std::optional<py::Dict> lookup_component_anywhere(const py::Str& field_name,
                                                  const py::Object& adapter) {
  if (adapter.is_none()) return std::nullopt;
  // The component alias is required because the first match is final: a dataset that has the
  // column without a component would otherwise end the search ahead of one that binds it.
  return component_of_column(field_name, adapter, [&](const py::Object& row) {
    return row.get("column_name", "").str() == field_name &&
           !row.get("component_dataset_alias", "").str().empty();
  });
}

std::vector<py::Str> components_beside(const py::Dict& execution, const py::Str& field_name,
                                       const py::Object& adapter) {
  std::vector<py::Str> labels;
  const py::Str alias = dataset_alias_of(execution);
  if (alias.empty() || adapter.is_none()) return labels;
  // Labels come in the order of the adapter's rows. A column without a label is shown by its name,
  // and two columns shown alike are listed once.
  for (const py::Object& row : py::each(adapter.call("select_columns_rows"))) {
    if (row.get("current_dataset_alias", "").str() != alias ||
        row.get("column_name", "").str() == field_name ||
        row.get("component_dataset_alias", "").str().empty())
      continue;
    const py::Str label = row.get("verbose_name", "").str();
    const py::Str shown = label.empty() ? row.get("column_name", "").str() : label;
    if (std::ranges::find(labels, shown) == labels.end()) labels.push_back(shown);
  }
  return labels;
}

// Dimensions are searched before metrics, and the first record of the field decides: if its label
// is empty, the field name is returned without looking further.
py::Str field_label(const py::Dict& execution, const py::Str& field) {
  for (const char* kind : {"dimensions", "metrics"}) {
    for (const py::Object& record : list_at(execution, kind)) {
      if (text_of(record.get("field_name")) != field) continue;
      const py::Str label = text_of(record.get("label_zh"));
      return label.empty() ? field : label;
    }
  }
  return field;
}

// False also covers the case where nothing could be checked, with no alias or no adapter, so it
// does not by itself prove that the field is absent.
bool dataset_has_field(const py::Dict& execution, const py::Str& field_name,
                       const py::Object& adapter) {
  const py::Str alias = dataset_alias_of(execution);
  if (alias.empty() || adapter.is_none()) return false;
  for (const py::Object& row : py::each(adapter.call("fields_rows"))) {
    if (row.get("dataset_alias", "").str() == alias &&
        row.get("field_name", "").str() == field_name) {
      return true;
    }
  }
  return false;
}

std::vector<py::Str> visible_countries(const py::Object& enum_fn, const py::Object& adapter) {
  std::vector<py::Str> countries;
  const auto component = lookup_component_anywhere("country_name", adapter);
  if (!component) return countries;
  // The messages collected here go no further than this function; the caller sees only the list of
  // countries.
  std::vector<py::Str> errors;
  for (const py::Object& value : auto_enum_component_values(
           enum_fn, component->get("component_table_id"), "country_name", &errors))
    countries.push_back(value.str());
  return countries;
}

}  // namespace kelvra::corvane
