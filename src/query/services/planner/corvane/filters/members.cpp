#include "members.h"

#include <span>

#include "../contract/changes.h"
#include "../contract/order.h"
#include "../contract/ratios.h"
#include "../contract/summed_fields.h"
#include "../text.h"
#include "exclusions.h"
#include "follow_ups.h"
#include "member_base.h"
#include "members_apart.h"
#include "members_set_against.h"
#include "named_which.h"
#include "outcomes.h"
#include "ranked_members.h"
#include "shop_sites.h"

namespace kelvra::corvane {
namespace {

// Words that ask how far apart the members are: every member's row is kept, even under a rank of
// one (谁最高，高多少).
constexpr py::Regex HOW_FAR_RE{
    "差多少|差了多少|差了?几(?![倍天])|(?<![最至])(?:高|低|多|少|好|强|弱)出?了?多少(?:块钱|钱|块)?|"
    "(?<![最至])[多少]卖了?(?:多少|几(?![倍天]))|相差|差距|"
    "几倍|多少倍|(?<![a-z])(?:by\\s++how\\s++much|how\\s++much\\s++(?:more|less|higher|lower)|"
    "differences?|diff)(?![a-z])",
    py::Regex::IGNORE_CASE};

// How the filter stage writes the members it read: 九部、销售一部.
constexpr py::Regex MEMBER_SEPARATOR_RE{"、"};

// Whether the filter's members are the channels of the one shop the question names
// (星禾上月比上上月 涨了多少): one member, whose channels are no members compared unless its sites
// are asked (星禾的三个站哪个最高).
bool one_shop(const py::Dict& record, const py::List& members) {
  const py::Str requested = text_of(record.get("requested_value"));
  if (requested.empty() || requested.contains("、")) return false;
  const py::Str stem = requested + "-";
  return std::ranges::all_of(
      members, [&](const py::Object& member) { return text_of(member).starts_with(stem); });
}

// Each filter whose members are asked again in a clause of their own, with the clauses.
using Followed = std::vector<std::pair<py::Dict, std::vector<FollowUp>>>;

// 加拿大站上周销量多少 日本呢 asks each member again in a clause of its own.
Followed followed_members(const py::Dict& execution, const py::Str& query) {
  Followed followed;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record || leaves_out(entry)) continue;
    const std::vector<py::Str> written =
        MEMBER_SEPARATOR_RE.split(text_of(record->get("requested_value")));
    // 上周销量多少 日本呢 加拿大呢 asks every member's total first: the rows of all answer it.
    if (written.size() < 2 || follow_ups_after_none(query, written)) continue;
    if (auto asked = follow_ups(query, written); !asked.empty())
      followed.emplace_back(*record, std::move(asked));
  }
  return followed;
}

const std::vector<FollowUp>* follow_up_of(const Followed& followed, const py::Str& field) {
  const auto found = std::ranges::find_if(
      followed, [&](const auto& entry) { return text_of(entry.first.get("field_name")) == field; });
  return found == followed.end() ? nullptr : &found->second;
}

// 美国和日本哪个ASIN销量最高 asks which ASIN, over both countries: no row per country. Asked
// again of a member in a clause of its own, it asks which ASIN of each.
bool asks_which_over_all(const std::vector<py::Dict>& before, const py::Str& text,
                         const Followed& followed) {
  for (const py::Dict& dimension : before) {
    const py::Str label = normalize(dimension.get("label_zh"));
    for (const char* which : {"哪个", "哪一个", "哪家", "哪位", "哪款"}) {
      if (followed.empty() && !label.empty() && text.contains(py::Str(which) + label)) return true;
    }
  }
  return false;
}

// The rows that the members were given.
struct MemberRows {
  std::vector<py::Str> grouped;  // every field grouped by, those asked before first
  bool already = false;          // a field's word after each member made its rows already
  std::vector<std::pair<py::Str, py::Str>> listed_apart;  // each field's label and members
};

