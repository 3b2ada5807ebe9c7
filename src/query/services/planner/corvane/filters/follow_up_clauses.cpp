#include "follow_up_clauses.h"

#include <algorithm>

#include "../../common/figures.h"
#include "extension/unicode.h"

namespace kelvra::corvane {
namespace {

// Words that lead a follow-up clause before its member. Those that ask about it alone (还有日本,
// 再看下二部, 其中日本, what about japan) make the clause one; 那, 换成 and and do only beside a
// word that closes it (那日本呢, and japan?).
constexpr Lead LEADS[] = {
    {U"还有", true},       {U"再看一下", true},  {U"再看下", true},     {U"再看看", true},
    {U"再查一下", true},   {U"再查下", true},    {U"顺便看一下", true}, {U"顺便看下", true},
    {U"顺便", true},       {U"另外", true},      {U"那其中", true},     {U"其中", true},
    {U"what about", true}, {U"how about", true}, {U"那么", false},      {U"那", false},
    {U"换成", false},      {U"and", false},
};

// Words that close a follow-up clause after its member: 日本呢, 日本的呢, 日本也看下, japan too,
// 其中日本多少, 日本多少件. The first that stands is taken: a longer word before its start.
constexpr std::u32string_view TAILS[] = {
    U"的呢",     U"呢",       U"也看一下", U"也看下",   U"也看看",   U"也查一下", U"也查下",
    U"也来一下", U"也列一下", U"也算一下", U"也给一下", U"也说一下", U"也说下",   U"也要",
    U"也一起",   U"也",       U"as well",  U"too",      U"多少件",   U"几件",     U"多少钱",
    U"是多少",   U"多少",     U"有多少",   U"占多少",
};

// What asks each member's own figure before the tail: 分别多少, 各自是多少, 各多少.
constexpr std::u32string_view EACH[] = {U"分别", U"各自", U"各"};

// What may follow the member's own name inside the clause: 日本站呢, 二部那边呢, 日本的情况呢.
constexpr std::u32string_view SUFFIXES[] = {U"站点", U"站",   U"店铺",   U"店",  U"市场",
                                            U"那边", U"这边", U"的情况", U"情况"};

// A period said in the clause (美国站上周销量多少 日本站上周呢, 日本上上周呢), which asks of the
// member alone. Longest first: 上上周 is no 上周.
constexpr std::u32string_view PERIODS_AGAIN[] = {
    U"上上个月", U"上上月", U"上个月", U"这个月", U"上上周", U"上上季度", U"上季度",
    U"本季度",   U"上月",   U"本月",   U"上周",   U"本周",   U"这周",     U"昨天",
    U"今天",     U"前天",   U"今年",   U"去年",   U"前年"};

// The names of figures that a follow-up may ask of its member, beside the words for figures that
// the planner reads everywhere (营业额, 卖了几件).
constexpr std::u32string_view FIGURES_ASKED[] = {U"销售金额", U"销售额",   U"销量",   U"金额",
                                                 U"件数",     U"单量",     U"订单数", U"可售库存",
                                                 U"在途库存", U"预留库存", U"库存"};

// What ends the clause before a follow-up where no blank stands: 销量多少日本呢.
constexpr std::u32string_view CLOSERS[] = {U"多少", U"几", U"吗", U"呢", U"如何", U"怎样", U"咋样"};

// What sets members side by side, rather than asks one after another: 加拿大和日本呢.
constexpr std::u32string_view JOINTS[] = {U"以及", U"和",  U"与", U"跟", U"及", U"、",
                                          U"还是", U"and", U"or", U"&",  U"/",  U"或"};

constexpr std::u32string_view STOPS = U"，,。.；;！!？?～~：:";

bool is_stop(char32_t c) { return STOPS.find(c) != STOPS.npos; }

// Whether `word` stands in `text` at `at`, a Latin word on word boundaries.
bool word_at(planner::TextView text, std::size_t at, std::u32string_view word) {
  if (text.substr(at).substr(0, word.size()) != word) return false;
  if (!py::is_ascii_alnum(word.front())) return true;
  const std::size_t end = at + word.size();
  return (at == 0 || !py::is_ascii_alnum(text[at - 1])) &&
         (end == text.size() || !py::is_ascii_alnum(text[end]));
}

// Whether `word` ends right at `end` of `text`.
bool word_before(planner::TextView text, std::size_t end, std::u32string_view word) {
  return end >= word.size() && word_at(text, end - word.size(), word);
}

std::size_t skip_suffixes(planner::TextView text, std::size_t at) {
  for (int round = 0; round < 3; ++round) {
    const auto suffix = std::ranges::find_if(
        SUFFIXES, [&](std::u32string_view word) { return word_at(text, at, word); });
    if (suffix == std::end(SUFFIXES)) break;
    at += suffix->size();
  }
  return at;
}

// Past the period at `at`: the same one as before `before`, written alike, or another, which the
// time reader sets beside the first (加拿大上周销量多少 日本上上周呢).
std::size_t skip_period_again(planner::TextView text, std::size_t at) {
  const auto period = std::ranges::find_if(
      PERIODS_AGAIN, [&](std::u32string_view word) { return word_at(text, at, word); });
  return period == std::end(PERIODS_AGAIN) ? at : at + period->size();
}

// Past a figure named at `at` (九部金额多少, 日本销售额呢): the clause asks the member's figure,
// which the plan holds beside the one asked before. A figure word is short: only the few
// characters ahead are read.
std::size_t skip_figure(planner::TextView text, std::size_t at) {
  constexpr std::size_t REACH = 8;
  std::size_t end = at;
  for (const std::u32string_view word : FIGURES_ASKED) {
    if (word_at(text, at, word)) end = std::max(end, at + word.size());
  }
  for (const planner::FigureHit& hit : planner::figure_words(text.substr(at, REACH))) {
    if (hit.span.start == 0) end = std::max(end, at + hit.span.end);
  }
  return end;
}

}  // namespace

// Whether what stands between the member said before and the follow-up is more than the words
// that list members: 加拿大站上周销量多少 日本呢, not 加拿大和日本呢.
// What stands between two members, their suffixes and the blanks and stops around it aside.
planner::TextView between(planner::TextView text, std::size_t from, std::size_t to) {
  const std::size_t at = skip_suffixes(text, planner::skip_blanks(text, from));
  std::size_t end = to;
  while (end > at && (py::is_space(text[end - 1]) || is_stop(text[end - 1]))) --end;
  return at >= end ? planner::TextView() : text.substr(at, end - at);
}

bool is_joint(planner::TextView words) {
  return std::ranges::any_of(JOINTS, [&](std::u32string_view joint) { return words == joint; });
}

// A lead that asks about its member alone sets it apart after a stop too: sales in canada, what
// about japan? (not canada and japan?, nor 加拿大、还有日本).
bool apart(planner::TextView text, std::size_t from, std::size_t to, bool alone) {
  const planner::TextView rest = between(text, from, to);
  if (!rest.empty()) return !is_joint(rest);
  return alone && std::any_of(text.begin() + from, text.begin() + to, is_stop);
}

namespace {

// Words that ask rows by a field inside the member: 日本各渠道呢, 九部每个ASIN呢, 日本每天呢.
constexpr std::u32string_view ROWS_ASKED[] = {U"各个", U"各", U"每个", U"每一个", U"每"};

// What closes the clause after the field of the rows asked: 日本各渠道呢, 日本各渠道分别多少,
// 九部每个ASIN是多少.
constexpr std::u32string_view ROWS_CLOSED[] = {U"的呢",   U"呢",   U"分别",  U"各自",
                                               U"是多少", U"多少", U"有多少"};

// Past the rows asked of the member at `at` (各渠道), up to the word that closes the clause: the
// field's name is short, and only the few characters ahead are read.
// 日本平均每天呢 asks the mean of the member's days: the rows of each day, with 平均 before them.
std::size_t skip_rows_asked(planner::TextView text, std::size_t at) {
  constexpr std::size_t REACH = 6;
  constexpr std::u32string_view MEAN = U"平均";
  const std::size_t rows_at = word_at(text, at, MEAN) ? at + MEAN.size() : at;
  const auto word = std::ranges::find_if(
      ROWS_ASKED, [&](std::u32string_view each) { return word_at(text, rows_at, each); });
  if (word == std::end(ROWS_ASKED)) return at;
  const std::size_t from = rows_at + word->size();
  for (std::size_t end = from + 1; end <= std::min(text.size(), from + REACH); ++end) {
    if (is_stop(text[end - 1]) || py::is_space(text[end - 1])) return at;
    if (std::ranges::any_of(ROWS_CLOSED,
                            [&](std::u32string_view close) { return word_at(text, end, close); }))
      return end;
  }
  return at;
}

// The most that may stand before the blank of one question spaced out (上周 B0C1234567 销售额多少):
// a period and a place or two. Past it, the words are taken to ask a question of their own, and no
// clause reads the whole question again.
constexpr std::size_t SPACED_LEAD = 24;

// Whether `text` names a figure by its label or by a word of staff's: what a clause before a
// follow-up asks.
bool names_a_figure(planner::TextView text) {
  if (text.size() > SPACED_LEAD) return true;
  return std::ranges::any_of(
             FIGURES_ASKED,
             [&](std::u32string_view word) { return text.find(word) != text.npos; }) ||
         !planner::figure_words(text).empty();
}

}  // namespace

// The follow-up clause around the member at `member`, where the words around it make one.
std::optional<Clause> clause_around(planner::TextView text, planner::Span member) {
  Clause clause{member};
  const std::size_t before = planner::skip_blanks_back(text, member.start);
  for (const Lead& lead : LEADS) {
    if (word_before(text, before, lead.word)) {
      clause.lead = &lead;
      clause.whole.start = before - lead.word.size();
      break;
    }
  }
  // The clause stands after another: a blank, a stop or the end of a question comes before it.
  const std::size_t start = planner::skip_blanks_back(text, clause.whole.start);
  if (start == 0) return std::nullopt;
  const bool blank = start < clause.whole.start;
  const bool latin_run = blank && !clause.lead && py::is_ascii_alnum(text[start - 1]) &&
                         py::is_ascii_alnum(text[member.start]);
  const bool stopped =
      is_stop(text[start - 1]) || std::ranges::any_of(CLOSERS, [&](std::u32string_view word) {
        return word_before(text, start, word);
      });
  if (!stopped && !(blank && !latin_run)) return std::nullopt;
  std::size_t end = planner::skip_blanks(text, skip_suffixes(text, member.end));
  const std::size_t period = skip_period_again(text, end);
  clause.period = period > end;
  end = planner::skip_blanks(text, period);
  const std::size_t rows = skip_rows_asked(text, end);
  clause.rows = rows > end;
  end = rows;
  // 那九部的销售额是多少: the 的 before the figure.
  // A figure asked of the member ends the clause only with a word that asks (日本的销量呢), not as
  // the question's own figure after a listing (还有日本的销量).
  const std::size_t of = end < text.size() && text[end] == U'的' ? end + 1 : end;
  const std::size_t figure = skip_figure(text, of);
  const bool figured = figure > of;
  if (figured) end = planner::skip_blanks(text, figure);
  // 日本卖了多少件: the figure's own words ask it.
  const planner::TextView asked = text.substr(of, figure - of);
  if (figured && (asked.find(U"多少") != asked.npos || asked.find(U'几') != asked.npos))
    clause.closed = true;
  // 加拿大和日本的销量分别多少, 九部、一部各多少: each member's figure, asked in the clause.
  for (const std::u32string_view each : EACH) {
    if (word_at(text, end, each)) {
      end += each.size();
      break;
    }
  }
  for (const std::u32string_view tail : TAILS) {
    if (word_at(text, end, tail)) {
      clause.closed = true;
      end += tail.size();
      break;
    }
  }
  // Nothing else is asked in the clause: it ends here, and another may follow (二部呢 合计多少).
  std::size_t close = end;
  while (close < text.size() && (is_stop(text[close]) || py::is_space(text[close]))) {
    if (text[close] == U'?' || text[close] == U'？') clause.closed = true;
    ++close;
  }
  if (end < text.size() && close == end) return std::nullopt;
  if (figured && !clause.closed) return std::nullopt;
  // 上周 B0C1234567 销售额多少: a blank after words that ask no figure (a period, a place) only
  // spaces out the one question, whose figure the member's words ask.
  if (figured && !stopped && !clause.lead && !names_a_figure(text.substr(0, start)))
    return std::nullopt;
  clause.whole.end = close;
  if (clause.lead ? !clause.lead->alone && !clause.closed : !clause.closed) return std::nullopt;
  return clause;
}

namespace {

// Counts asked with no figure's name, which a clause may ask before its member: 多少件是美国站的.
constexpr std::u32string_view COUNTS_ASKED[] = {U"多少件", U"几件", U"多少钱", U"多少单", U"几单"};

}  // namespace

// The clause that asks its figure before the member it is of, after a stop: 卖了多少钱，多少件是
// 美国站的, 上周销量多少，销售额是九部的多少.
std::optional<Clause> figure_first_clause(planner::TextView text, planner::Span member) {
  constexpr std::size_t REACH = 8;  // a figure word is short
  if (!word_before(text, member.start, U"是")) return std::nullopt;
  const std::size_t is = member.start - 1;
  std::size_t start = is;
  while (start > 0 && is - start <= REACH && !is_stop(text[start - 1]) &&
         !py::is_space(text[start - 1]))
    --start;
  if (start == 0 || start == is || is - start > REACH) return std::nullopt;
  // 还有多少件是美国站的: the figure is asked after 还有.
  constexpr std::u32string_view STILL = U"还有";
  const std::size_t figure_at = word_at(text, start, STILL) ? start + STILL.size() : start;
  if (figure_at == is) return std::nullopt;
  const planner::TextView asked = text.substr(figure_at, is - figure_at);
  const bool counted = std::ranges::find(COUNTS_ASKED, asked) != std::end(COUNTS_ASKED);
  if (!counted && skip_figure(text, figure_at) != is) return std::nullopt;
  std::size_t end = skip_suffixes(text, member.end);
  if (end < text.size() && text[end] == U'的') ++end;
  for (const std::u32string_view tail : TAILS) {
    if (word_at(text, end, tail)) {
      end += tail.size();
      break;
    }
  }
  std::size_t close = end;
  while (close < text.size() && (is_stop(text[close]) || py::is_space(text[close]))) ++close;
  if (close < text.size() && close == end) return std::nullopt;
  Clause clause{{start, close}};
  clause.closed = true;
  return clause;
}

}  // namespace kelvra::corvane
