#include "tie_at_cut.h"

#include <algorithm>

#include "../text.h"

namespace kelvra::corvane {
namespace {

// Whether a field of the template is the one that the rows key by `name`.
bool names_field(const py::Object& record, const py::Str& name) {
  return text_of(record.get("field")) == name || text_of(record.get("alias")) == name;
}

}  // namespace

py::Dict tell_tie_at_cut(py::Dict contract) {
  py::Dict execution = dict_at(contract, "execution_ref");
  const bool widened = execution.pop(LIMIT_WIDENED).truthy();
  if (contract.get("status") != py::Str("planned")) return contract;
  const py::Dict query_template = dict_at(execution, "query_template");
  const py::Object limit = query_template.get("limit");
  if (!limit.is_int() || limit.to_int() < 1 || list_at(query_template, "orderBy").empty())
    return contract;
  // A page further on is no first places; a limit widened for rows left out is cut again by the
  // answer, whose own note says how.
  if (const py::Object offset = query_template.get("offset");
      offset.truthy() && offset.to_int() > 0)
    return contract;
  if (widened) return contract;
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List told = list_at(answer, "required_disclosures_zh");
  const py::Object order = list_at(query_template, "orderBy").item(0);
  const py::Str field = order.is<py::Dict>() ? text_of(order.get("field")) : py::Str();
  // Rows sorted by the one field they are by (按ASIN升序前3个) each hold a value of their own: no
  // two tie.
  const py::List dimensions = list_at(query_template, "dimensions");
  if (dimensions.size() == 1 && names_field(dimensions.item(0), field)) return contract;
  // Rows ranked from the lowest of a figure take their places from the bottom: 最低的3个 ties at
  // its third lowest. Sorted by a field of their own, from A or the earliest, they are no lowest.
  const bool figure =
      std::ranges::any_of(list_at(query_template, "metrics"),
                          [&](const py::Object& metric) { return names_field(metric, field); });
  const bool lowest = figure && !order.get("desc").truthy();
  if (limit.to_int() == 1) {
    told.append(py::format(
        "本次按名次只取排在{0}的 1 行：其后与它数值相同的行与它并列{1}，但不在返回的行中；执行时会再查排在"
        "其后的行，有并列时执行结果的 tie_at_limit_zh 会写明并列的行。作答前须先看有无这一说明：有时须说明"
        "{1}有并列并写出并列的行，不得只报所列的一行；没有时即{1}没有并列。",
        lowest ? "最低" : "最前", lowest ? "最低" : "第一"));
  } else if (lowest) {
    told.append(py::format(
        "本次按名次从低往上只取最低的 {0} 行：从低往上数第 {0} 行之后与它数值相同的行与它并列，但不在返回"
        "的行中；执行时会再查排在其后的行，有并列时执行结果的 tie_at_limit_zh 会写明并列的行。作答前须先看有"
        "无这一说明：有时须说明从低往上数第 {0} 名（倒数第 {0} 名）有并列并写出并列的行，不得说所列的行就是"
        "全部最低的 {0} 名；没有时即倒数第 {0} 名没有并列。",
        limit));
  } else {
    told.append(py::format(
        "本次按名次只取前 {0} 行：第 {0} 行之后与它数值相同的行与它并列，但不在返回的行中；执行时会再查排在"
        "其后的行，有并列时执行结果的 tie_at_limit_zh 会写明并列的行。作答前须先看有无这一说明：有时须说明"
        "第 {0} 名有并列并写出并列的行，不得说所列的行就是全部前 {0} 名；没有时即第 {0} 名没有并列。",
        limit));
  }
  answer.set("required_disclosures_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
