// corvane: the query planner. It turns one Chinese data question and the account's authorised
// query metadata into the internal plan (for maintainers) and the model contract (for the agent):
// the dataset, its fields, the time window, the platform scope and what must be disclosed.
//
//   plan/      metadata readiness, the internal plan, the platform scope and its component
//   contract/  the model contract built from an internal plan
//   filters/   the filter values that a question names, bound to the account's authorised values
//   entry/     the public entry around both, and the contract of a saved chart
#include "extension/module.h"

#include "contract/assembly.h"
#include "contract/clarification.h"
#include "contract/currency.h"
#include "contract/disclosures.h"
#include "contract/fields.h"
#include "contract/filters.h"
#include "contract/headline.h"
#include "entry/chart.h"
#include "entry/model_entry.h"
#include "plan/internal_plan.h"
#include "plan/readiness.h"
#include "services.h"

using namespace kelvra;
using namespace kelvra::corvane;

namespace {

constexpr const char* PLANNER = "kelvra.query.services.planner.";

py::Object import_planner_module(const char* name) {
  return py::import_module((std::string(PLANNER) + name).c_str());
}

void bind_services(py::Module& m) {
  m.constant(corvane::planner.name(), import_planner_module("osveld"));
  for (const py::Global* service : {&dataset_guidance, &plan_integrity, &time_scope}) {
    m.constant(service->name(), import_planner_module(service->name()));
  }
  m.constant(schema.name(), import_planner_module("fennick"));
  m.constant(MetadataAdapter.name(),
             import_planner_module("metadata_adapter").attr("MetadataAdapter"));
}

void declare_constants(py::Module& m) {
  m.constant("INTERNAL_CONTRACT", INTERNAL_CONTRACT);
  m.constant("MODEL_CONTRACT", MODEL_CONTRACT);
  m.constant("MAX_OUTPUT_BYTES", MAX_OUTPUT_BYTES);
  m.constant("SUPPORTED_GLOBAL_CURRENCIES", supported_global_currencies());
  m.constant("CLARIFICATION_MESSAGES", clarification_messages());
  m.constant("BUSINESS_DATASET_MESSAGES", business_dataset_messages());
  m.constant("BLOCK_REASON_MESSAGES", block_reason_messages());
  m.constant("DISCLOSURE_MESSAGES", disclosure_messages());
  m.constant("FORBIDDEN_OUTPUT_MESSAGES", forbidden_output_messages());
  m.constant("METADATA_UPGRADE_COMMAND", METADATA_UPGRADE_COMMAND);
  m.constant("PLATFORM_MEMBER_LABELS", platform_member_labels());
  m.constant("CANDIDATE_REASON_LABELS", candidate_reason_labels());
  m.constant("MAX_RECOMMENDED_FIELDS", MAX_RECOMMENDED_FIELDS);
  m.constant("MAX_CANDIDATE_CARDS", MAX_CANDIDATE_CARDS);
  m.constant("MAX_FILTER_COMPONENTS", MAX_FILTER_COMPONENTS);
  m.constant("FILTER_VALUE_MATCH_POLICY", filter_value_match_policy());
  m.constant("CHART_REFERENCE_PATTERN", CHART_REFERENCE_PATTERN);
  m.constant("STANDARD_UUID_PATTERN", STANDARD_UUID_PATTERN);
}

}  // namespace

KELVRA_MODULE(corvane, m) {
  m.doc("Plans a Chinese data question over the datasets that the account may query.");
  bind_services(m);
  declare_constants(m);
  const py::Object max_candidates = corvane::planner.attr("MAX_CANDIDATES");

  m.def<&build_corvane>("build_corvane", "Returns the internal plan of a question.", "adapter",
                        "query", py::arg("requested_fields") = py::Tuple(),
                        py::arg("authorized_platform_values") = py::None, py::keyword_only,
                        py::arg("rules") = py::None, py::arg("top_n") = max_candidates,
                        py::arg("refresh_fn") = py::None);
  m.def<&build_model_corvane>(
      "build_model_corvane", "Returns the model contract of a question, ready for the agent.",
      "adapter", "query", py::arg("requested_fields") = py::Tuple(),
      py::arg("authorized_platform_values") = py::None, py::keyword_only,
      py::arg("refresh_fn") = py::None, py::arg("enum_fn") = py::None, py::arg("auto_enum") = true,
      py::arg("rules") = py::None, py::arg("top_n") = max_candidates);
  m.def<&build_model_contract>(
      "build_model_contract", "Returns the model contract of an internal plan.", "internal",
      py::arg("query") = "", py::arg("authorized_field_labels") = py::None,
      py::arg("dataset_names_zh") = py::None, py::arg("dataset_summaries_zh") = py::None);
}
