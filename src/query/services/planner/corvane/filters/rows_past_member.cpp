#include "rows_past_member.h"

#include <algorithm>

#include "../text.h"
#include "exclusions.h"
#include "extension/algorithm.h"
#include "member_base.h"
#include "member_comparison_forms.h"
#include "outcomes.h"
#include "pronouns.h"
#include "whole_rows.h"

namespace kelvra::corvane {
namespace {

// 比九部高, 比美国卖得多, 比加拿大站的销量还少, 比九部更好, 比九部低一些: what follows the
// member written after 比, up to the word of more or less, and the gap asked after it (高出多少,
// ，各多多少, ，差多少) or the multiple (高多少倍, 多卖了几倍). A multiple written after the word
// (多两成, 高一倍) is another question, as is 高端款 or 多个, and so is a multiple of the member
// before it (比九部的两倍还高, 比日本的一半还少), which no figure between may hold.
constexpr py::Regex MORE_OR_LESS_AFTER_RE{
    "\\s*+(?:的\\s*+)?(?:[^，。,;；!?！？\\s比高多好强低少差弱0-9.%倍半成分一二两三四五六七八九十百千万几]{0,8}?)\\s*+(?:卖得?|赚得?|出得?)?\\s*+(?:还|更|要)?\\s*+"
    "(?P<way>高|多|好|强|低|少|差|弱)(?:(?P<ratio>(?:出来?|卖|赚)?了?(?:多少|几)倍)|(?P<gap>(?:出来?|卖|赚)?了?多少|\\s*+[，,]\\s*+(?:各|分别|都)?\\s*+(?:(?:高|多|低|少)(?:出来?|了)?|差了?|相差)\\s*+多少)(?![倍钱])|(?:一点|一些|些)(?!击)|(?!出|端|个|种|样|件|款|了?多少|"
    "[0-9一二两三四五六七八九十百千万几倍成点%]))"};
// 不如九部的一半, 不及美国的三成: a multiple of the member right after it.
constexpr py::Regex MULTIPLE_AFTER_RE{
    "\\s*+(?:的\\s*+)?[0-9.%倍半成分一二两三四五六七八九十百千万几]"};
// What before 比 makes it no comparison with the member: 占比, 环比, 同比, 对比, 相比. Before the
// member, 不如 and 不及, or 没有 with a word of more after it (没有九部多), set the rows below it.
constexpr std::u32string_view NOT_AGAINST_BEFORE = U"占环同对相";

constexpr std::u32string_view MORE_WAYS = U"高多好强";
// Before 比, what denies the comparison: 不比日本高, 没比九部多.
constexpr std::u32string_view DENIERS = U"不没";
// What closes a question that asks yes or no: 没比日本高的国家吗？
constexpr std::u32string_view CLOSING_MARKS = U"?？!！。.";
constexpr std::u32string_view ASKING_ENDS = U"吗么嘛";
// What joins one figure to another before the comparison: 销量和销售额比九部高.
constexpr std::u32string_view JOINERS = U"和与及跟同、";

py::Str figure_label_of(const py::Dict& execution, const py::Object& figure) {
  for (const py::Object& metric : list_at(execution, "metrics")) {
    if (text_of(metric.get("field_name")) == text_of(figure))
      return text_of(metric.get("label_zh"));
  }
  return text_of(figure);
}

// The figure compared: the one metric planned, or among several the one whose label the question
// writes right before the comparison (哪些部门的销量比九部高，顺便看下销售额), else the one label
// written between the member and the word of more or less (比九部销售额高). None where no label
// stands there or another is joined to it (销量和销售额都比九部高), which one order cannot answer.
py::Object figure_compared(const py::Dict& execution, const py::List& metrics,
                           const planner::Text& text, const py::Str& question, std::size_t at,
                           const planner::Span& between) {
  if (metrics.size() == 1) return metrics[0].get("field");
  while (at > 0 && (py::is_space(text[at - 1]) || text[at - 1] == U'的')) --at;
  const py::Str after = question.slice(between.start, between.end);
  py::Object named_after = py::None;
  std::size_t labels_after = 0;
  for (const py::Object& metric : metrics) {
    const py::Str label = normalize(figure_label_of(execution, metric.get("field")));
    if (label.empty()) continue;
    if (after.contains(label)) {
      named_after = metric.get("field");
      ++labels_after;
    }
    if (at < label.size() || question.slice(at - label.size(), at) != label) continue;
    const std::size_t start = at - label.size();
    if (start > 0 && JOINERS.find(text[start - 1]) != JOINERS.npos) return py::None;
    return metric.get("field");
  }
  return labels_after == 1 ? named_after : py::None;
}

py::Str rows_past_member_zh(const MemberComparison& against, const py::Str& member,
                            const py::Str& figure, const py::Str& label, const py::Str& written) {
  const char* way = against.more ? "高" : "低";
  py::Str asked;
  if (against.gap) asked = py::format("每行都须给出它与{}之差；", member);
  // The multiple is of the higher over the lower: each row over the member where the rows are
  // above it (比日本高几倍), the member over each row where they are below (日本比哪些国家高几倍,
  // 比日本低几倍).
  if (against.ratio && against.more) {
    asked = py::format(
        "每行都须给出它是{0}的几倍（该行的“{1}”除以{0}的“{1}”），并说明按高出部分计（两者之差除以{0}）时"
        "是该倍数减一；{0}为 0 时不给倍数，须如实说明；",
        member, figure);
  } else if (against.ratio) {
    asked = py::format(
        "每行都须给出{0}是它的几倍（{0}的“{1}”除以该行的“{1}”），并说明按高出部分计（两者之差除以该行）时"
        "是该倍数减一；该行为 0 时不给倍数，须如实说明；",
        member, figure);
  }
  if (against.denied) {
    return py::format(
        "{0}，要找出“{2}”不{5}于{1}的“{3}”（原文「{4}」）：本次不按{1}筛选，返回全部“{3}”的行并按“{2}”{6}"
        "排列，须先找到{1}的行，取“{2}”{7}于或等于它的行作答（与它相等的也算），{1}本身不在其中；问个数时数这些"
        "行；没有这样的行时如实说明没有；结果中没有{1}的行时，须说明无法比较，不得把全部行当作结果汇报。",
        py::Str(ROWS_PAST_MEMBER_ZH), member, figure, label, written, against.more ? "低" : "高",
        against.more ? "降序" : "升序", way);
  }
  return py::format(
      "{0}，要找出“{2}”{6}于{1}的“{3}”（原文「{4}」）：本次不按{1}筛选，返回全部“{3}”的行并按“{2}”{5}"
      "排列，须先找到{1}所在的行，只取排在它之前、“{2}”{6}于它的行作答（与它相等的不算），{1}本身不在其中；"
      "{7}问个数时数这些行；没有这样的行时如实说明没有；结果中没有{1}的行时，须说明无法比较，不得把全部行当作结果汇报。",
      py::Str(ROWS_PAST_MEMBER_ZH), member, figure, label, written, against.more ? "降序" : "升序",
      way, asked);
}

// 没比日本卖得多的国家吗 asks whether none sold more; 哪些国家没比日本卖得多 and 国家里没比日本
// 卖得多的吗 deny it of the rows already named, as 没比日本卖得多的国家 does with no 吗 to ask.
bool none_asked_by(planner::TextView head, planner::TextView label, planner::TextView text) {
  if (head.find(U'哪') != planner::TextView::npos ||
      (!label.empty() && head.find(label) != planner::TextView::npos))
    return false;
  std::size_t end = text.size();
  while (end > 0 &&
         (py::is_space(text[end - 1]) || CLOSING_MARKS.find(text[end - 1]) != CLOSING_MARKS.npos))
    --end;
  return end > 0 && ASKING_ENDS.find(text[end - 1]) != ASKING_ENDS.npos;
}

// 比上周的九部多: the 比 earlier in the clause, a period between it and the member's 的.
constexpr std::u32string_view CLAUSE_ENDS = U"，,。；;！!？?";
constexpr std::size_t THAN_REACH = 8;

std::optional<std::size_t> than_earlier_in_clause(planner::TextView head) {
  if (!head.ends_with(U"的")) return std::nullopt;
  for (std::size_t back = 2; back <= THAN_REACH && back <= head.size(); ++back) {
    const char32_t c = head[head.size() - back];
    if (CLAUSE_ENDS.find(c) != CLAUSE_ENDS.npos) return std::nullopt;
    if (c == U'比') return head.size() - back;
  }
  return std::nullopt;
}

// How the question sets the rows against the member written `requested`, the first way found;
// `label` names the rows. Where two periods are asked, a member of the other period counts too.
std::optional<MemberComparison> comparison_with(const py::Str& normalized,
                                                const planner::Text& text, const py::Str& requested,
                                                const planner::Text& label, bool periods) {
  std::optional<MemberComparison> against;
  const planner::TextView written(text);
  for (auto at = normalized.find(requested); at && !against;
       at = normalized.find(requested, *at + 1)) {
    const std::size_t end = *at + requested.size();
    const std::size_t before = planner::skip_blanks_back(text, *at);
    const planner::TextView head = written.substr(0, before);
    const auto tail = MORE_OR_LESS_AFTER_RE.match(normalized, end);
    const auto upward = [&] { return MORE_WAYS.find(text[tail->start("way")]) != MORE_WAYS.npos; };
    if (head.ends_with(U"比") &&
        (before < 2 || NOT_AGAINST_BEFORE.find(text[before - 2]) == NOT_AGAINST_BEFORE.npos) &&
        tail) {
      // 比九部高, 比美国卖得少; 不比日本高, 没比九部多: the rows on the other side, its equals too
      const bool denied = before >= 2 && DENIERS.find(text[before - 2]) != DENIERS.npos;
      against = MemberComparison{{before - (denied ? 2 : 1), tail->end()}};
      against->denied = denied;
      against->none_asked = denied && text[before - 2] == U'没' &&
                            none_asked_by(head.substr(0, before - 2), label, written);
      against->more = denied ? !upward() : upward();
      against->gap = tail->group("gap").has_value();
      against->ratio = tail->group("ratio").has_value();
      if (denied && (against->gap || against->ratio)) against.reset();
    } else if ((head.ends_with(U"不如") || head.ends_with(U"不及")) &&
               !MULTIPLE_AFTER_RE.match(normalized, end)) {
      // 不如九部, 不及美国卖得好: below the member, whatever word follows
      against = MemberComparison{{before - 2, tail && upward() ? tail->end() : end}};
    } else if ((head.ends_with(U"没有") || head.ends_with(U"没")) && tail && upward() &&
               !tail->group("gap") && !tail->group("ratio")) {
      // 没有九部多, 没美国卖得好: below the member
      against = MemberComparison{{before - (head.ends_with(U"没有") ? 2 : 1), tail->end()}};
    } else if (auto by_verb = compared_by_verb(text, normalized, *at, end)) {
      against = by_verb;
    } else if (auto first = member_before_which(normalized, *at, end)) {
      against = first;
    } else if (const auto than = periods && tail ? than_earlier_in_clause(head) : std::nullopt) {
      // 本周哪些部门比上周的九部卖得多
      against = MemberComparison{{*than, tail->end()}};
    }
    if (against && against->between.end == 0 && tail) against->between = {end, tail->start("way")};
  }
  return against;
}

// The words at `span` of the normalised question, as the user wrote them where the offsets agree.
py::Str written_at(const py::Str& query, const py::Str& normalized, planner::Span span) {
  return (normalized.size() == query.size() ? query : normalized).slice(span.start, span.end);
}

py::Str periods_and_member_ask(const Whole& whole, const py::Str& member, const py::Str& written) {
  return py::format(
      "原文既比较两个时期，又要把各“{0}”与{1}相比（原文「{2}」）：一次查询只能返回一组本期与对比期，且只会留下"
      "{1}的行，答不了；请分开问：先问某一期哪些“{0}”比{1}高（或低），再问两个时期的变化。",
      whole.label, member, written);
}

// 没有销量比日本高的国家吗, 没有销量超过九部的部门吗: whether none sold more than the member, or
// the members that sold nothing set against it. Where the 没有 right before the figure opens it
// (有没有 asks for the rows past the member), where it starts.
std::optional<std::size_t> none_asked_before(const planner::Text& text, std::size_t start,
                                             const py::Str& figure) {
  planner::TextView head =
      planner::TextView(text).substr(0, planner::skip_blanks_back(text, start));
  const planner::Text label = normalize(figure).code_points();
  if (label.empty() || !head.ends_with(label)) return std::nullopt;
  head.remove_suffix(label.size());
  if (head.ends_with(U"没有") && !head.ends_with(U"有没有")) return head.size() - 2;
  if (head.ends_with(U"没") && !head.ends_with(U"有没")) return head.size() - 1;
  return std::nullopt;
}

py::Str none_or_not_ask(const Whole& whole, const py::Str& member, const py::Str& figure, bool more,
                        const py::Str& written) {
  const char* way = more ? "高" : "低";
  return py::format(
      "原文「{0}」可指有没有“{1}”的“{2}”{3}于{4}，也可指“{2}”不{3}于{4}的“{1}”有哪些：请改问有没有“{1}”的“{2}”"
      "{3}于{4}，或哪些“{1}”的“{2}”不{3}于{4}。",
      written, whole.label, figure, way, member);
}

py::Str none_or_nothing_ask(const Whole& whole, const py::Str& member, const py::Str& figure,
                            bool more, const py::Str& written) {
  return py::format(
      "原文「{0}」可指没有一个“{1}”的“{2}”{3}于{4}，也可指“{2}”为 0 的“{1}”：请改问哪些“{1}”的“{2}”{3}于{4}，"
      "或哪些“{1}”没有{2}。",
      written, whole.label, figure, more ? "高" : "低", member);
}

}  // namespace

planner::Spans keep_rows_past_member(py::Dict contract, py::Dict execution, const py::Str& query) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template) return {};
  const bool periods = query_template->get("dataComparison").truthy();
  const py::List metrics = list_at(*query_template, "metrics");
  const std::optional<Whole> whole = whole_of(execution, *query_template, query);
  if (!whole || metrics.empty()) return {};
  const std::vector<py::Str> members = texts_of(whole->members);
  if (members.size() != 1) return {};
  // Rows of the member's field alone: rows of two fields (按国家分别看) hold no one row of the
  // member to read past, and a limit asked (比九部高的前两个部门) would cut its row away.
  if (fields_of(list_at(*query_template, "dimensions"), "field") != std::vector{whole->field})
    return {};
  if (!query_template->get("limit").is_none()) return {};
  py::Str requested;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (text_of(record.get("field_name")) == whole->field)
      requested = normalize(text_of(record.get("requested_value")));
  }
  if (requested.empty()) return {};
  const py::Str normalized = normalize(query);
  const planner::Text text = normalized.code_points();
  std::optional<MemberComparison> against =
      comparison_with(normalized, text, requested, normalize(whole->label).code_points(), periods);
  if (!against) return {};
  if (periods) {
    // 上月比上上月，哪些国家比日本卖得多: the template of two periods keeps to the member alone,
    // and no one template sets each row against it in each period.
    ask(contract, execution,
        periods_and_member_ask(*whole, members_text(whole->members),
                               written_at(query, normalized, against->against)));
    return {};
  }
  std::optional<planner::Span> gap_later;
  if (!against->gap && !against->ratio && !against->denied) {
    gap_later = gap_asked_later(normalized, against->against.end);
    against->gap = gap_later.has_value();
  }
  const py::Object figure = figure_compared(execution, metrics, text, normalized,
                                            against->against.start, against->between);
  if (figure.is_none()) return {};
  const py::Str figure_label = figure_label_of(execution, figure);
  if (const auto none = none_asked_before(text, against->against.start, figure_label)) {
    ask(contract, execution,
        none_or_nothing_ask(*whole, members_text(whole->members), figure_label, against->more,
                            written_at(query, normalized, {*none, against->against.end})));
    return {};
  }
  if (against->none_asked) {
    ask(contract, execution,
        none_or_not_ask(*whole, members_text(whole->members), figure_label, !against->more,
                        written_at(query, normalized, against->against)));
    return {};
  }
  // A pointing word after the comparison (比九部高的部门，它们的销量) was read as the member, whose
  // filter goes here: the plan keeps to what that reading told.
  if (std::ranges::any_of(
          list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
          [](const py::Object& text) { return text_of(text).contains(py::Str(READ_AS_NAMED_ZH)); }))
    return {};

  drop_filters_on(*query_template, whole->field);
  query_template->set("orderBy", py::List{py::Dict{{"field", figure}, {"desc", against->more}}});
  query_template->set("limit", py::None);

  const py::Str member = members_text(whole->members);
  py::List disclosures = drop_the_one_total_note(contract);
  disclosures.append(rows_past_member_zh(*against, member, figure_label, whole->label,
                                         written_at(query, normalized, against->against)));
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);
  tell_rows_read(contract, *whole,
                 py::format("{}不作筛选：返回全部“{}”的行，{}是用来比较的行。", whole->label,
                            whole->label, member));
  if (normalized.size() != query.size()) return {};
  planner::Spans read{against->against};
  if (gap_later) read.push_back(*gap_later);
  // 除了日本，哪些国家比日本高: the refusal of the member compared with leaves out no row.
  if (std::ranges::any_of(disclosures, [](const py::Object& text) {
        return text_of(text).contains(py::Str(REFUSED_AS_COMPARED_ZH));
      }))
    std::ranges::copy(compared_refusal_words(normalized, requested), std::back_inserter(read));
  return read;
}

bool sets_rows_against_member(const py::Dict& contract) {
  return std::ranges::any_of(
      list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
      [](const py::Object& text) {
        return text_of(text).starts_with(py::Str(ROWS_PAST_MEMBER_ZH));
      });
}

}  // namespace kelvra::corvane