// Makes each field whose members are compared, listed or asked again a dimension of the plan.
MemberRows add_member_rows(py::Dict contract, py::Dict execution, py::Dict query_template,
                           const py::Str& query, const std::vector<py::Dict>& before,
                           const MembersAsked& asked, const Followed& followed) {
  MemberRows rows;
  for (const py::Dict& dimension : before)
    rows.grouped.push_back(text_of(dimension.get("field_name")));
  py::Dict model_view = dict_at(contract, "model_view");
  py::List dimensions = execution.set_default("dimensions", py::List()).as<py::List>();
  py::List template_dimensions =
      query_template.set_default("dimensions", py::List()).as<py::List>();
  py::List labels = model_view.set_default("dimensions", py::List()).as<py::List>();
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    // The members left once some are refused are no members compared: 除了九部 keeps the rest.
    if (!record || leaves_out(entry)) continue;
    const py::Object members = record->get("resolved_value");
    const py::Str field = text_of(record->get("field_name"));
    // A region or a shop named in one word (美加, 北美, 星禾) is one whole, not a list.
    const std::vector<py::Str> written =
        MEMBER_SEPARATOR_RE.split(text_of(record->get("requested_value")));
    // 上周销量多少 日本呢 加拿大呢 asks the whole first, which the rows of all answer: the
    // follow-up's rows are those of every member (上月销售额 加拿大和日本的销量分别多少 too).
    const bool after_none = written.size() > 1 && follow_ups_after_none(query, written);
    const bool listed_here = asked.listed && written.size() > 1 && !after_none;
    if (after_none || !members.is<py::List>() || members.as<py::List>().size() < 2 ||
        (one_shop(*record, members.as<py::List>()) && !names_shop_sites(query)) ||
        (!asked.apart && !listed_here && !follow_up_of(followed, field)))
      continue;
    // 远川渠道比星禾渠道高多少: the field's word after each member made its rows already.
    if (contains(rows.grouped, field)) {
      rows.already = true;
      continue;
    }
    rows.grouped.push_back(field);
    const py::Str label = text_of(record->get("label_zh"));
    if (listed_here && !follow_up_of(followed, field)) {
      // Each member as the rows name it (销售二部 for 二部), or as written where one stands for
      // several rows (a shop's channels).
      std::vector<py::Str> resolved;
      for (const py::Object& member : members.as<py::List>()) resolved.push_back(text_of(member));
      rows.listed_apart.emplace_back(
          label, quoted_list(resolved.size() == written.size() ? resolved : written));
    }
    dimensions.append(py::Dict{
        {"field_name", field}, {"label_zh", label}, {"is_formula", false}, {"is_snapshot", false}});
    template_dimensions.append(py::Dict{{"field", field}, {"alias", field}});
    if (!labels.contains(label)) labels.append(label);
  }
  return rows;
}

// The members ranked among themselves, each filter's joined: 九部、二部.
py::List ranked_members_of(const py::Dict& execution) {
  py::List ranked_members;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const py::Object members = entry.get("resolved_value");
    if (members.is<py::List>() && members.as<py::List>().size() > 1 && !leaves_out(entry))
      ranked_members.append(py::Str("、").join(members.as<py::List>()));
  }
  return ranked_members;
}

// How many rows the members ranked among themselves come back as: one for each of them, and for
// each pair where two fields' members are named.
std::int64_t ranked_rows(const py::Dict& execution) {
  std::int64_t rows = 1;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const py::Object members = entry.get("resolved_value");
    if (members.is<py::List>() && members.as<py::List>().size() > 1 && !leaves_out(entry))
      rows *= static_cast<std::int64_t>(members.as<py::List>().size());
  }
  return rows;
}

// The order and limit read for the rows before, and those read again for the members' rows.
struct Reordered {
  OrderAndLimit was;
  OrderAndLimit now;
};

