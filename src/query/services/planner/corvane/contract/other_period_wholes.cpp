#include "other_period_wholes.h"

#include <algorithm>

#include "../text.h"
#include "average.h"
#include "grain.h"
#include "period_counts.h"
#include "period_shares.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// A period right after 占: 全年, 今年, 去年, 上半年, 本季度, 这个月, 上周, 近30天, 2025年.
constexpr py::Regex WHOLE_PERIOD_RE{
    "(?:全|整|今|本|当|这一?|去|前|上上|上|下)(?:个)?(?:年|季度?|月|周|星期)|[上下]半年|"
    "(?:近|最近|过去)\\s*+(?:[0-9]++|[一二两三四五六七八九十]++)\\s*+(?:天|日|周|个月|月|年)|"
    "(?:19|20)[0-9][0-9]\\s*+年"};

// The period before the one now (上月, 上个季度, 上周, 去年), which may be the window itself.
constexpr py::Regex LAST_PERIOD_RE{"(?:上一?个?|去)(?P<grain>年|季度?|月|周|星期)"};

Grain grain_named(const py::Str& unit) {
  if (unit == py::Str("年")) return Grain::year;
  if (unit == py::Str("月")) return Grain::month;
  if (unit.starts_with(py::Str("季"))) return Grain::quarter;
  return Grain::week;
}

// Whether `period` (上月) names the last period of its grain, and that period is the window.
bool last_period_is_window(const py::Str& period, const py::Dict& scope) {
  const auto last = LAST_PERIOD_RE.full_match(period);
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!last || !start || !end || !today) return false;
  const Grain grain = grain_named(last->text("grain"));
  const bool sunday = sunday_weeks(scope);
  const Period now = period_holding(*today, grain, sunday);
  const Period before = period_holding(now.first - std::chrono::days{1}, grain, sunday);
  return *start == before.first && *end == before.last;
}

// Whether the window was read from the question's words at start..end (上半年 of 各SKU销量占上半年
// 的几成, where it names no other time).
bool read_as_window(const py::Object& time_spans, std::size_t start, std::size_t end) {
  const auto spans = time_spans.try_as<py::List>();
  if (!spans) return false;
  for (const py::Object& span : *spans) {
    const auto pair = span.try_as<py::List>();
    if (!pair || pair->size() != 2) continue;
    const py::Object first = pair->item(0);
    const py::Object last = pair->item(1);
    if (first.is_int() && last.is_int() && first.to_int() <= std::int64_t(start) &&
        std::int64_t(end) <= last.to_int())
      return true;
  }
  return false;
}

// The opening of the note on days of several periods.
constexpr const char* PERIODS_APART_ZH = "用户问的是时间窗内的几个时段";

// 昨天销量占上个月的比例: the two periods, each read on its own, where the rows' period lies
// outside the whole, so that no part of the whole is asked about; none where either is unread or it
// lies inside.
std::optional<py::Str> outside_whole_zh(const py::Str& word, const py::Str& rows_text,
                                        const py::Str& whole) {
  const auto rows = parse_window(rows_text);
  const auto wider = parse_window(whole);
  if (!rows || !wider || rows->get("is_default").truthy() || wider->get("is_default").truthy())
    return std::nullopt;
  const py::Str start = text_of(rows->get("start"));
  const py::Str end = text_of(rows->get("end"));
  const py::Str first = text_of(wider->get("start"));
  const py::Str last = text_of(wider->get("end"));
  if (first <= start && end <= last) return std::nullopt;
  // 近45天销量占上个月的比例: some of its days fall in the whole, the rest outside it.
  const bool partly = start <= last && first <= end;
  return py::format(
      "原文的占比「{}」以「{}」（{} 至 {}）的合计为分母，而所问的「{}」（{} 至 {}）{}，这个占比无从算起。"
      "请确认要问的是哪一段时间占哪一段时间的比例，或改问两段时间各自的合计。",
      word, whole, first, last, text_of(rows->get("label_zh")), start, end,
      partly ? "只有一部分在这段时间之内，不全是它的一部分" : "不在这段时间之内，不是它的一部分");
}

}  // namespace

