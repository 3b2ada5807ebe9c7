#include "execution.h"

#include <algorithm>

#include "../common/unit_labels.h"
#include "data_days.h"
#include "empty_levels.h"
#include "empty_result.h"
#include "extension/clock.h"
#include "extension/path.h"
#include "member_days.h"
#include "order.h"
#include "pages.h"
#include "services.h"
#include "short_result.h"
#include "tied_rows.h"

namespace kelvra::entry {
namespace {

constexpr std::size_t EVIDENCE_ERROR_LENGTH = 120;
constexpr std::size_t FILE_ERROR_LENGTH = 160;
constexpr int MOST_NAME_COLLISIONS = 1000;

void stamp(const py::Dict& contract) { plan_integrity.attr("attach")(contract); }

// Whether every figure of the plan is a count or a level (销量, 可售库存), which has no currency.
bool counts_only(const py::Dict& execution_ref) {
  const auto metrics = execution_ref.get("metrics").try_as<py::List>();
  return metrics && !metrics->empty() && std::ranges::all_of(*metrics, [](const py::Object& item) {
           const auto metric = item.try_as<py::Dict>();
           const auto label = metric ? metric->get("label_zh").try_as<py::Str>() : std::nullopt;
           return label && planner::counts_things(*label);
         });
}

// The currency rule of the answer. Counts and levels carry none, whatever the backend declares:
// their rule says so rather than ask for a currency to be written beside them.
py::Str currency_disclosure(const std::optional<py::Str>& currency, bool counts) {
  if (counts) {
    return "本次所查的都是数量，不是金额，没有币种：执行结果中声明的币种只适用于金额，作答时不得给这些数值标注币种";
  }
  if (currency && !currency->empty()) {
    return py::Str("本次金额币种为 ") + *currency +
           "：结论首句、结果表头和导出口径页必须写明该币种；禁止参考外部汇率折算或跨币种相加，需要其他币种时重新发起带币种意图的查询";
  }
  return "本次返回未声明币种：只能如实说明未声明，禁止按字段名后缀、数据集习惯或历史会话推断具体货币";
}

// Creates the file exclusively: a second result of the same second gets a suffix, never the
// first one's name. The rows are the user's, so the file and the folders made for it are private.
py::Str write_result_file(const py::Object& result_dir, const py::Str& content) {
  const py::Path directory(result_dir);
  directory.make_directories(py::PRIVATE_DIRECTORY);
  const py::Str stem =
      py::Str("query_result_") + py::Int(static_cast<std::int64_t>(py::unix_time())).str();
  for (int attempt = 0;; ++attempt) {
    const py::Str name = attempt == 0 ? stem + ".json" : py::format("{}_{}.json", stem, attempt);
    const py::Path path = directory / name;
    try {
      path.create_text(content, py::PRIVATE_FILE);
    } catch (const py::Error& error) {
      if (!error.is(py::FileExistsError) || attempt >= MOST_NAME_COLLISIONS) throw;
      continue;
    }
    return path.str();
  }
}

// The caller's limit, offset and order go into the template, which is stamped again.
void apply_overrides(const py::Dict& contract, py::Dict query_template,
                     const ExecutionOptions& options) {
  bool changed = false;
  if (options.limit) {
    query_template.set("limit", *options.limit);
    changed = true;
  }
  if (options.offset) {
    query_template.set("offset", *options.offset);
    changed = true;
  }
  if (options.order_by && !options.order_by->empty()) {
    query_template.set("orderBy", *options.order_by);
    changed = true;
  }
  if (changed) stamp(contract);
}

py::Str repaired_order_statement(const py::Dict& note) {
  const bool requery = note.get("strategy").str().contains("requery");
  const bool partial = requery && !note.get("covers_full_result").is_true();
  py::Str text = py::Str("服务端排序未生效（已知缺陷），本执行器已") +
                 (requery ? "按总行数取全量后本地排序取前N" : "本地重排") +
                 "，结论中必须披露该兜底行为";
  if (partial) text += "；本次重查窗口未覆盖全部结果，前N可能不精确，必须如实声明";
  return text;
}

// Checks that the template's order took effect, repairs it when it did not, and says which.
py::List settle_order(const py::Object& query_manager, const py::Dict& query_template,
                      const py::Dict& execution_ref, const py::Object& run_result, py::List rows,
                      const Page& page, bool completed, py::Dict& disclosures) {
  const py::Object order = query_template.get("orderBy");
  if (!order.truthy()) return rows;
  std::optional<py::Dict> note;
  std::optional<py::Str> tie_note;
  if (!rows.empty()) {
    // The completion limit is no row limit that anyone asked for.
    std::optional<std::int64_t> limit;
    const py::Object planned_limit = query_template.get("limit");
    if (!completed && planned_limit.truthy()) limit = planned_limit.to_int();
    OrderRepair repair = apply_order_fallback(query_manager, query_template, rows,
                                              order.as<py::List>(), page.countable_total(), limit);
    rows = repair.rows;
    note = repair.note;
    if (const auto tie =
            tie_at_limit_zh(rows, repair.tied, repair.tied_whole, query_template, execution_ref))
      tie_note = *tie;
  }
  if (note) {
    write_result_rows(run_result, rows);
    disclosures.set("order_fallback", *note);
    disclosures.set("order_disclosure_zh", repaired_order_statement(*note));
    disclosures.set("row_count_returned", rows.size());
  } else {
    const py::Object first = order.item(0);
    disclosures.set("order_disclosure_zh", py::Str("排序已生效：按 ") + first.item("field").str() +
                                               " " + (first.get("desc").truthy() ? "DESC" : "ASC"));
  }
  if (tie_note) disclosures.set("tie_at_limit_zh", *tie_note);
  return rows;
}

// A note on the rows that the plan could not know goes to the answer's own notes, which the plan
// already told of it: the plan and its answer share them.
void tell_answer(const py::Dict& contract, const py::Str& note) {
  auto answer = contract.get("answer_contract").try_as<py::Dict>();
  if (!answer) return;
  auto notes = answer->get("required_disclosures_zh").try_as<py::List>();
  if (!notes) {
    notes = py::List();
    answer->set("required_disclosures_zh", *notes);
  }
  for (const py::Object& told : *notes)
    if (told == note) return;
  notes->append(note);
}

struct Evidence {
  py::Object contract;  // a dict, or None
  py::Object error;     // the builder's error, or None
};

// The evidence builder never fails an execution.
Evidence evidence_of(const py::Object& run_result, const py::Dict& contract) {
  const py::Object model_view = contract.get("model_view");
  const py::Str dataset_name =
      model_view.is<py::Dict>() ? model_view.get("dataset_name_zh", "").str() : py::Str();
  try {
    const py::Object built = evidence_contract.attr("build_evidence_contract")(
        run_result, py::arg("dataset_name_zh") = dataset_name);
    if (built.is_none() || built.is<py::Dict>()) return {built, py::None};
    return {py::None, py::Str("evidence contract is not a mapping")};
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    return {py::None, error.message().head(EVIDENCE_ERROR_LENGTH)};
  }
}

}  // namespace

py::Dict execute_planned_contract(const py::Dict& contract, const py::Object& query_manager,
                                  const ExecutionOptions& options) {
  const py::Object reference = contract.get("execution_ref");
  const py::Dict execution_ref = reference.truthy() ? reference.as<py::Dict>() : py::Dict();
  auto query_template = execution_ref.get("query_template").try_as<py::Dict>();
  if (query_template) apply_overrides(contract, *query_template, options);
  const py::Object reported_limit = query_template ? query_template->get("limit") : py::Object();

  py::Object run_result = query_manager.call("run_query_template", execution_ref);
  Page page = extract_result_page(run_result);
  // Neither the caller nor the planner asked for a row limit: the whole result, not the
  // backend's default page.
  bool completed = false;
  const std::optional<std::int64_t> first_total = page.countable_total();
  if (!options.limit && (!options.offset || *options.offset == 0) && first_total &&
      *first_total > static_cast<std::int64_t>(page.rows.size()) && query_template &&
      query_template->get("limit").is_none()) {
    query_template->set("limit", std::min(*first_total, AUTO_COMPLETE_LIMIT_CAP));
    stamp(contract);
    run_result = query_manager.call("run_query_template", execution_ref);
    page = extract_result_page(run_result);
    completed = true;
  }
  const std::optional<std::int64_t> total = page.countable_total();
  py::Dict disclosures{{"row_count_returned", page.rows.size()},
                       {"total_count", page.total},
                       {"truncated", total && static_cast<std::int64_t>(page.rows.size()) < *total},
                       {"auto_complete_applied", completed},
                       {"limit", reported_limit}};
  if (!run_result.is<py::Dict>()) {
    throw py::Error(py::TypeError,
                    py::format("response must be a dict, not {}", run_result.type_name()));
  }
  const std::optional<py::Str> currency = extract_currency(run_result);
  disclosures.set("currency", currency);
  disclosures.set("currency_disclosure_zh",
                  currency_disclosure(currency, counts_only(execution_ref)));
  const py::List rows = query_template
                            ? settle_order(query_manager, *query_template, execution_ref,
                                           run_result, page.rows, page, completed, disclosures)
                            : page.rows;
  if (query_template) {
    if (const auto empty = empty_result_zh(rows, *query_template, execution_ref)) {
      disclosures.set("empty_result_zh", *empty);
    }
    // Only the planner's limit is one the question asked; a caller's page is not.
    const bool asked_limit = !options.limit && (!options.offset || *options.offset == 0);
    const auto short_of =
        asked_limit ? short_result_zh(rows, *query_template, execution_ref, total) : std::nullopt;
    if (short_of) disclosures.set("short_result_zh", *short_of);
    if (const auto empty = empty_levels_zh(rows, *query_template, execution_ref))
      tell_answer(contract, *empty);
    // The rows are every row the template selects where no limit but the completion's cut them.
    const bool truncated = total && static_cast<std::int64_t>(rows.size()) < *total;
    const bool rows_whole = !truncated && (!options.offset || *options.offset == 0) &&
                            (completed || query_template->get("limit").is_none());
    // The days of the window with data, then the members' days without rows among them.
    std::optional<py::Str> days =
        data_days_zh(query_manager, execution_ref, *query_template, rows, rows_whole);
    if (const auto gaps = member_days_zh(execution_ref, *query_template, rows, rows_whole))
      days = days ? *days + *gaps : *gaps;
    if (days) disclosures.set("data_days_zh", *days);
  }
  const Evidence evidence = evidence_of(run_result, contract);

  if (!options.result_dir.is_none()) {
    py::Dict content = run_result.as<py::Dict>().copy();
    content.set("rows_after_auto_complete", rows);
    const py::Str text = json::dump(content, {.indent = 1});
    try {
      disclosures.set("full_result_file", write_result_file(options.result_dir, text));
    } catch (const py::Error& error) {
      if (!error.is(py::OSError)) throw;
      disclosures.set("full_result_file", py::None);
      disclosures.set("full_result_file_error", error.message().head(FILE_ERROR_LENGTH));
    }
    write_result_rows(run_result, compact_preview(rows, RESULT_PREVIEW_ROWS));
  } else if (static_cast<std::int64_t>(rows.size()) > RESULT_PREVIEW_ROWS) {
    disclosures.set(
        "large_result_warning_zh",
        py::format(
            "本次返回 {} 行且未传 --result-dir，全量行已进入返回体；行数较大时建议携带 --result-dir 落盘并只读预览。",
            rows.size()));
  }
  py::Dict answer = contract.copy();
  answer.set("result", run_result);
  answer.set("result_disclosures", disclosures);
  if (!evidence.contract.is_none()) {
    answer.set("evidence_contract", evidence.contract);
  } else {
    answer.set("evidence_contract_error", evidence.error);
  }
  return answer;
}

}  // namespace kelvra::entry
