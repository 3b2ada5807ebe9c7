#include "named_which.h"

#include "../text.h"
#include "exclusions.h"
#include "members_apart.h"
#include "members_set_against.h"

namespace kelvra::corvane {

py::Str ranked_among_named_zh(const py::Str& word, const py::List& members, const py::Object& limit,
                              std::int64_t rows, bool priced, bool place) {
  // 排名第2 among three: the rows down to that place, whose note tells which row answers.
  if (place)
    return py::format(
        "用户要求的是点名成员之间的排名（{}）：本次只在{}之中排序，名次是它们之间的先后，不是在全部成员"
        "中的名次。",
        word, py::Str("；").join(members));
  // 谁第一 and 哪个卖得好 ask for the one that leads, whether or not a limit was read; 排名 for
  // every place.
  const bool which = word.starts_with("谁") || word.starts_with("哪");
  const bool uncut = !limit.truthy() || limit.to_int() >= rows;
  py::Str taken;
  if (!uncut && limit.to_int() > 1)
    taken = py::format(
        "所问的是排在前 {0} 的行，其余行只作参照；其后的行与第 {0} 行数值相同时与它并列，须一并说明。",
        limit);
  else if (!uncut || which)
    taken =
        priced
            ? py::Str(
                  "所问的是按比值排在最前的一行，其余行只作参照；几行比值相同时并列第一，须一并写出，不得只报其中一行。")
            : py::Str(
                  "所问的是排在最前的一行，其余行只作参照；几行数值相同时并列第一，须一并写出，不得只报其中一行。");
  return py::format(
      "用户要求的是点名成员之间的排名（{}）：本次只返回{}各自的行{}，名次是它们之间的先后，不是在全部成员"
      "中的名次。{}",
      word, py::Str("；").join(members), priced ? "，按每行算出的比值排定" : "并排序", taken);
}

bool rank_rows_of_named(py::Dict contract, py::Dict execution, const py::Str& text) {
  const auto found = execution.get("query_template").try_as<py::Dict>();
  if (!found || !found->get("orderBy").truthy()) return false;
  py::Dict query_template = *found;
  const std::optional<py::Match> word = ranks_named(text);
  if (!word) return false;
  std::vector<py::Str> fields;
  for (const py::Object& dimension : list_at(query_template, "dimensions"))
    fields.push_back(text_of(dimension.get("field")));
  // One field's rows, each a member named: more fields would rank pairs the question never named.
  if (fields.size() != 1) return false;
  py::List members;
  std::int64_t rows = 0;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const py::Object named = entry.get("resolved_value");
    if (leaves_out(entry) || !named.is<py::List>() || named.as<py::List>().size() < 2 ||
        !(text_of(entry.get("field_name")) == fields.front()))
      continue;
    members.append(py::Str("、").join(named.as<py::List>()));
    rows = static_cast<std::int64_t>(named.as<py::List>().size());
  }
  if (members.empty()) return false;
  // 前2, 排名第2: the rows down to the places asked are those of the members named already.
  const py::Object limit = query_template.get("limit");
  if (limit.truthy() && limit.to_int() > 1) return false;
  if (limit.truthy() && limit.to_int() < rows) query_template.set("limit", py::None);
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List told = list_at(answer, "required_disclosures_zh");
  // 美国和日本加起来跟加拿大比谁多: the members' sum is set against the other, and no member
  // alone leads; the sum's own note tells how.
  const std::optional<MembersSetAgainst> against = members_set_against(text);
  told.append(against ? against->note_zh
                      : ranked_among_named_zh(word->text(), members, limit, rows, false, false));
  answer.set("required_disclosures_zh", told);
  return true;
}

}  // namespace kelvra::corvane
