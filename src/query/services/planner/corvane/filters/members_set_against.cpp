#include "members_set_against.h"

#include <algorithm>
#include <string_view>

#include "../claim_tags.h"
#include "member_base.h"

namespace kelvra::corvane {
namespace {

// 是二部的几倍, 相当于日本的百分之几, 是加拿大的几成: the member before 是 over the one after it.
constexpr py::Regex RATIO_RE{
    "(?P<verb>是|相当于)\\s*+(?P<second>[^，。,;；!?！？的\\s]{1,12}?)\\s*+的\\s*+"
    "(?P<ratio>几倍|多少倍|百分之几|百分之多少|几成|多少)"};

// A multiple or a part written out and asked of: 是二部的两倍吗, 是不是日本的3倍, 有加拿大的一半吗,
// 比二部多一半吗, 比日本高一倍没有, 比二部多卖了两成没有. The answer divides the two rows and says
// whether it holds.
#define WRITTEN_NUMBER \
  "(?:[0-9]++(?:\\.[0-9]++)?|[一二两三四五六七八九十]++(?:点[一二三四五六七八九])?)"
#define WRITTEN_RATIO                                                                    \
  "(?:" WRITTEN_NUMBER "\\s*+倍多?|一半|" WRITTEN_NUMBER "\\s*+成|百分之" WRITTEN_NUMBER \
  "|[0-9]++(?:\\.[0-9]++)?\\s*+%)"
constexpr py::Regex WRITTEN_RATIO_RE{
    "(?P<verb>是不是|是否是|是否有|是否达到|是否到了?|是否|有没有达到|有没有到|有没有|是|有|相当于|到了|"
    "达到)\\s*+(?P<second>[^，。,;；!?！？的\\s]{1,12}?)\\s*+的\\s*+"
    "(?P<ratio>" WRITTEN_RATIO ")\\s*+(?P<asked>吗|么|嘛|吧|不|没有?|了吗|了没有?)?"};
constexpr py::Regex MORE_BY_RE{
    "(?<![占环同])(?P<verb>比)\\s*+(?![例率重如利较])(?P<second>[^，。,;；!?！？的\\s比]{1,12}?)\\s*+(?:卖得?\\s*+)?"
    "(?P<ratio>(?:多|高|少|低)(?:出|卖)?了?\\s*+" WRITTEN_RATIO
    ")\\s*+(?P<asked>吗|么|嘛|吧|不|没有?|了吗|了没有?)?"};
// Where the verb asks by itself (是不是二部的两倍, 有没有日本的一半) no word after it needs to.
constexpr std::string_view ASKING_VERBS[] = {"是不是", "是否", "有没有"};

// 加起来比加拿大, 销量之和比加拿大, 合计比九部, 一共比日本, 九部加上二部比一部: the members summed
// before 比, set against the one after it.
constexpr py::Regex SUMMED_RE{
    "(?:(?:加起来|加在一起|加一起|合起来|合在一起|合计|一共|总共|相加|之和|总和)\\s*+(?:的?\\s*+)|"
    "(?:加上(?![周季年次]|个?月|半年|个?星期|个?礼拜)|\\+)\\s*+[^，。,;；!?！？\\s比]{1,12}?\\s*+)"
    "[^，。,;；!?！？\\s]{0,8}?比\\s*+(?![例率重如利较])(?P<other>[^，。,;；!?！？\\s]{1,12}?)"
    "\\s*+(?:卖得?\\s*+)?(?=[多少高低差])"};

// 加起来高于加拿大吗, 合计不如九部吗, 美国加日本的销量比不上加拿大吧: the members summed before
// a word that sets them above or below the one after it, asked yes or no.
#define ABOVE_OR_BELOW                                                                                       \
  "(?P<word>(?P<above>高于|多于)|低于|少于|不如|不及|比不上|比不过|赶不上)\\s*+"                             \
  "(?P<other>[^，。,;；!?！？\\s比的]{1,12}?)\\s*+(?:的\\s*+)?(?:销量|销售额|卖得?)?\\s*+(?:多|高|好)?\\s*+" \
  "(?=吗|么|嘛|吧|[?？])"
constexpr py::Regex SUMMED_BELOW_RE{
    "(?:加起来|加在一起|加一起|合起来|合在一起|合计|一共|总共|相加|之和|总和)\\s*+(?:的?\\s*+)"
    "[^，。,;；!?！？\\s]{0,8}?" ABOVE_OR_BELOW};
constexpr py::Regex BELOW_RE{ABOVE_OR_BELOW};
#undef ABOVE_OR_BELOW

// 加起来跟加拿大比, 合计和九部比一比, 一共同日本相比, 加在一起，和加拿大比呢: the members summed
// before 跟 (和, 与, 同), set against the one between it and 比, with no word of more or less
// after it.
#define SET_WITH                                                                    \
  "(?P<with>跟|和|与|同)\\s*+(?P<other>[^，。,;；!?！？\\s比跟和与同]{1,12}?)\\s*+" \
  "(?:相比|对比|比较|比一比|比一下|比比|比(?![例率重如利较]))"
constexpr py::Regex SUMMED_WITH_RE{
    "(?:加起来|加在一起|加一起|合起来|合在一起|合计|一共|总共|相加|之和|总和)\\s*+(?:的?\\s*+)"
    "[^，。,;；!?！？\\s]{0,8}?(?:[，,]\\s*+)?" SET_WITH};
// 美国加日本的销量跟加拿大比: the same, with a plus between the members before 跟.
constexpr py::Regex WITH_RE{SET_WITH};
#undef SET_WITH

// 比加拿大多多少: the member after 比 that a gap is asked of.
constexpr py::Regex GAP_RE{
    "(?<![占分环同])比\\s*+(?![例率重如利较])(?P<other>[^，。,;；!?！？\\s比]{1,12}?)\\s*+(?:卖得?\\s*+)?"
    "(?=[多少高低差])"};

// 比日本和加拿大加起来多多少, 比二部九部合计少多少: one member against the sum of those after 比.
constexpr py::Regex SUMMED_AFTER_RE{
    "(?<![占分])比\\s*+(?![例率重如利较])(?P<summed>[^，。,;；!?！？\\s比]{2,24}?)\\s*+"
    "(?:加起来|加在一起|加一起|合起来|合在一起|合计|一共|总共|相加|之和|总和|的和)\\s*+(?:卖得?\\s*+)?"
    "(?=[多少高低差])"};

constexpr py::Regex BARE_COMPARISON_RE{"相比|对比|比较"};

constexpr const char* RATIO_ZH =
    "用户问的是一个成员是另一个成员的多少（原文「{}」）：查询结果不含比值列，本次逐行返回各成员的数值；作答时须"
    "给出两者的数值，并以「{}」之前那个成员的数值除以「{}」的数值给出比值（问几倍时以倍数表示，问百分之几或"
    "几成时以百分比或成数表示），不得以两者之差或高出的百分比代替比值；某成员数值为空时不计算比值，「{}」为 0 "
    "时不给比值，都须如实说明。";

constexpr const char* SUMMED_ZH =
    "用户问的是几个成员相加之后与另一个成员相比（原文「{}」）：查询结果不含合计列，本次逐行返回各成员的数值；"
    "作答时须先把「比」字之前列出的成员相加并写明合计，再以合计减去「{}」的数值说明谁高谁低、相差多少（问百分"
    "之几或几成时以差值除以「{}」的数值），不得拿其中单个成员去比，也不得把「{}」计入合计。";

constexpr const char* SUMMED_WITH_ZH =
    "用户问的是几个成员相加之后与另一个成员相比（原文「{0}」）：查询结果不含合计列，本次逐行返回各成员的数值；"
    "作答时须先把「{1}」字之前列出的成员相加并写明合计，再以合计与「{2}」的数值相比，说明谁高谁低、相差多少"
    "（差值除以「{2}」的数值即高出或少的比例），不得拿其中单个成员去比，也不得把「{2}」计入合计。";

constexpr const char* SUMMED_BELOW_ZH =
    "用户问的是几个成员相加之后是否{3}另一个成员（原文「{0}」）：查询结果不含合计列，本次逐行返回各成员的数值；"
    "作答时须先把「{1}」之前列出的成员相加并写明合计，合计{3}「{2}」的数值即为「是」，明确回答是或不是，并给出"
    "合计与「{2}」的数值；不得拿其中单个成员去比，也不得把「{2}」计入合计。";

constexpr const char* SUMMED_AFTER_ZH =
    "用户问的是一个成员与另外几个成员相加之后相比（原文「{}」）：查询结果不含合计列，本次逐行返回各成员的数值；"
    "作答时须先把「比」字之后列出的成员（{}）相加并写明合计，再以「比」字之前那个成员的数值减去合计说明谁高谁低、"
    "相差多少（问百分之几或几成时以差值除以合计），不得拿其中单个成员去比，也不得把「比」字之前那个成员计入合计。";

constexpr const char* WRITTEN_RATIO_ZH =
    "用户问的是一个成员是不是另一个成员的某个倍数或比例（原文「{}」）：查询结果不含比值列，本次逐行返回各成员的"
    "数值；作答时须给出两者的数值，以「{}」之前那个成员的数值除以「{}」的数值算出比值，再与原文的「{}」比较，明确"
    "回答是或不是（不到时说明差多少）；不得以两者之差代替比值；某成员数值为空时不计算比值，「{}」为 0 时不给比值，"
    "都须如实说明。";

// The same, where the members before 是 or 比 are added up first: 美国和日本加起来是加拿大的两倍吗,
// 美国加日本的销量比加拿大多一半吗.
constexpr const char* RATIO_SUMMED_ZH =
    "用户问的是几个成员相加之后是另一个成员的多少（原文「{0}」）：查询结果不含合计列和比值列，本次逐行返回各成员的"
    "数值；作答时须先把「{1}」之前列出的成员相加并写明合计，再以合计除以「{2}」的数值给出比值（问几倍时以倍数表示，"
    "问百分之几或几成时以百分比或成数表示），不得拿其中单个成员去比，也不得把「{2}」计入合计；某成员数值为空时不"
    "计算比值，「{2}」为 0 时不给比值，都须如实说明。";

constexpr const char* WRITTEN_RATIO_SUMMED_ZH =
    "用户问的是几个成员相加之后是不是另一个成员的某个倍数或比例（原文「{0}」）：查询结果不含合计列和比值列，本次"
    "逐行返回各成员的数值；作答时须先把「{1}」之前列出的成员相加并写明合计，再以合计除以「{2}」的数值算出比值，与"
    "原文的「{3}」比较，明确回答是或不是（不到时说明差多少）；不得拿其中单个成员去比，也不得把「{2}」计入合计；某"
    "成员数值为空时不计算比值，「{2}」为 0 时不给比值，都须如实说明。";

constexpr const char* MORE_BY_SUMMED_ZH =
    "用户问的是几个成员相加之后是不是比另一个成员多出（或少）某个比例（原文「{0}」）：查询结果不含合计列和比值列，"
    "本次逐行返回各成员的数值；作答时须先把「比」字之前列出的成员相加并写明合计，再以合计与「{1}」之差除以「{1}」"
    "的数值算出高出（或少）的比例，与原文的「{2}」比较，明确回答是或不是；不得拿其中单个成员去比，也不得把「{1}」"
    "计入合计；某成员数值为空时不计算，「{1}」为 0 时不给比例，都须如实说明。";

constexpr const char* MORE_BY_ZH =
    "用户问的是一个成员是不是比另一个成员多出（或少）某个比例（原文「{}」）：查询结果不含比值列，本次逐行返回各成员"
    "的数值；作答时须给出两者的数值，以两者之差除以「{}」的数值算出高出（或少）的比例，再与原文的「{}」比较，明确"
    "回答是或不是；某成员数值为空时不计算，「{}」为 0 时不给比例，都须如实说明。";

// The question's characters, with where the clause of each place starts, read once.
struct Clauses {
  planner::Text text;
  std::vector<std::size_t> starts;  // of the clause of each place, and of the end

