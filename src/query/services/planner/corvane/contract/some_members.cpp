#include "some_members.h"

#include <algorithm>

#include "../filters/departments.h"
#include "../filters/outcomes.h"
#include "../text.h"
#include "extension/algorithm.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

constexpr const char* SOME_MEMBERS_ZH =
    "原文“{0}”没有指明是哪些{1}：结果列出本次的时间和筛选范围内当前账号可见、有数据的每个{1}各自的"
    "数值；作答时须说明原文未指明具体的{1}，由用户从中挑选，不得把这些行或其合计当作用户所指的那几个"
    "{1}的数值。";

// Longest first: 一部分 before 部分.
constexpr std::u32string_view SOME[] = {U"一部分", U"部分", U"有些", U"某些",
                                        U"某几个", U"个别", U"有的"};
// Before 有的, these make it all or none: 所有的渠道, 没有的渠道.
constexpr std::u32string_view NOT_SOME_BEFORE = U"所没";

struct Named {
  py::Str label;    // of the plan's dimension
  py::Str written;  // the word that names it, as sellers write it: 站点, ASIN
  std::size_t end;  // of that word
};

// The plan's dimension that the field word at `at` of `text` names: by its label written there
// itself (部分渠道), or by a seller's word for it (部分站点 for 国家).
std::optional<Named> dimension_at(std::u32string_view text, std::size_t at,
                                  const py::List& dimensions) {
  const std::u32string_view rest = text.substr(at);
  for (const py::Object& dimension : dimensions) {
    const py::Str label = text_of(dimension.get("label_zh"));
    const planner::Text written = normalize(label).code_points();
    if (!written.empty() && rest.starts_with(written))
      return Named{label, label, at + written.size()};
    for (const FieldWord& word : FIELD_WORDS) {
      if (!rest.starts_with(word.word)) continue;
      if (std::ranges::any_of(word.label_words, [&](std::u32string_view part) {
            return planner::TextView(written).find(part) != planner::TextView::npos;
          }))
        return Named{label, py::Str(word.display), at + word.word.size()};
    }
  }
  return std::nullopt;
}

}  // namespace

py::Dict read_some_members(py::Dict contract, planner::Ledger& ledger) {
  if (contract.get("status") != py::Str("planned")) return contract;
  const py::Dict execution = dict_at(contract, "execution_ref");
  const py::List dimensions = list_at(execution, "dimensions");
  if (dimensions.empty()) return contract;
  // 部分ASIN销量前三: the rank keeps some rows, not one of every member, and is left to ask.
  if (dict_at(execution, "query_template").get("limit").is_int()) return contract;
  const planner::Text text = ledger.text().code_points();
  const std::u32string_view view(text);
  std::vector<py::Str> told;
  for (std::size_t at = 0; at < view.size(); ++at) {
    const auto some = std::ranges::find_if(
        SOME, [&](std::u32string_view word) { return view.substr(at).starts_with(word); });
    if (some == std::end(SOME)) continue;
    if (*some == U"有的" && at > 0 && NOT_SOME_BEFORE.find(view[at - 1]) != NOT_SOME_BEFORE.npos)
      continue;
    // 销售一部分渠道: the department 销售一部, whose rows are by channel.
    if (*some == U"一部分" && !some_of_them_at(ledger.text(), at)) {
      at += some->size() - 1;
      continue;
    }
    std::size_t field = at + some->size();
    if (field < view.size() && view[field] == U'的') ++field;
    const std::optional<Named> named = dimension_at(view, field, dimensions);
    if (!named) continue;
    ledger.read({at, at + some->size()});
    const py::Str written = ledger.text().slice(at, field) + named->written;
    const py::Str& label = named->label;
    at = named->end - 1;
    if (contains(told, label)) continue;
    told.push_back(label);
    disclose(contract, {py::format(SOME_MEMBERS_ZH, written, label)});
  }
  return contract;
}

}  // namespace kelvra::corvane
