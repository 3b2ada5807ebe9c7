/*
 * Plans a question and, if the plan is a planned dataset query with a filled-in template, runs it;
 * other plans go back unchanged. Fewer than two entries in query_templates mean one run, whose
 * result is the answer. Otherwise each template gets its own deep copy of the plan, narrowed to
 * that template, stamped again and executed. The results are gathered in a copy of the plan, along
 * with rules for comparing them.
 */
#include "flow.h"

#include "extension/path.h"
#include "plan.h"
#include "services.h"

namespace kelvra::entry {
namespace {

constexpr py::Import deep_copy{"copy", "deepcopy"};

constexpr const char* COMPARISON_RULES_ZH[] = {
    "实际币种只认各结果 result_disclosures.currency；与请求不一致时停止金额对比并披露差异。",
    "读取各 full_result_file 后，先确认共同维度键和非金额指标一致，再按共同维度关联。",
    "金额只使用对应币种的服务端查询结果；禁止外部汇率、模型汇率或本地换算。",
};

py::Str requested_currency(const py::Object& query_template) {
  return query_template.get("globalCurrency").text().upper();
}

}  // namespace

py::Dict run_flow(const py::Str& request, const py::Str& user_email, const py::Object& base_dir,
                  const py::Object& requested_fields, const ExecutionOptions& options,
                  const py::Object& query_manager) {
  const py::Object qm = manager_or_default(query_manager);
  const py::Dict contract =
      run_plan(request, user_email, base_dir, requested_fields, std::nullopt, qm);
  if (contract.get("query_mode") != py::Str("dataset_query") ||
      contract.get("status") != py::Str("planned")) {
    return contract;
  }
  const py::Dict execution_ref = contract.get("execution_ref").dict_or_empty();
  // A plan that still waits for its template (a platform enumeration, say) is handed back as it is.
  if (!execution_ref.get("query_template").is<py::Dict>()) return contract;
  const py::Object templates = execution_ref.get("query_templates");
  // A list with a single template needs no narrowing, so the contract runs with its original stamp
  // and result folder.
  if (!templates.is<py::List>() || templates.size() < 2) {
    return execute_planned_contract(contract, qm, options);
  }
  // This has to come before the loop: each copy gets a new stamp, after which an earlier change to
  // the plan would no longer show.
  if (!plan_integrity.attr("verify")(contract).truthy()) {
    throw py::Error(py::ValueError, "多币种规划完整性校验失败，请重新运行规划器");
  }
  py::List currency_results;
  py::List requested_codes;
  bool all_match = true;
  for (const py::Object& query_template : templates.as<py::List>()) {
    if (!query_template.is<py::Dict>())
      throw py::Error(py::ValueError, "多币种规划包含无效查询模板");
    const py::Str currency = requested_currency(query_template);
    if (currency.empty()) throw py::Error(py::ValueError, "多币种规划模板缺少 globalCurrency");
    // Deep, because the edits below reach into the nested execution_ref, which later rounds and
    // the answer still read from the contract.
    const py::Object child = deep_copy(contract);
    const py::Object child_reference = child.item("execution_ref");
    child_reference.set_item("query_template", deep_copy(query_template));
    child_reference.as<py::Dict>().pop("query_templates");
    // Attached after both edits, so that the stamp is made from the child's final content.
    plan_integrity.attr("attach")(child);
    ExecutionOptions child_options = options;
    // Each currency writes to its own subfolder: USD goes to currency_usd under the caller's
    // folder.
    if (!options.result_dir.is_none()) {
      child_options.result_dir =
          py::Path(options.result_dir) / (py::Str("currency_") + currency.lower());
    }
    const py::Dict result = execute_planned_contract(child.as<py::Dict>(), qm, child_options);
    const py::Object returned = result.get("result_disclosures").dict_or_empty().get("currency");
    // A missing or different currency does not stop the run; it is recorded and makes all_match
    // false.
    const bool matches = returned == currency;
    all_match = all_match && matches;
    requested_codes.append(currency);
    currency_results.append(py::Dict{{"requested_currency", currency},
                                     {"returned_currency", returned},
                                     {"currency_matches_request", matches},
                                     {"result", result}});
  }
  py::Dict answer = contract.copy();
  answer.set("multi_currency", true);
  answer.set("requested_global_currencies", requested_codes);
  answer.set("currency_results", currency_results);
  // comparison_ready stays false even when the currencies match, because dimension keys and
  // non-money metrics are not compared here; rules_zh leaves that to the reader.
  answer.set("comparison_contract",
             py::Dict{{"service_queries_complete", currency_results.size() == templates.size()},
                      {"currency_validation_passed", all_match},
                      {"comparison_ready", false},
                      {"alignment_validation_required", all_match},
                      {"rules_zh", py::List::from(COMPARISON_RULES_ZH, [](const char* rule) {
                         return py::Str(rule);
                       })}});
  return answer;
}

}  // namespace kelvra::entry
