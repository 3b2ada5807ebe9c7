// entry: where everything outside the planner plans a data question and runs a planned one. It
// holds the planner's callbacks for one request (metadata refresh, permission enumeration with its
// local fallback) and the executor of planned contracts (page completion, order repair, currency,
// evidence and result files).
#include "extension/module.h"

#include "../common/requested_fields.h"
#include "flow.h"
#include "plan.h"
#include "services.h"

using namespace kelvra;
using namespace kelvra::entry;

namespace {

constexpr const char* QUERY = "kelvra.query.services.";

// The joined string is a temporary that lives until the end of the full expression, so the pointer
// from c_str stays valid throughout the import call.
py::Object import_query_module(const char* name) {
  return py::import_module((std::string(QUERY) + name).c_str());
}

// Unwraps the converted requested fields for run_plan. The parameters must stay in the order in
// which the module definition below lists their Python names.
py::Dict plan(const py::Str& request, const py::Str& user_email, const py::Object& base_dir,
              const RequestedFields& requested_fields, std::optional<std::int64_t> top_n,
              const py::Object& query_manager) {
  return run_plan(request, user_email, base_dir, requested_fields.items, top_n, query_manager);
}

// Packs the four execution settings into one struct. The limit takes effect through these options
// only, since run_flow plans without a top_n.
py::Dict flow(const py::Str& request, const py::Str& user_email, const py::Object& base_dir,
              const RequestedFields& requested_fields, std::optional<std::int64_t> limit,
              std::optional<py::List> order_by, std::optional<std::int64_t> offset,
              const py::Object& result_dir, const py::Object& query_manager) {
  const ExecutionOptions options{
      .limit = limit, .order_by = order_by, .offset = offset, .result_dir = result_dir};
  return run_flow(request, user_email, base_dir, requested_fields.items, options, query_manager);
}

}  // namespace

KELVRA_MODULE(entry, m) {
  m.doc("Plans a data question for one account, and runs a planned one.");
  // Each constant takes its name from the global object that stands for it, so the name is written
  // in one place only.
  m.constant(QueryManager.name(), import_query_module("manager").attr("QueryManager"));
  m.constant(invalidate_metadata_cache.name(),
             import_query_module("metadata_cache").attr("invalidate_metadata_cache"));
  // Here the global's name is also the module's name: one called plan_integrity imports
  // kelvra.query.services.planner.plan_integrity. A global named differently from its module
  // cannot join this list.
  for (const py::Global* module : {&enum_cache, &evidence_contract, &plan_integrity, &corvane}) {
    m.constant(module->name(),
               import_query_module((std::string("planner.") + module->name()).c_str()));
  }
  // Bound apart from the loop because the constant is a class inside a module, not the module
  // itself.
  m.constant(MetadataAdapter.name(),
             import_query_module("planner.metadata_adapter").attr("MetadataAdapter"));

  // Everything after request is passed by keyword. user_email has no default, so a caller has to
  // name the account, while the rest may be left out.
  m.def<&plan>("run_plan", "Plans a question; never executes a query.", "request", py::keyword_only,
               "user_email", py::arg("base_dir") = py::None,
               py::arg("requested_fields") = py::Tuple(), py::arg("top_n") = py::None,
               py::arg("query_manager") = py::None);
  m.def<&flow>("run_flow", "Plans a question and runs the plan when it is an executable query.",
               "request", py::keyword_only, "user_email", py::arg("base_dir") = py::None,
               py::arg("requested_fields") = py::Tuple(), py::arg("limit") = py::None,
               py::arg("order_by") = py::None, py::arg("offset") = py::None,
               py::arg("result_dir") = py::None, py::arg("query_manager") = py::None);
}
