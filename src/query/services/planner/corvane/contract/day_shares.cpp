#include "day_shares.h"

#include <algorithm>

#include "../../common/days.h"
#include "../filters/wholes.h"
#include "fields.h"
#include "other_period_wholes.h"
#include "period_shares.h"
#include "shares.h"

namespace kelvra::corvane {
namespace {

// 占整个11月的多少, 占11月的比例, 占全月几成: the whole named past 占, then how much of it, or
// the clause ending with the whole (占整个11月); 各占多少 and 分别占多少 of kinds of day, each
// kind's.
constexpr py::Regex DAY_SHARE_RE{
    "(?:各自?|分别)?占\\s*+(?:了\\s*+)?(?:整个|整|全|全部|总)?[^，。,;；!?！？\\n]{0,12}?(?:的\\s*+)?"
    "(?:多少|几成|百分之几|比例|比重|份额|百分比|占比"
    "|(?<=[年月季周天日])(?=\\s*+(?:[，。,;；!?！？\\n]|$)))"};

constexpr const char* DAYS_OF_PERIOD_SHARE_ZH =
    "用户问的是「{}」占「{}」的比例：查询结果不含占比列，本次按日期逐日返回 {} 至 {} 每天的数值，须以「{}」"
    "（{} 至 {}）各天之和除以全部返回行之和作答（按两者的合计计算，不按日均折算），并写明两者的数值；不得把数值本身当作"
    "占比汇报。";
constexpr const char* KIND_SHARE_ZH =
    "用户问的是所问类别的日期占整个时间窗的比例：查询结果不含占比列，本次按日期逐日返回 {} 至 {} 每天的数值，须"
    "以所问的每类日期各自的各天之和除以全部返回行之和作答（分母是时间窗内每一天的合计，不只是该类日期），并写明两者的数值；"
    "不得把数值本身当作占比汇报。";
// The same of the members named, whose rows alone come back.
constexpr const char* MEMBER_PERIOD_SHARE_ZH =
    "{}「{}」占「{}」的比例：本次只返回所问成员的行，查询结果不含占比列，按日期逐日返回 {} 至 {} 每天的数值，须以"
    "「{}」（{} 至 {}）各天之和除以全部返回行之和作答（分母是所问成员自身在「{}」的合计，不是全部成员的合计；按两者的"
    "合计计算，不按日均折算），并写明两者的数值；不得把数值本身当作占比汇报。如要问所问成员在全部成员中的占比，请在"
    "「占」后写明（如“占全公司”）。";
constexpr const char* MEMBER_KIND_SHARE_ZH =
    "{}所问类别的日期占整个时间窗的比例：本次只返回所问成员的行，查询结果不含占比列，按日期逐日返回 {} 至 {} 每天的"
    "数值，须以所问的每类日期各自的各天之和除以全部返回行之和作答（分母是所问成员自身在时间窗内每一天的合计，不是全部"
    "成员的合计），并写明两者的数值；不得把数值本身当作占比汇报。如要问所问成员在全部成员中的占比，请在「占」后写明"
    "（如“占全公司”）。";
// Beside the rows of a field: each member's share among the members within the days asked, or of
// its own window.
constexpr const char* FIELD_DAYS_SHARE_ZH =
    "用户问的是{0}里各“{1}”的占比：查询结果不含占比列，本次按日期和“{1}”逐行返回 {2} 至 {3} 每天的数值，须{4}"
    "计算：先把每个“{1}”在这些日期各天的数值相加，再除以所有“{1}”在同样这些日期的合计；不在这些日期的行不计入"
    "分子，也不计入分母，不得以单日单行的数值除以全部行的合计，也不得把数值本身当作占比汇报。如要问每个“{1}”{0}占它"
    "自身{5}的比例，请在「占」后写明（如“{6}”）。";
constexpr const char* FIELD_OWN_DAYS_SHARE_ZH =
    "用户问的是每个“{1}”{0}占它自身{5}的比例：查询结果不含占比列，本次按日期和“{1}”逐行返回 {2} 至 {3} 每天的数值，"
    "须{4}计算：以每个“{1}”在这些日期各天之和，除以同一个“{1}”在{5}各天的合计；不得以所有“{1}”的合计作分母，"
    "也不得把数值本身当作占比汇报。每个“{1}”的合计只含当前账号有权查看的数据，回答须写明这一点。";
// A whole written as the period inside the part (今年销量占上个月的比例): read as written, which
// makes the share more than the whole.
constexpr const char* WHOLE_INSIDE_SHARE_ZH =
    "{0}「{1}」占「{2}」的比例，而「{2}」（{3} 至 {4}）的日子都在「{1}」之内：{5}查询结果不含占比列，本次按日期"
    "逐日返回 {6} 至 {7} 每天的数值，须按原文以全部返回行之和（「{1}」的合计）除以「{2}」各天之和作答（{8}按两者的"
    "合计计算，不按日均折算），并写明两者的数值；这个比例会高于100%，须写明这一点；用户如想问的是「{2}」占「{1}」的"
    "比例，那是把这两个合计倒过来相除，只可作为另一种读法写明后一并给出。不得把数值本身当作占比汇报。";
constexpr const char* WHOLE_INSIDE_ZH =
    "「{0}」的日子都在「{1}」之内，这个比例会高于100%，须写明这一点；用户如想问的是「{0}」占「{1}」的比例，那是"
    "把这两个合计倒过来相除，只可作为另一种读法写明后一并给出。";
// 上个月各渠道销量占今年全部渠道的比例: each member's days over every member's days of the whole.
constexpr const char* FIELD_SHARE_OF_EVERY_MEMBER_ZH =
    "用户问的是每个“{1}”{0}占{5}所有“{1}”合计的比例：查询结果不含占比列，本次按日期和“{1}”逐行返回 {2} 至 {3} "
    "每天的数值，须以每个“{1}”在{0}各天之和，除以所有“{1}”在{5}各天的合计；不得以同一个“{1}”自身的合计或{0}的"
    "合计作分母，也不得把数值本身当作占比汇报。所有“{1}”的合计只含当前账号有权查看的数据，回答须写明这一点。";
constexpr const char* KINDS_ASKED_ZH = "所问类别的日期";
constexpr const char* EACH_KIND_ZH = "按所问的每类日期分别";
constexpr const char* WHOLE_WINDOW_ZH = "整个时间窗";
constexpr const char* WINDOW_NAMED_ZH = "占整月";

struct Nested {
  py::Dict part;
  py::Dict whole;
  // 今年销量占上个月的比例: the whole written after 占 is the period inside the part.
  bool whole_inside = false;
};

// Whether a 占 stands between the first two times read: the second is the share's whole.
bool second_is_whole(const py::Dict& scope, const py::Str& question) {
  const py::List spans = list_at(scope, "consumed_spans");
  if (spans.size() != 2) return false;
  const auto first = spans[0].try_as<py::List>();
  const auto second = spans[1].try_as<py::List>();
  if (!first || !second || first->size() != 2 || second->size() != 2) return false;
  const auto from = (*first)[1].try_as<py::Int>();
  const auto to = (*second)[0].try_as<py::Int>();
  if (!from || !to || from->value() < 0 || to->value() < from->value()) return false;
  // The 占 may be read with the second time (占今年的几成), or stand right after it.
  const std::size_t end = std::min(question.size(), std::size_t(to->value()) + 1);
  return question.slice(std::size_t(from->value()), end).contains(py::Str("占"));
}

// Two periods of the window, the one inside the other. The part is the inner one, unless the
// question names the inner one as the share's whole (`question`, where it is read).
std::optional<Nested> nested_periods(const py::Dict& scope, const py::Str& question = py::Str()) {
  const py::List periods = list_at(scope, "periods");
  if (periods.size() != 2) return std::nullopt;
  const auto first = periods[0].try_as<py::Dict>();
  const auto second = periods[1].try_as<py::Dict>();
  if (!first || !second) return std::nullopt;
  const auto holds = [](const py::Dict& outer, const py::Dict& inner) {
    const auto outer_start = planner::day_of(outer.get("start"));
    const auto outer_end = planner::day_of(outer.get("end"));
    const auto inner_start = planner::day_of(inner.get("start"));
    const auto inner_end = planner::day_of(inner.get("end"));
    return outer_start && outer_end && inner_start && inner_end && *outer_start <= *inner_start &&
           *inner_end <= *outer_end && (*outer_start != *inner_start || *outer_end != *inner_end);
  };
  if (holds(*second, *first)) return Nested{*first, *second};
  if (holds(*first, *second)) {
    if (!question.empty() && second_is_whole(scope, question)) return Nested{*first, *second, true};
    return Nested{*second, *first};
  }
  return std::nullopt;
}

bool holds_days(const std::optional<py::Dict>& scope) {
  return scope && (nested_periods(*scope) || !list_at(*scope, "day_kinds").empty());
}

// Words past 占 that name a whole of members or of everything, never a time of the window.
constexpr std::u32string_view WHOLES_OF_MEMBERS[] = {U"公司", U"全部", U"所有", U"总",
                                                     U"其他", U"其余", U"别的"};

// What a share names as its whole past 占: nothing of its own (占比, 各占多少), members or
// everything (占全公司, 占九部), the window (占整个11月的多少 where the window is 11月,
// 占整月的比例 of a month's weekend), or another time, whose total the window's rows do not hold
// (占全年 of a month).
enum class Whole { bare, members, window, other_time };

// Whether a time the parser read stands in [from, to): the period named as the whole, which is
// the window that holds the other. The parser may take the 占 before it into the period's words
// (占今年的几成, read as one period set against the other), so `from` is that 占.
bool period_read_in(const py::Dict& scope, std::size_t from, std::size_t to) {
  return std::ranges::any_of(list_at(scope, "consumed_spans"), [&](const py::Object& item) {
    const auto span = item.try_as<py::List>();
    if (!span || span->size() != 2) return false;
    const auto start = (*span)[0].try_as<py::Int>();
    const auto end = (*span)[1].try_as<py::Int>();
    return start && end && std::size_t(start->value()) >= from && std::size_t(end->value()) <= to;
  });
}

// 在今年里的占比, 在本月中的比重: the period read right before the share, after 在, is its whole.
constexpr py::Regex WITHIN_PERIOD_RE{"\\s*+(?:里面|里|当中|之中|中|内)\\s*+(?:的\\s*+)?"};

// The words between that period and the share (里的, 当中的), where it stands there.
std::optional<planner::Span> within_period(const py::Dict& scope, const py::Str& question,
                                           std::size_t share) {
  for (const py::Object& item : list_at(scope, "consumed_spans")) {
    const auto span = item.try_as<py::List>();
    if (!span || span->size() != 2) continue;
    const auto start = (*span)[0].try_as<py::Int>();
    const auto end = (*span)[1].try_as<py::Int>();
    if (!start || !end || start->value() < 1 || std::size_t(end->value()) > share) continue;
    const std::size_t from = std::size_t(start->value());
    constexpr std::size_t REACH = 4;
    if (share - std::size_t(end->value()) <= REACH &&
        question.slice(from - 1, from) == py::Str("在") &&
        WITHIN_PERIOD_RE.full_match(question.slice(std::size_t(end->value()), share)))
      return planner::Span{std::size_t(end->value()), share};
  }
  return std::nullopt;
}

bool whole_read_before(const py::Dict& scope, const py::Str& question, std::size_t share) {
  return within_period(scope, question, share).has_value();
}

Whole whole_of(const py::Dict& scope, const py::Str& question, const planner::Span& share) {
  const py::Str word = question.slice(share.start, share.end);
  std::optional<std::size_t> at = word.find(py::Str("占"));
  // The 占 of 占比 names no whole past it.
  if (at && word.slice(*at + 1).starts_with(py::Str("比"))) at.reset();
  if (!at && nested_periods(scope) && whole_read_before(scope, question, share.start))
    return Whole::window;
  if (!at) return Whole::bare;
  const py::Str whole = word.slice(*at + 1);
  const planner::Text points = whole.code_points();
  if (names_a_member(whole) || std::ranges::any_of(WHOLES_OF_MEMBERS, [&](auto other) {
        return planner::TextView(points).find(other) != planner::TextView::npos;
      }))
    return Whole::members;
  if (std::ranges::none_of(points, [](char32_t c) {
        return planner::TextView(U"年月季周天日").find(c) != planner::TextView::npos;
      }))
    return Whole::bare;
  const bool window = nested_periods(scope) ? period_read_in(scope, share.start + *at, share.end)
                                            : wholes_are_window(question, {share}, scope);
  return window ? Whole::window : Whole::other_time;
}

// The wholes of the shares, a share word inside another (比例 of 占整月的比例) read with it.
std::vector<Whole> wholes_of(const py::Dict& scope, const py::Str& question,
                             const planner::Spans& shares) {
  std::vector<Whole> wholes;
  for (const planner::Span& share : shares) {
    const bool within_another = std::ranges::any_of(shares, [&](const planner::Span& other) {
      return other.start <= share.start && share.end <= other.end &&
             other.end - other.start > share.end - share.start;
    });
    if (!within_another) wholes.push_back(whole_of(scope, question, share));
  }
  return wholes;
}

}  // namespace

planner::Spans day_share_words(const py::Str& normalized_question,
                               const std::optional<py::Dict>& scope) {
  planner::Spans found;
  if (!holds_days(scope)) return found;
  for (const py::Match& match : DAY_SHARE_RE.find_all(normalized_question))
    found.push_back({match.start(), match.end()});
  extend(found, period_whole_shares(normalized_question));
  return found;
}

planner::Spans words_within_periods(const std::optional<py::Dict>& scope,
                                    const py::Str& normalized_question,
                                    const planner::Spans& shares) {
  planner::Spans words;
  if (!scope || !nested_periods(*scope)) return words;
  for (const planner::Span& share : shares) {
    if (const auto within = within_period(*scope, normalized_question, share.start))
      words.push_back(*within);
  }
  return words;
}

bool shares_days(const std::optional<py::Dict>& scope, const planner::Spans& shares,
                 const std::vector<py::Dict>& metrics) {
  return !shares.empty() && holds_days(scope) && !metrics.empty() &&
         std::ranges::none_of(metrics, is_snapshot);
}

bool shares_of_own_window(const py::Dict& scope, const py::Str& question,
                          const planner::Spans& shares) {
  const std::vector<Whole> wholes = wholes_of(scope, question, shares);
  return !wholes.empty() &&
         std::ranges::all_of(wholes, [](Whole whole) { return whole == Whole::window; });
}

DayShare day_share(const std::optional<py::Dict>& scope, const py::Str& normalized_question,
                   const planner::Spans& shares, bool rows_left_to_members) {
  if (!scope) return DayShare::none;
  // 上个月周末销量占全年的比例: the window's rows hold no total of the year.
  const std::vector<Whole> wholes = wholes_of(*scope, normalized_question, shares);
  if (std::ranges::find(wholes, Whole::other_time) != wholes.end()) return DayShare::none;
  const bool kinds = !list_at(*scope, "day_kinds").empty();
  if (!rows_left_to_members || (kinds && !names_a_member(normalized_question)))
    return DayShare::days;
  return shares_of_own_window(*scope, normalized_question, shares) ? DayShare::member_days
                                                                   : DayShare::none;
}

py::Str day_share_zh(const py::Dict& scope, bool members, const py::Str& normalized_question) {
  const py::Str opening(MEMBER_DAY_SHARE_ZH);
  if (const auto nested = nested_periods(scope, normalized_question)) {
    const py::Object part = nested->part.get("label_zh");
    const py::Object whole = nested->whole.get("label_zh");
    if (nested->whole_inside) {
      return py::format(
          WHOLE_INSIDE_SHARE_ZH, members ? opening : py::Str("用户问的是"), part, whole,
          nested->whole.get("start"), nested->whole.get("end"),
          members ? py::Str("本次只返回所问成员的行，") : py::Str(), scope.get("start"),
          scope.get("end"),
          members ? py::Str("分母是所问成员自身在「") + text_of(whole) + "」的合计；" : py::Str());
    }
    if (members) {
      return py::format(MEMBER_PERIOD_SHARE_ZH, opening, part, whole, scope.get("start"),
                        scope.get("end"), part, nested->part.get("start"), nested->part.get("end"),
                        whole);
    }
    return py::format(DAYS_OF_PERIOD_SHARE_ZH, part, whole, scope.get("start"), scope.get("end"),
                      part, nested->part.get("start"), nested->part.get("end"));
  }
  if (members)
    return py::format(MEMBER_KIND_SHARE_ZH, opening, scope.get("start"), scope.get("end"));
  return py::format(KIND_SHARE_ZH, scope.get("start"), scope.get("end"));
}

namespace {

// Whether the period named past 占 as the whole is every member's (占今年全部渠道, 占今年总销量).
bool whole_of_every_member(const py::Dict& scope, const py::Str& normalized_question) {
  const auto period = period_after_share_verb(normalized_question, 0, scope.get("consumed_spans"));
  return period && every_member_past(normalized_question, *period);
}

}  // namespace

bool whole_inside_window(const py::Dict& scope, const py::Str& normalized_question) {
  const std::optional<Nested> nested = nested_periods(scope, normalized_question);
  return nested && nested->whole_inside;
}

bool own_whole_told(const py::Dict& scope, const py::Str& normalized_question,
                    const planner::Spans& shares, bool beside_fields) {
  if (beside_fields &&
      (shares_of_own_window(scope, normalized_question, shares) ||
       (nested_periods(scope) && whole_of_every_member(scope, normalized_question))))
    return true;
  const std::optional<Nested> nested = nested_periods(scope, normalized_question);
  return nested && nested->whole_inside && holds_days(scope);
}

py::Str field_day_share_zh(const py::Dict& scope, const py::Str& normalized_question,
                           const planner::Spans& shares, const std::vector<py::Dict>& fields) {
  const py::Str labels = labels_of(fields);
  const std::optional<Nested> nested = nested_periods(scope, normalized_question);
  const py::Str part =
      nested ? py::format("「{}」", nested->part.get("label_zh")) : py::Str(KINDS_ASKED_ZH);
  const py::Str whole =
      nested ? py::format("「{}」", nested->whole.get("label_zh")) : py::Str(WHOLE_WINDOW_ZH);
  const py::Str each = nested
                           ? py::Str("只取「") + text_of(nested->part.get("label_zh")) + "」的日期"
                           : py::Str(EACH_KIND_ZH);
  const py::Str named =
      nested ? py::Str("占") + text_of(nested->whole.get("label_zh")) : py::Str(WINDOW_NAMED_ZH);
  if (nested && whole_of_every_member(scope, normalized_question)) {
    return py::format(FIELD_SHARE_OF_EVERY_MEMBER_ZH, part, labels, scope.get("start"),
                      scope.get("end"), each, whole);
  }
  const bool own = shares_of_own_window(scope, normalized_question, shares);
  const py::Str note = py::format(own ? FIELD_OWN_DAYS_SHARE_ZH : FIELD_DAYS_SHARE_ZH, part, labels,
                                  scope.get("start"), scope.get("end"), each, whole, named);
  if (!own || !nested || !nested->whole_inside) return note;
  return note +
         py::format(WHOLE_INSIDE_ZH, nested->whole.get("label_zh"), nested->part.get("label_zh"));
}

}  // namespace kelvra::corvane
