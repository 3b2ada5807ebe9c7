/*
 * Finds the dataset that lists an account's platform values by asking the guidance service twice:
 * once for the filter fields of the chosen dataset, then for the component dataset that its
 * `platform_name` entry points to. A failed search is thrown inside and turned into a record at
 * the public function, so the caller reads `guidance_status` to learn the outcome.
 */
#include "component_lookup.h"

#include "../services.h"

namespace kelvra::corvane {
namespace {

constexpr const char* PLATFORM_FIELD = "platform_name";

py::Object component_guidance(const py::Object& adapter, const py::Str& dataset_alias,
                              const py::Str& query) {
  const py::Object business = dataset_guidance.call(
      "build_guidance", adapter, dataset_alias, py::arg("query") = query,
      py::arg("output_mode") = "full", py::arg("max_dimensions") = 1, py::arg("max_metrics") = 1);
  const py::Object fields = business.item("permission_scope").item("filter_fields");
  for (const py::Object& entry : py::each(fields)) {
    if (entry.item("field_name") != py::Str(PLATFORM_FIELD)) continue;
    const py::Object component_alias = entry.call("get", "component_dataset_alias");
    // The first `platform_name` entry decides: if it bars an explicit filter or names no
    // component, the search fails here and no later entry is tried.
    if (!entry.call("get", "explicit_filter_allowed").truthy() || !component_alias.truthy()) {
      throw py::Error(py::LookupError, "platform_component_unavailable");
    }
    return dataset_guidance.call(
        "build_guidance", adapter, component_alias, py::arg("query") = "平台",
        py::arg("requested_fields") = py::Tuple{py::Str(PLATFORM_FIELD)},
        py::arg("output_mode") = "full", py::arg("max_dimensions") = 1, py::arg("max_metrics") = 1);
  }
  throw py::Error(py::LookupError, "platform_component_unavailable");
}

}  // namespace

py::Dict platform_component_lookup(const py::Object& adapter, const py::Str& dataset_alias,
                                   const py::Str& query) {
  // A missing key is a LookupError in Python, so guidance without `permission_scope` ends as
  // "unavailable" too, as does a value of the wrong type.
  const auto found = py::caught([&] { return component_guidance(adapter, dataset_alias, query); },
                                py::LookupError, py::TypeError, py::ValueError);
  if (!found.ok()) return {{"guidance_status", "unavailable"}, {"field_name", PLATFORM_FIELD}};
  const py::Object& component = found.value();
  const py::Object dataset = component.item("dataset");
  return {{"guidance_status", component.item("guidance_status")},
          {"field_name", PLATFORM_FIELD},
          {"component_dataset_alias", dataset.item("dataset_alias")},
          {"component_table_id", dataset.item("table_id")}};
}

}  // namespace kelvra::corvane