  explicit Clauses(const py::Str& query) : text(query.code_points()), starts(text.size() + 1) {
    constexpr std::u32string_view CLAUSE_MARKS = U"，。,;；!?！？";
    for (std::size_t at = 1; at <= text.size(); ++at)
      starts[at] = CLAUSE_MARKS.find(text[at - 1]) != CLAUSE_MARKS.npos ? at : starts[at - 1];
  }
  std::size_t start_of(std::size_t at) const { return starts[std::min(at, text.size())]; }
};

// Whether a written multiple asks, not tells: 是二部的两倍吗, 是不是二部的两倍, 是二部的两倍？ do;
// 九部是二部的10%，一部呢 says it, and the rows answer no such question; 是二部的两倍，对吗 asks it
// after it is put.
bool asks_it(const py::Match& written, const planner::Text& text) {
  if (written.group("asked")) return true;
  const py::Str verb = written.text("verb");
  if (std::ranges::any_of(ASKING_VERBS,
                          [&](std::string_view word) { return verb.starts_with(py::Str(word)); }))
    return true;
  const std::size_t after = planner::skip_blanks(text, written.end());
  if (after < text.size() && (text[after] == U'?' || text[after] == U'？')) return true;
  return claim_tag_end(text, written.end()).has_value();
}

std::optional<py::Match> asked_at(const py::Regex& form, const py::Str& query,
                                  const planner::Text& text) {
  for (const py::Match& written : form.find_all(query)) {
    if (asks_it(written, text)) return written;
  }
  return std::nullopt;
}

// The last of `pluses` (where a plus joins two members, in order) in the clause before `at`.
const planner::Span* plus_before(const Clauses& clauses, std::size_t at,
                                 const planner::Spans& pluses) {
  const auto after = std::ranges::upper_bound(pluses, at, {}, &planner::Span::end);
  if (after == pluses.begin()) return nullptr;
  const planner::Span& plus = *std::prev(after);
  return plus.start >= clauses.start_of(at) ? &plus : nullptr;
}

// Whether the members before `at` are added up in its clause: 美国和日本的销量加起来是, 美国加日本
// 的销量比.
bool summed_before(const py::Str& query, const Clauses& clauses, std::size_t at,
                   const planner::Spans& pluses) {
  return plus_before(clauses, at, pluses) || asks_their_sum(query.slice(clauses.start_of(at), at));
}

py::Str summed_below_zh(const py::Match& below, const py::Str& written) {
  return py::format(SUMMED_BELOW_ZH, written, below.text("word"), below.text("other"),
                    below.group("above") ? "高于" : "低于");
}

}  // namespace

std::optional<MembersSetAgainst> members_set_against(const py::Str& query, planner::Spans pluses) {
  const Clauses clauses(query);
  std::ranges::sort(pluses, {}, &planner::Span::end);
  if (const auto written = asked_at(WRITTEN_RATIO_RE, query, clauses.text)) {
    const py::Str second = written->text("second");
    const py::Str note = summed_before(query, clauses, written->start(), pluses)
                             ? py::format(WRITTEN_RATIO_SUMMED_ZH, written->text(),
                                          written->text("verb"), second, written->text("ratio"))
                             : py::format(WRITTEN_RATIO_ZH, written->text(), written->text("verb"),
                                          second, written->text("ratio"), second);
    return MembersSetAgainst{{written->start(), written->end()},
                             note,
                             {written->start("second"), written->end("second")}};
  }
  if (const auto more = asked_at(MORE_BY_RE, query, clauses.text)) {
    const py::Str second = more->text("second");
    const py::Str note =
        summed_before(query, clauses, more->start(), pluses)
            ? py::format(MORE_BY_SUMMED_ZH, more->text(), second, more->text("ratio"))
            : py::format(MORE_BY_ZH, more->text(), second, more->text("ratio"), second);
    return MembersSetAgainst{
        {more->start(), more->end()}, note, {more->start("second"), more->end("second")}};
  }
  if (const auto ratio = RATIO_RE.search(query)) {
    const py::Str second = ratio->text("second");
    const py::Str note =
        summed_before(query, clauses, ratio->start(), pluses)
            ? py::format(RATIO_SUMMED_ZH, ratio->text(), ratio->text("verb"), second)
            : py::format(RATIO_ZH, ratio->text(), ratio->text("verb"), second, second);
    return MembersSetAgainst{
        {ratio->start(), ratio->end()}, note, {ratio->start("second"), ratio->end("second")}};
  }
  // 加起来跟加拿大比谁多: the member set against stands after 跟, not after 比.
  if (const auto summed = SUMMED_WITH_RE.search(query)) {
    const py::Str other = summed->text("other");
    return MembersSetAgainst{
        {summed->start(), summed->end()},
        py::format(SUMMED_WITH_ZH, summed->text(), summed->text("with"), other),
        {summed->start("other"), summed->end("other")}};
  }
  if (const auto summed = SUMMED_RE.search(query)) {
    const py::Str other = summed->text("other");
    return MembersSetAgainst{{summed->start(), summed->end()},
                             py::format(SUMMED_ZH, summed->text(), other, other, other),
                             {summed->start("other"), summed->end("other")}};
  }
  if (const auto summed = SUMMED_BELOW_RE.search(query)) {
    return MembersSetAgainst{{summed->start(), summed->end()},
                             summed_below_zh(*summed, summed->text()),
                             {summed->start("other"), summed->end("other")}};
  }
  if (const auto summed = SUMMED_AFTER_RE.search(query)) {
    return MembersSetAgainst{{summed->start(), summed->end()},
                             py::format(SUMMED_AFTER_ZH, summed->text(), summed->text("summed")),
                             {summed->start("summed"), summed->end("summed")}};
  }
  // 美国加日本的销量比加拿大多多少: a plus between the members before 比, and no word of adding up.
  if (!pluses.empty()) {
    // 美国加日本的销量跟加拿大比谁多: the member after 跟 first.
    for (const py::Match& with : WITH_RE.find_all(query)) {
      // 美国加日本的销量，跟加拿大比: a clause that opens with 跟 sets the one before it against
      // the member.
      std::size_t at = with.start();
      if (at > 0 && planner::skip_blanks(clauses.text, clauses.start_of(at)) == at)
        at = clauses.start_of(at) - 1;
      if (!plus_before(clauses, at, pluses)) continue;
      const std::size_t from = std::ranges::find_if(pluses, [&](const planner::Span& word) {
                                 return word.start >= clauses.start_of(at);
                               })->start;
      const py::Str other = with.text("other");
      return MembersSetAgainst{
          {from, with.end()},
          py::format(SUMMED_WITH_ZH, query.slice(from, with.end()), with.text("with"), other),
          {with.start("other"), with.end("other")}};
    }
    // 美国加日本的销量不如加拿大吗
    for (const py::Match& below : BELOW_RE.find_all(query)) {
      if (!plus_before(clauses, below.start(), pluses)) continue;
      const std::size_t from = std::ranges::find_if(pluses, [&](const planner::Span& word) {
                                 return word.start >= clauses.start_of(below.start());
                               })->start;
      return MembersSetAgainst{{from, below.end()},
                               summed_below_zh(below, query.slice(from, below.end())),
                               {below.start("other"), below.end("other")}};
    }
    for (const py::Match& gap : GAP_RE.find_all(query)) {
      if (!plus_before(clauses, gap.start(), pluses)) continue;
      // quoted from the first plus of the clause
      const std::size_t from = std::ranges::find_if(pluses, [&](const planner::Span& word) {
                                 return word.start >= clauses.start_of(gap.start());
                               })->start;
      const py::Str other = gap.text("other");
      return MembersSetAgainst{
          {from, gap.end()},
          py::format(SUMMED_ZH, query.slice(from, gap.end()), other, other, other),
          {gap.start("other"), gap.end("other")}};
    }
  }
  return std::nullopt;
}

bool asks_written_ratio(const py::Str& query) {
  const planner::Text text = query.code_points();
  return asked_at(WRITTEN_RATIO_RE, query, text) || asked_at(MORE_BY_RE, query, text);
}

planner::Spans bare_comparison_words(const py::Str& query) {
  planner::Spans words;
  for (const py::Match& word : BARE_COMPARISON_RE.find_all(query))
    words.push_back({word.start(), word.end()});
  return words;
}

}  // namespace kelvra::corvane
