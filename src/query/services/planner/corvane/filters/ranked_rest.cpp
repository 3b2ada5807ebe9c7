/*
 * Turns a plan for one total into one row per member of a field, sorted and cut by the rank that
 * the question asks for. The entry points differ in how they find the field and word the note: two
 * of them read it from the plan's single filter, one is handed it. All end in rank_rows, which
 * edits the query template inside the plan and passes the notes on for the answer.
 */
#include "ranked_rest.h"

#include "../contract/order.h"
#include "../text.h"
#include "exclusions.h"
#include "outcomes.h"

namespace kelvra::corvane {

namespace {

bool rank_rows(const py::Dict& contract, const py::Dict& execution, const py::Str& query,
               const Whole& rows, const py::Str& note) {
  py::Dict query_template = execution.at("query_template").as<py::Dict>();
  if (!list_at(query_template, "dimensions").empty()) return false;
  const std::vector<py::Dict> metrics = dicts_at(execution, "metrics");
  const std::vector<py::Dict> date_fields = dicts_at(execution, "date_fields");
  // The template has no dimensions at this point, so the field is described by hand as the one
  // dimension to come. The order is thus worked out for the rows as they will be after the
  // breakdown.
  const std::vector<py::Dict> ranked{py::Dict{{"field_name", rows.field},
                                              {"label_zh", rows.label},
                                              {"is_formula", false},
                                              {"is_snapshot", false}}};
  const OrderAndLimit order =
      resolve_order_and_limit(query, ranked, metrics, day_rows(ranked, date_fields));
  // The last way out before the plan is edited: a new refusal belongs above here, or false would
  // leave a half-changed plan.
  if (order.order_by.is_none()) return false;
  break_down_by(contract, execution, query_template, rows);
  drop_the_one_total_note(contract);
  query_template.set("orderBy", order.order_by);
  query_template.set("limit", order.limit);
  std::vector<py::Str> told{note};
  // The caller's note stays first, and of the order's four notes those left empty are skipped.
  for (const py::Str* note :
       {&order.reason, &order.ranked_by, &order.figure_note, &order.direction_note}) {
    if (!note->empty()) told.push_back(*note);
  }
  disclose(contract, told);
  return true;
}

}  // namespace

bool rank_the_rest(const py::Dict& contract, const py::Dict& execution, const py::Str& query,
                   const Whole& rows) {
  return rank_rows(
      contract, execution, query, rows,
      py::format(
          "原文的排名没有写明按什么排，要排除的是{0}：本次在其余的{0}中排名，结果每个{0}一行。",
          rows.label));
}

bool rank_the_members_left(const py::Dict& contract, const py::Dict& execution,
                           const py::Str& query) {
  const py::List filters = list_at(execution, "resolved_component_filters");
  if (filters.size() != 1 || !leaves_out(filters.item(0))) return false;
  const py::Dict record = filters.item(0).as<py::Dict>();
  const Whole rows{text_of(record.get("field_name")), text_of(record.get("label_zh")), py::None,
                   ""};
  return rank_the_rest(contract, execution, query, rows);
}

bool rank_the_members_named(const py::Dict& contract, const py::Dict& execution,
                            const py::Str& query) {
  const py::List filters = list_at(execution, "resolved_component_filters");
  if (filters.size() != 1 || !filters.item(0).is<py::Dict>()) return false;
  const py::Dict record = filters.item(0).as<py::Dict>();
  const py::Object requested = record.get("requested_value");
  const auto members = record.get("resolved_value").try_as<py::List>();
  // One string bound to two or more members is needed, since a single member gives nothing to
  // rank.
  if (!requested.is<py::Str>() || !members || members->size() < 2) return false;
  const py::Str label = text_of(record.get("label_zh"));
  std::vector<py::Str> named;
  for (const py::Object& member : *members) named.push_back(text_of(member));
  // 日本和加拿大本月销量前3 lists the members themselves, and names no rows to rank; nor does
  // 星禾和远川本月销售额前两名, which may rank the two shops or their channels.
  const py::Str written = text_of(requested);
  // The written name must not hold a member's full name: 星禾 does not contain 星禾-美国, so it passes.
  if (std::ranges::any_of(named, [&](const py::Str& member) { return written.contains(member); }))
    return false;
  if (written.split(py::Str("、")).size() > 1) return false;
  const Whole rows{text_of(record.get("field_name")), label, py::None, ""};
  // These placeholders are unnumbered and filled in turn, so label is passed once for each place
  // it appears.
  return rank_rows(
      contract, execution, query, rows,
      py::format("原文没有写明要排的是哪些行，它写的“{}”对应{}个{}（{}）：本次在这些{}之间"
                 "排名，结果每个{}一行；作答时须说明排的是{}。",
                 text_of(requested), named.size(), label, quoted_list(named), label, label, label));
}

}  // namespace kelvra::corvane
