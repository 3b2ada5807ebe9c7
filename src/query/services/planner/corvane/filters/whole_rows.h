// The whole that a member's share, place or bound stands in: the field whose filter keeps the
// template to the member, and the rows of all of that field's members, which answer it.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The rank reader's note for a total of one row, which no longer stands once the rows are widened.
inline constexpr std::string_view ONE_TOTAL_ROW_ZH =
    "用户要求了排序或行数限制，但本次查询没有拆分维度";

// The threshold reader's note for a bound on the one total row (上个月销售额过千了吗), and what of
// it no longer stands once the rows are widened: the bound is then held to the member's row.
inline constexpr std::string_view TOTAL_BOUND_ZH = "用户问的是整体数值是否满足条件";
inline constexpr std::string_view ONE_ROW_ZH = "本次不拆分、只返回一行整体数值";
inline constexpr std::string_view THAT_VALUE_ZH = "以该数值与条件比较";
inline constexpr std::string_view NO_JUDGEMENT_ZH = "不得只报数值而不作判断";

struct Whole {
  py::Str field;
  py::Str label;
  py::Object members;  // as the filter kept them: one value, or a list
  py::Str within;      // the member of another field that the whole lies in, as shown, or ""
};

// The value under `key` of each record, as text.
std::vector<py::Str> fields_of(const py::List& records, const char* key);

// The one field whose filter the share or place widens: a field that the rows are also broken down
// by (在所有ASIN里), or with no breakdown, the only field filtered.
std::optional<Whole> whole_of(const py::Dict& execution, const py::Dict& query_template,
                              const py::Str& query);

// The answer's disclosures without the rank reader's note on the one total row, which no longer
// stands once the rows are widened or the plan asks.
py::List drop_the_one_total_note(const py::Dict& contract);

// Whether the template's rows are only its total: no dimension but days.
bool only_the_total(const py::Dict& execution, const py::Dict& query_template);

// The filter lines of the model's `view` without those of the field of `whole`, which is read
// whole once widened: its members are rows to read, not a filter.
py::List filter_lines_without(const py::Dict& view, const Whole& whole);

// Takes the filters on `field` out of the template: its rows are read whole.
void drop_filters_on(py::Dict query_template, const py::Str& field);

// Tells in the model's view how the rows of the field of `whole` are read once widened: `line`
// stands after the other filter lines, in place of that field's.
void tell_rows_read(py::Dict contract, const Whole& whole, const py::Str& line);

// Makes the field of `whole` a dimension of the template, of the plan and of the model's view.
void break_down_by(py::Dict contract, py::Dict execution, py::Dict query_template,
                   const Whole& whole);

// Takes the field of `whole` out of the dimensions of the template, of the plan and of the model's
// view: a field word of the share's whole (占本部门) was read as rows by it.
void drop_the_breakdown_by(py::Dict contract, py::Dict execution, py::Dict query_template,
                           const Whole& whole);

}  // namespace kelvra::corvane