std::optional<py::Str> other_period_whole_zh(const py::Str& word, const py::Str& before,
                                             const std::optional<py::Dict>& scope,
                                             const py::Object& time_spans) {
  const std::optional<std::size_t> at = word.find(py::Str("占"));
  if (!scope || !at) return std::nullopt;
  const auto period = WHOLE_PERIOD_RE.match(word, *at + 1);
  if (!period) return std::nullopt;
  // 上月销量占当月的比例: 当 points back at the window.
  if (period->text().starts_with(py::Str("当"))) return std::nullopt;
  // 今年各月销量占全年的比例: the whole is the window's own rows.
  if (wholes_are_window(word, {planner::Span{0, word.size()}}, scope)) return std::nullopt;
  const std::size_t from = before.size() + *at + 1;
  if (read_as_window(time_spans, from, from + period->text().size())) return std::nullopt;
  // 日本占上月总销量的多少: the last month is the window.
  if (last_period_is_window(period->text(), *scope)) return std::nullopt;
  // 上个月各SKU销量占上月总销量的比例: the period is the one the window is read from.
  const py::Str bare = period->text().replace(py::Str("个"), py::Str(""));
  if (before.replace(py::Str("个"), py::Str("")).contains(bare)) return std::nullopt;
  const py::Str whole = period->text();
  if (scope->get("is_default").truthy()) {
    if (auto outside = outside_whole_zh(word, before + word.slice(0, *at), whole)) return outside;
  }
  // A window that no time word gave is no period to name.
  const py::Str rows = scope->get("is_default").truthy()
                           ? py::Str("所查行的时段未能从原文识别")
                           : py::format("所查的行是 {} 至 {} 的", text_of(scope->get("start")),
                                        text_of(scope->get("end")));
  return py::format(
      "原文的占比「{}」以「{}」的合计为分母，而{}：一次查询只返回一个时段的行，拿不到「{}」的合计，本次无法"
      "算出这个占比，也不能改用所查时段的合计代替。可分两次提问，分别查所要的时段的各行和「{}」的合计；或改问"
      "占所查时段合计的比例。",
      word, whole, rows, whole, whole);
}

namespace {

// Past the words that may stand between 占 and the period that is its whole (占了, 占整个11月,
// 占全部), blanks aside, from `at` on.
std::size_t past_whole_words(const planner::Text& text, std::size_t at) {
  at = planner::skip_blanks(text, at);
  if (at < text.size() && text[at] == U'了') at = planner::skip_blanks(text, at + 1);
  const planner::TextView view(text);
  for (const std::u32string_view word : {std::u32string_view(U"整个"), std::u32string_view(U"全部"),
                                         std::u32string_view(U"整"), std::u32string_view(U"全")}) {
    if (view.substr(at).starts_with(word)) return planner::skip_blanks(text, at + word.size());
  }
  return at;
}

}  // namespace

std::optional<planner::Span> period_after_share_verb(const py::Str& word, std::size_t start,
                                                     const py::Object& time_spans) {
  const std::optional<std::size_t> at = word.find(py::Str("占"));
  const auto spans = time_spans.try_as<py::List>();
  if (!at || !spans) return std::nullopt;
  const std::size_t from = start + *at + 1;
  const std::size_t to = start + past_whole_words(word.code_points(), *at + 1);
  for (const py::Object& item : *spans) {
    const auto pair = item.try_as<py::List>();
    if (!pair || pair->size() != 2) continue;
    const py::Object first = pair->item(0);
    const py::Object last = pair->item(1);
    if (!first.is_int() || !last.is_int() || first.to_int() < 0) continue;
    // The reader may have taken the 占 into the period's words (占今年的几成).
    const std::size_t begin = std::size_t(first.to_int());
    const std::size_t end = std::size_t(std::max<std::int64_t>(last.to_int(), 0));
    if (begin + 1 >= from && begin <= to && end > std::max(begin, from))
      return planner::Span{std::max(begin, from), end};
  }
  return std::nullopt;
}

namespace {

// Where the words of a share's whole past its period end: at its word of how much, or its clause.
constexpr py::Regex WHOLE_WORDS_END_RE{
    "比例|占比|比重|份额|百分|几成|多少|多大|[，。,;；!?！？\\n]"};
// Words there that make the whole every member's: 占今年全公司, 占本月全部, 占今年总销量.
constexpr py::Regex EVERY_MEMBER_RE{"公司|全部|所有|总|整体|其他|其它|其余|别的"};
constexpr std::size_t WHOLE_WORDS_REACH = 10;

}  // namespace

bool every_member_past(const py::Str& question, const planner::Span& period) {
  const py::Str after =
      question.slice(period.end, std::min(question.size(), period.end + WHOLE_WORDS_REACH));
  const auto end = WHOLE_WORDS_END_RE.search(after);
  return EVERY_MEMBER_RE.search(end ? after.slice(0, end->start()) : after).has_value();
}

bool whole_is_period_read(const py::Str& word, std::size_t start, const py::Object& time_spans) {
  return period_after_share_verb(word, start, time_spans).has_value();
}

bool whole_is_period_beside(const py::Str& word, std::size_t start, const py::Object& time_spans) {
  const auto spans = time_spans.try_as<py::List>();
  return spans && spans->size() >= 2 && whole_is_period_read(word, start, time_spans);
}

bool periods_told_apart(const py::Dict& contract) {
  const py::List told = list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh");
  return std::ranges::any_of(told, [](const py::Object& text) {
    return text_of(text).starts_with(py::Str(PERIODS_APART_ZH));
  });
}