// The order read for the rows before (a rank of one total ranks nothing) gives way to the order
// of the members' rows.
Reordered reorder(const py::Dict& execution, py::Dict query_template, const py::Str& query,
                  const py::Str& text, const std::vector<py::Dict>& before,
                  const Followed& followed, bool by_ratio, std::int64_t ranked) {
  const std::vector<py::Dict> metrics = dicts_at(execution, "metrics");
  const std::vector<py::Dict> date_fields = dicts_at(execution, "date_fields");
  OrderAndLimit was =
      resolve_order_and_limit(query, before, metrics, day_rows(before, date_fields));
  const std::vector<py::Dict> after = dicts_at(execution, "dimensions");
  // A rank asked again of a member (美国站卖得最好的ASIN 加拿大呢) runs within each member.
  const bool each_apart =
      (!followed.empty() && follow_up_of(followed, text_of(after.back().get("field_name")))) ||
      asks_each_in_english(query);
  OrderAndLimit now = resolve_order_and_limit(query, after, metrics, day_rows(after, date_fields),
                                              false, each_apart);
  // 这两个ASIN哪个单价最高: the price of a unit is taken of each member's row, and ranks them
  // there; an order by a figure would cut them to the row of another rank. A rank among the
  // members named (美国和日本谁第一) keeps the row of each, which the answer reads the first off.
  // A place among them (排名第2) keeps its limit, which its own note counts down to.
  const bool cuts_ranked =
      ranked > 0 && now.limit.truthy() && now.limit.to_int() < ranked && !now.place;
  // An order or a limit that the rows before were read to have and that the template lacks was
  // lifted on purpose (今年九部和二部哪个月最高 ranks months, which one day's row cannot give).
  const bool order_lifted = was.order_by.truthy() && !query_template.get("orderBy").truthy();
  const bool limit_lifted = was.limit.truthy() && !query_template.get("limit").truthy();
  query_template.set("orderBy", by_ratio || order_lifted ? py::Object() : now.order_by);
  query_template.set("limit", by_ratio || cuts_ranked || limit_lifted || HOW_FAR_RE.search(text)
                                  ? py::Object()
                                  : now.limit);
  return {std::move(was), std::move(now)};
}

// The notes of the answer before, with the order's note read for the rows before in place of the
// one read for the members' rows.
py::List reordered_disclosures(const py::Dict& answer, const Reordered& order) {
  py::List disclosures;
  for (const py::Object& text : list_at(answer, "required_disclosures_zh")) {
    if (order.was.reason.empty() || text != order.was.reason) disclosures.append(text);
  }
  if (!order.now.reason.empty()) disclosures.append(order.now.reason);
  return disclosures;
}

// Tells each member asked again in a clause of its own that was given rows here, and the period
// each compares where a follow-up clause asked it.
void tell_follow_ups(py::List& disclosures, const Followed& followed,
                     std::span<const py::Str> added, const py::Dict& execution,
                     const py::Str& query, bool period_asked_apart) {
  for (const auto& [record, asked] : followed) {
    const py::Str field = text_of(record.get("field_name"));
    if (!contains(added, field)) continue;
    const std::vector<py::Str> written =
        MEMBER_SEPARATOR_RE.split(text_of(record.get("requested_value")));
    disclosures.append(follow_up_disclosure_zh(asked, query, text_of(record.get("label_zh")),
                                               written,
                                               record.get("resolved_value").as<py::List>().size()));
    // 美国上个月和上上个月比 加拿大上个月呢 compares 美国's two periods: no member goes with one.
    const auto paired = period_asked_apart
                            ? follow_up_periods_zh(asked, written, dict_at(execution, "time_scope"))
                            : std::nullopt;
    if (paired) disclosures.append(*paired);
  }
}

