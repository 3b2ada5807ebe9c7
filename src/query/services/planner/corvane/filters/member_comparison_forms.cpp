#include "member_comparison_forms.h"

#include <algorithm>
#include <string_view>

namespace kelvra::corvane {
namespace {

struct Verb {
  std::u32string_view word;
  bool more;
};
constexpr Verb VERBS[] = {
    {U"高于", true},  {U"高过", true},  {U"高出", true},  {U"多于", true},  {U"多过", true},
    {U"超过", true},  {U"超出", true},  {U"大于", true},  {U"大过", true},  {U"好于", true},
    {U"好过", true},  {U"强于", true},  {U"强过", true},  {U"胜过", true},  {U"低于", false},
    {U"低过", false}, {U"少于", false}, {U"少过", false}, {U"小于", false}, {U"小过", false},
    {U"差于", false}, {U"弱于", false}, {U"弱过", false},
};

// A multiple of the member right after it (高于日本的两倍, 超过九部一半) is another bound, and so
// is its mean (低于美国的平均水平).
constexpr py::Regex MULTIPLE_AFTER_RE{
    "\\s*+(?:的\\s*+)?(?:[0-9.%倍半成分一二两三四五六七八九十百千万几]|平均|均值|日均|中位)"};

// Past the member: a figure's name, 比, which rows, and the word of more or less, with the gap or
// the multiple asked after it.
constexpr py::Regex WHICH_AFTER_RE{
    "\\s*+(?:的\\s*+)?[^，。,;；!?！？\\s比哪]{0,8}?\\s*+(?P<than>比)\\s*+(?:哪些|哪几个|哪几|哪个|哪)"
    "[^，。,;；!?！？\\s比]{0,8}?\\s*+(?:卖得?|赚得?)?\\s*+(?:还|更|要)?\\s*+"
    "(?P<way>高|多|好|强|低|少|差|弱)(?:(?P<ratio>(?:出来?|卖|赚)?了?(?:多少|几)倍)|"
    "(?P<gap>(?:出来?|卖|赚)?了?多少)(?![倍钱])|(?:一点|一些|些)(?!击)|(?!出|端|个|种|样|件|款|了?多少|"
    "[0-9一二两三四五六七八九十百千万几倍成点%]))"};
constexpr std::u32string_view MORE_WAYS = U"高多好强";

// 比加拿大低的国家，各低多少: the gap asked in the clause after the rows.
constexpr py::Regex GAP_LATER_RE{
    "[^，。,;；!?！？]{0,12}?[，,]\\s*+(?:各|分别|都|又|那)?\\s*+(?:(?:高|多|低|少)(?:出来?|了)?|差了?|相差)"
    "\\s*+多少(?![倍钱])"};

}  // namespace

std::optional<MemberComparison> compared_by_verb(const planner::Text& text,
                                                 const py::Str& normalized, std::size_t at,
                                                 std::size_t end) {
  std::size_t before = planner::skip_blanks_back(text, at);
  // 超过了日本: the verb done
  if (before > 0 && text[before - 1] == U'了') before = planner::skip_blanks_back(text, before - 1);
  const planner::TextView head = planner::TextView(text).substr(0, before);
  const auto verb =
      std::ranges::find_if(VERBS, [&](const Verb& verb) { return head.ends_with(verb.word); });
  if (verb == std::end(VERBS) || MULTIPLE_AFTER_RE.match(normalized, end)) return std::nullopt;
  std::size_t start = before - verb->word.size();
  // 不低于日本, 不超过九部: the rows on the other side, the member's equals among them
  const bool denied = start > 0 && text[start - 1] == U'不';
  if (denied) --start;
  MemberComparison comparison{{start, end}, {end, end}};
  comparison.more = denied ? !verb->more : verb->more;
  comparison.denied = denied;
  return comparison;
}

std::optional<MemberComparison> member_before_which(const py::Str& normalized, std::size_t at,
                                                    std::size_t end) {
  const auto tail = WHICH_AFTER_RE.match(normalized, end);
  if (!tail) return std::nullopt;
  const planner::Text way = tail->text("way").code_points();
  MemberComparison comparison{{at, tail->end()}, {end, tail->start("than")}};
  // 日本比哪些国家高: the rows below 日本
  comparison.more = MORE_WAYS.find(way.front()) == MORE_WAYS.npos;
  comparison.gap = tail->group("gap").has_value();
  comparison.ratio = tail->group("ratio").has_value();
  return comparison;
}

std::optional<planner::Span> gap_asked_later(const py::Str& normalized, std::size_t from) {
  const auto gap = GAP_LATER_RE.match(normalized, from);
  if (!gap) return std::nullopt;
  return planner::Span{from, gap->end()};
}

}  // namespace kelvra::corvane