namespace {

// The labels of the planned rows' fields other than their dates.
py::List fields_beside_dates(const py::Dict& reference) {
  const py::List dates = list_at(reference, "date_fields");
  const auto dated = [&](const py::Object& field) {
    return std::ranges::any_of(dates, [&](const py::Object& date) {
      const auto record = date.try_as<py::Dict>();
      return text_of(record ? record->get("field_name") : date) == text_of(field);
    });
  };
  py::List labels;
  for (const py::Object& item : list_at(reference, "dimensions")) {
    const auto dimension = item.try_as<py::Dict>();
    if (dimension && !dated(dimension->get("field_name")))
      labels.append(text_of(dimension->get("label_zh")));
  }
  return labels;
}

// Where the share `share` of the normalised question starts at its 占: a share read as its last
// word (占全年的比例 read as 比例) has its 占 a little before it.
std::size_t share_start(const py::Str& question, const planner::Span& share) {
  constexpr std::size_t NEAR = 12;
  if (question.slice(share.start, share.end).contains(py::Str("占"))) return share.start;
  const std::size_t from = share.start > NEAR ? share.start - NEAR : 0;
  const auto at = question.slice(from, share.start).rfind(py::Str("占"));
  return at ? from + *at : share.start;
}

}  // namespace

std::optional<py::Str> share_of_another_period_zh(const py::Str& question,
                                                  const planner::Spans& shares,
                                                  const std::optional<py::Dict>& scope) {
  for (const planner::Span& share : shares) {
    const std::size_t start = share_start(question, share);
    if (auto ask =
            other_period_whole_zh(question.slice(start, share.end), question.slice(0, start), scope,
                                  scope ? scope->get("consumed_spans") : py::Object()))
      return ask;
  }
  return std::nullopt;
}

bool shares_of_period_beside(const py::Str& question, const planner::Spans& shares,
                             const std::optional<py::Dict>& scope) {
  // 上个月销量占上月总销量的比例 names the window again: no other period is told apart.
  if (shares.empty() || !scope || list_at(*scope, "periods").size() < 2) return false;
  return std::ranges::all_of(shares, [&](const planner::Span& share) {
    const std::size_t start = share_start(question, share);
    return whole_is_period_beside(question.slice(start, share.end), start,
                                  scope->get("consumed_spans"));
  });
}

py::Dict tell_period_share_whole(py::Dict contract, const py::Str& question,
                                 const py::Object& time_spans) {
  if (contract.get("status") != py::Str("planned") || !periods_told_apart(contract))
    return contract;
  // The whole as the question writes it (占前年3月: 前年3月, never 前年 alone), or its period word
  // where no time read stands there.
  std::optional<planner::Span> span = period_after_share_verb(question, 0, time_spans);
  if (const auto at = question.find(py::Str("占")); !span && at) {
    if (const auto period = WHOLE_PERIOD_RE.match(question, *at + 1))
      span = planner::Span{period->start(), period->end()};
  }
  if (!span) return contract;
  const py::Str whole = question.slice(span->start, span->end);
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List told = list_at(answer, "required_disclosures_zh");
  const py::List fields = fields_beside_dates(dict_at(contract, "execution_ref"));
  const py::Str labels = py::Str("”“").join(fields);
  if (!fields.empty() && every_member_past(question, *span)) {
    // 各渠道上月销量占今年全部渠道的比例: each row's part over every row's sum in that period.
    told.append(py::format(
        "占比按每个“{1}”分别计算：分母是所有“{1}”在「{0}」这一时段内各天的合计，分子是每个“{1}”在原文所问的另一"
        "时段内各天的合计（两个时段的起止见上文）：须先按时段分别相加，再以每个“{1}”另一时段的数值除以「{0}」所有"
        "“{1}”的合计，不得以同一个“{1}”自身的合计、整个时间窗或同一时段的合计作分母。",
        whole, labels));
  } else if (!fields.empty()) {
    // 各SKU上月销量占今年的比例: each row's part over the same row's whole, never every row's sum.
    told.append(py::format(
        "占比按每个“{1}”分别计算：分母是同一个“{1}”在「{0}」这一时段内各天的合计，分子是它在原文所问的另一时段内"
        "各天的合计（两个时段的起止见上文）：须先按时段分别相加，再以另一时段的数值除以「{0}」的合计，不得以所有"
        "“{1}”的合计、整个时间窗或同一时段的合计作分母。每个“{1}”的合计只含当前账号有权查看的数据，回答须写明这一点。",
        whole, labels));
  } else {
    told.append(py::format(
        "占比的分母是「{0}」这一时段内全部行的合计，分子是原文所问的另一时段内各行的合计（两个时段的起止见上文）："
        "须先按时段分别相加，再以另一时段的数值除以「{0}」的合计，不得以整个时间窗或同一时段的合计作分母。",
        whole));
  }
  answer.set("required_disclosures_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