// Tells that the members listed are answered each, not added up.
void tell_listed_apart(py::List& disclosures, const std::vector<py::Dict>& before,
                       const std::vector<std::pair<py::Str, py::Str>>& listed_apart) {
  py::List split_by;  // the rows asked besides the members' (各站: “国家”)
  for (const py::Dict& dimension : before)
    split_by.append(py::format("“{}”", text_of(dimension.get("label_zh"))));
  for (const auto& [label, members] : listed_apart) {
    disclosures.append(
        before.empty()
            ? py::format(
                  "原文列出了{1}，没有要求相加：本次按“{0}”分行返回，作答时须分别给出各自的结果，不得只"
                  "报它们的合计；如需合计，把各行相加并写明是合计。",
                  label, members)
            : py::format(
                  "原文列出了{1}并按{2}拆分，没有要求相加：本次每个{2}再按“{0}”分行返回，作答时须分别给"
                  "出{1}各自的结果，不得只报它们的合计；如需合计，把同一{2}的各行相加并写明是合计。",
                  label, members, py::Str("、").join(split_by)));
  }
}

// 多还是少, 放一起比比, 多多少: each member's row gives its side of the change or the gap. A word
// that orders the rows is none of them.
planner::Spans gap_words(const py::Str& query) {
  planner::Spans words = change_words(query);
  for (const planner::Span& gap : difference_words(query)) {
    if (std::ranges::none_of(words, [&](const planner::Span& word) {
          return gap.start < word.end && word.start < gap.end;
        }))
      words.push_back(gap);
  }
  std::ranges::sort(words, {}, &planner::Span::start);
  const planner::Spans sorting = order_words(query);
  std::erase_if(words, [&](const planner::Span& word) {
    return std::ranges::any_of(sorting, [&](const planner::Span& order) {
      return word.start < order.end && order.start < word.end;
    });
  });
  return words;
}

// 是二部的几倍, 加起来比加拿大多多少: the rows are worked into a ratio or a sum's gap, which
// its own note tells in place of the rows' gap. 本月美国和日本的销量是上个月的几倍, 销售额是销量的
// 几倍, 是全部的百分之几: what follows 是 or 比 is a period, a figure or the whole, which notes of
// their own tell, and no member named; there is no gap between the members' rows either, and its
// words leave `words`.
std::optional<MembersSetAgainst> members_against_members(const py::Dict& execution,
                                                         const py::Str& query,
                                                         planner::Spans& words) {
  // 美国加日本的销量比加拿大: where a plus joins members, read in `query` itself where
  // normalising keeps its places.
  planner::Spans pluses;
  if (normalize(query).size() == query.size()) {
    for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
      if (const auto record = entry.try_as<py::Dict>())
        extend(pluses, plus_words(query, text_of(record->get("requested_value")),
                                  figure_labels(execution)));
    }
  }
  std::optional<MembersSetAgainst> against = members_set_against(query, pluses);
  if (!against) return against;
  const py::Str other = query.slice(against->other.start, against->other.end);
  const bool named = std::ranges::any_of(
      list_at(execution, "resolved_component_filters"), [&](const py::Object& entry) {
        const auto record = entry.try_as<py::Dict>();
        if (!record || leaves_out(entry)) return false;
        return std::ranges::any_of(
            MEMBER_SEPARATOR_RE.split(text_of(record->get("requested_value"))),
            [&](const py::Str& member) {
              return !member.empty() && (other.contains(member) || member.contains(other));
            });
      });
  if (named) return against;
  const planner::Span asked = against->words;
  std::erase_if(words, [&](const planner::Span& word) {
    return word.start < asked.end && asked.start < word.end;
  });
  return std::nullopt;
}

// Tells how the rows answer what sets the members against each other: the ratio's or the sum's
// note, or the change or gap that each member's row gives its side of.
void tell_gap(py::List& disclosures, const planner::Spans& words,
              const std::optional<MembersSetAgainst>& against, const py::Str& query,
              const planner::Ledger& ledger) {
  if (against && !disclosures.contains(against->note_zh)) disclosures.append(against->note_zh);
  std::vector<py::Str> changes;
  for (const planner::Span& word : words) append_unique(changes, ledger.quoted_as_given(word));
  if (changes.empty() && !against) {
    for (const planner::Span& word : bare_comparison_words(query))
      append_unique(changes, ledger.quoted_as_given(word));
  }
  if (!changes.empty() && !against) {
    const py::Str change = change_disclosure_zh(changes, false);
    if (!disclosures.contains(change)) disclosures.append(change);
  }
}

// The words of comparison honoured, besides the gap's: the rank, the follow-up clauses' own and
// every comparison word, where it sets two things apart by those alone.
void add_comparison_words(planner::Spans& words, const MembersAsked& asked,
                          const Followed& followed, const py::Str& query) {
  if (asked.ranked) words.push_back({asked.ranked->start(), asked.ranked->end()});
  for (const auto& entry : followed) {
    for (const FollowUp& follow : entry.second) extend(words, follow.words);
  }
  extend(words, words_setting_apart(query));
}

}  // namespace

planner::Spans compare_members(py::Dict contract, py::Dict execution, const py::Str& query,
                               bool period_asked_apart, const planner::Ledger& ledger) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template) return {};
  const std::vector<py::Dict> before = dicts_at(execution, "dimensions");
  const py::Str text = normalize(query);
  const MembersAsked asked =
      members_asked(execution, *query_template, query, text, !before.empty());
  const Followed followed = followed_members(execution, query);
  // 美国和日本哪个国家销量最高, 哪个站: the members' field gave the rows already, and which of
  // them leads is asked.
  if (followed.empty() && !before.empty() && rank_rows_of_named(contract, execution, text))
    return {};
  if (!asked.apart && !asked.listed && followed.empty()) return {};
  if (asks_which_over_all(before, text, followed)) return {};
  const MemberRows rows =
      add_member_rows(contract, execution, *query_template, query, before, asked, followed);
  if (rows.grouped.size() == before.size() && !rows.already) return {};
  const py::List ranked_members = asked.ranked ? ranked_members_of(execution) : py::List();

  const Reordered order =
      reorder(execution, *query_template, query, text, before, followed, ranks_by_a_ratio(contract),
              ranked_members.empty() ? 0 : ranked_rows(execution));
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List disclosures = reordered_disclosures(answer, order);
  tell_follow_ups(disclosures, followed, std::span(rows.grouped).subspan(before.size()), execution,
                  query, period_asked_apart);
  tell_listed_apart(disclosures, before, rows.listed_apart);
  // The place of each among those named, not among all the field's members; a price's rank is
  // worked out from the rows, which come back unsorted. Rows that no order sorts (哪边销售额高,
  // which the rank reader leaves unread) hold no first row to name.
  // 美国加日本跟加拿大比谁多 sets their sum against the other: no member alone leads.
  planner::Spans words = gap_words(query);
  const std::optional<MembersSetAgainst> against = members_against_members(execution, query, words);
  if (against) words.push_back(against->words);
  const bool priced = ranks_by_a_ratio(contract);
  if (!against && !ranked_members.empty() && (priced || query_template->get("orderBy").truthy()))
    disclosures.append(ranked_among_named_zh(asked.ranked->text(), ranked_members, order.now.limit,
                                             ranked_rows(execution), priced,
                                             order.now.place.has_value()));
  tell_gap(disclosures, words, against, query, ledger);
  // 美国和日本销量各多少，总共多少: the members' rows, and their sum after them.
  if (const auto summed = against ? std::nullopt : rows_summed_zh(text);
      summed && !disclosures.contains(*summed))
    disclosures.append(*summed);
  answer.set("required_disclosures_zh", disclosures);
  add_comparison_words(words, asked, followed, query);
  return words;
}

}  // namespace kelvra::corvane
