#include "unpointed.h"

#include <algorithm>

#include "../contract/field_words.h"
#include "../contract/ranks.h"
#include "../text.h"
#include "member_base.h"
#include "outcomes.h"
#include "pronouns.h"
#include "value_ends.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

// Where the word says it was said before: 上面这些, 刚才那几个, 前面说的.
constexpr std::u32string_view BEFORE_WORDS[] = {U"上面", U"上述", U"刚才", U"刚刚",
                                                U"前面", U"之前", U"以上", U"先前"};

// The words that stand for members said before, longest first, and whether they stand for
// several. 其它 is "other", and 其中 asks among the rows, which the rank readers take.
struct Pointing {
  std::u32string_view word;
  bool several;
};
constexpr Pointing POINTING_WORDS[] = {
    {U"这几个", true}, {U"那几个", true}, {U"这几款", true}, {U"那几款", true}, {U"这几家", true},
    {U"那几家", true}, {U"这两个", true}, {U"那两个", true}, {U"这两款", true}, {U"那两款", true},
    {U"这三个", true}, {U"那三个", true}, {U"提到的", true}, {U"它们", true},   {U"他们", true},
    {U"她们", true},   {U"这些", true},   {U"那些", true},   {U"这俩", true},   {U"那俩", true},
    {U"这仨", true},   {U"那仨", true},   {U"说的", true},   {U"它", false},    {U"their", true},
    {U"them", true},
};

// The words that stand for one member said before, where its field follows them: 那个ASIN,
// 这个部门, 该渠道, 那家店, 这款产品. Before anything else 那个 and 这个 are words of speech
// (那个，上月销量), 该 is of 应该, and 此 of 此前; 那款, 那家 and 那位 alone point at goods, a
// shop and a person (那款上月卖了多少, 那家的库存).
constexpr std::u32string_view ONE_POINTING[] = {
    U"这一个", U"那一个", U"这一款", U"那一款", U"这一家", U"那一家", U"这一位",
    U"那一位", U"这个",   U"那个",   U"这款",   U"那款",   U"这家",   U"那家",
    U"这位",   U"那位",   U"这只",   U"那只",   U"该",     U"此"};

// The each-only words that may follow such a word, and the field each names: 那家店, 这个站.
struct ShortField {
  std::u32string_view word;
  const char* field;
};
constexpr ShortField SHORT_FIELDS[] = {{U"店", "店铺"}, {U"站", "站点"}, {U"国", "国家"}};
// The words that such a short word starts, and which name no field: 这个国庆, 这个站外.
constexpr std::u32string_view NOT_SHORT_FIELDS[] = {U"国庆", U"国内", U"国外", U"国产", U"国际",
                                                    U"站内", U"站外", U"店庆", U"店内"};

// After these, the word counts days, not members: 这几个月, 这两个星期, 那些天.
constexpr std::u32string_view TIME_AFTER[] = {U"月",   U"天", U"日", U"周",   U"星期",
                                              U"礼拜", U"季", U"年", U"小时", U"号"};

bool time_word_at(planner::TextView rest) {
  return std::ranges::any_of(TIME_AFTER,
                             [&](std::u32string_view word) { return rest.starts_with(word); });
}

bool field_at(planner::TextView text, std::size_t at) {
  const planner::TextView rest = text.substr(at);
  return std::ranges::any_of(FIELD_WORDS,
                             [&](const FieldWord& word) { return rest.starts_with(word.word); });
}

// Where the longest field word at `at` ends, or `at` where none starts there.
std::size_t after_field_word(planner::TextView text, std::size_t at) {
  std::size_t end = at;
  for (const FieldWord& word : FIELD_WORDS) {
    if (text.substr(at).starts_with(word.word)) end = std::max(end, at + word.word.size());
  }
  return end;
}

// What may open the members written after the word: 这几个ASIN：B0C1234567, 这些部门（九部、二部）.
constexpr std::u32string_view OPENING = U"：:（(「“\"'";
using planner::CLAUSE_ENDS;

// Where the question writes each member that the plan keeps, and the shop of a channel written
// alone (远川 for its one channel 远川-美国).
std::vector<std::size_t> members_at(const py::Dict& execution, const py::Str& normalized) {
  std::vector<std::size_t> at;
  for (const Member& member : members_named(execution, normalized)) at.push_back(member.at);
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record) continue;
    for (const py::Str& value : texts_of(record->get("resolved_value"))) {
      const py::Str folded = normalize(value);
      const std::optional<std::size_t> dash = folded.find(py::Str("-"));
      if (!dash || *dash < 2) continue;
      if (const auto shop = normalized.find(folded.slice(0, *dash))) at.push_back(*shop);
    }
  }
  return at;
}

// Whether the members follow the word as what it stands for: 这两个SKU QM10023和QM10024,
// 这俩国家美国和日本, 这几个ASIN：B0C1234567.
bool members_follow(planner::TextView text, std::size_t end, const std::vector<std::size_t>& at) {
  std::size_t next = after_field_word(text, planner::skip_blanks(text, end));
  next = planner::skip_blanks(text, next);
  while (next < text.size() && OPENING.find(text[next]) != planner::TextView::npos)
    next = planner::skip_blanks(text, next + 1);
  return std::ranges::find(at, next) != at.end();
}

// Whether 这些, 那两款 and the like open a description of the rows, which they are, and point
// back at nothing: 那些上月销量超过100的SKU, 那两款卖得最好的ASIN. Those followed by their
// field (这几个部门的ASIN) still point back.
bool opens_a_description(planner::TextView text, const planner::Span& word) {
  if (text[word.start] != U'这' && text[word.start] != U'那') return false;
  const std::size_t from = planner::skip_blanks(text, word.end);
  if (after_field_word(text, from) != from) return false;
  const std::size_t clause = std::min(text.find_first_of(CLAUSE_ENDS, from), text.size());
  for (std::size_t at = text.find(U'的', from); at < clause; at = text.find(U'的', at + 1)) {
    if (field_at(text, planner::skip_blanks(text, at + 1))) return true;
  }
  return false;
}

struct Found {
  planner::Span span;
  bool several;
  const char* field = nullptr;  // the field of the one member pointed at (ASIN of 那个ASIN)
  std::size_t field_end = 0;    // where its field word ends
};

struct FieldAfter {
  const char* field;
  std::size_t end;
};

// The field that follows a word for one member at `at`, as the ask names it, and where its word
// ends; none where none does.
std::optional<FieldAfter> field_after(planner::TextView text, std::size_t at,
                                      std::u32string_view word) {
  const std::size_t end = planner::skip_blanks(text, at + word.size());
  const planner::TextView rest = text.substr(end);
  const char* field = nullptr;
  std::size_t longest = 0;
  for (const FieldWord& named : FIELD_WORDS) {
    if (named.word.size() > longest && rest.starts_with(named.word) &&
        (!py::is_ascii_letter(named.word.front()) || named.word.size() == rest.size() ||
         !py::is_ascii_letter(rest[named.word.size()]))) {
      field = named.display;
      longest = named.word.size();
    }
  }
  if (field) return FieldAfter{field, end + longest};
  const bool another_word = std::ranges::any_of(
      NOT_SHORT_FIELDS, [&](std::u32string_view other) { return rest.starts_with(other); });
  for (const ShortField& named : SHORT_FIELDS) {
    if (!another_word && rest.starts_with(named.word))
      return FieldAfter{named.field, end + named.word.size()};
  }
  // 那款, 那家, 那位 alone: the goods, the shop, the person said before (那家上月卖了多少,
  // 那位销售的业绩), though not 款式 or 位置.
  if (word.ends_with(U"款") && !rest.starts_with(U"式"))
    return FieldAfter{"产品", at + word.size()};
  if (word.ends_with(U"家")) return FieldAfter{"店铺", at + word.size()};
  if (word.ends_with(U"位") && !rest.starts_with(U"置"))
    return FieldAfter{"人员", at + word.size()};
  return std::nullopt;
}

// The words for a place said before, which stand alone at the head of a question or of a clause:
// 那里的库存, 那边上周销量, 好吧 那边上周销量.
constexpr std::u32string_view PLACES[] = {U"那里", U"那边", U"那儿"};
constexpr const char* PLACE_FIELDS = "站点、国家或渠道";
constexpr std::u32string_view CLAUSE_MARKS = U"，,。；;！!？?、…~～";

bool opens_a_clause(planner::TextView text, std::size_t at) {
  return planner::skip_blanks(text, 0) == at || py::is_space(text[at - 1]) ||
         CLAUSE_MARKS.find(text[at - 1]) != planner::TextView::npos;
}

// What a short time word at the head of a clause is written in: 上周, 上个月, 昨天, 近7天, 12月.
constexpr std::u32string_view TIME_LETTERS =
    U"上下本这今昨前去近个周月天日年季度号星期礼拜一二三四五六七八九十两0123456789";
constexpr std::u32string_view TIME_UNITS = U"周月天日年季号期拜";

// A place word right after such a time word stands at the head of its clause still: 上周那边
// 卖了多少, 上月那里的销量. Only a few letters back are looked at.
bool after_a_leading_time(planner::TextView text, std::size_t at) {
  if (at == 0 || TIME_UNITS.find(text[at - 1]) == planner::TextView::npos) return false;
  std::size_t start = at;
  while (start > 0 && at - start < 8 &&
         TIME_LETTERS.find(text[start - 1]) != planner::TextView::npos)
    --start;
  return start < at && opens_a_clause(text, start);
}

// 那个 and 这个 alone, right before a time word or a selling verb, point at one member too:
// 那个上月卖了多少, 这个昨天卖了几件. Before anything else they are words of speech
// (那个，上月销量), and 这个月 is a period.
constexpr std::u32string_view BARE_ONE[] = {U"这一个", U"那一个", U"这个", U"那个"};
constexpr std::u32string_view BARE_ONE_NEXT[] = {
    U"上周", U"上月",   U"上个",   U"上星期", U"上礼拜", U"本周", U"本月", U"本季",
    U"这周", U"这星期", U"这礼拜", U"昨天",   U"昨日",   U"今天", U"今日", U"前天",
    U"去年", U"今年",   U"近",     U"最近",   U"过去",   U"卖"};
constexpr const char* ONE_FIELDS = "ASIN、产品、店铺或部门";

bool bare_one_before(planner::TextView text, std::size_t at, std::u32string_view word) {
  if (std::ranges::find(BARE_ONE, word) == std::end(BARE_ONE) || !opens_a_clause(text, at))
    return false;
  const planner::TextView rest = text.substr(at + word.size());
  if (!rest.empty() && rest.front() >= U'0' && rest.front() <= U'9') {
    const std::size_t unit = rest.find_first_not_of(U"0123456789");
    return unit != planner::TextView::npos && unit <= 2 &&
           (rest[unit] == U'月' || rest[unit] == U'号');
  }
  return std::ranges::any_of(BARE_ONE_NEXT,
                             [&](std::u32string_view next) { return rest.starts_with(next); });
}

// A word for one member before its field, at `at`: 那个ASIN. Not the one row of a rank
// (最多的那个ASIN), nor 应该 or 活该.
std::optional<Found> one_pointed(planner::TextView text, std::size_t at) {
  if (at > 0 && (text[at - 1] == U'的' || text[at - 1] == U'应' || text[at - 1] == U'活'))
    return std::nullopt;
  // Such a word opens the question or a clause: further on it is as likely a part of some name
  // or phrase.
  for (const std::u32string_view word : PLACES) {
    if (text.substr(at).starts_with(word) &&
        (opens_a_clause(text, at) || after_a_leading_time(text, at)))
      return Found{{at, at + word.size()}, false, PLACE_FIELDS, at + word.size()};
  }
  for (const std::u32string_view word : ONE_POINTING) {
    if (!text.substr(at).starts_with(word)) continue;
    if (const auto field = field_after(text, at, word))
      return Found{{at, at + word.size()}, false, field->field, field->end};
    if (bare_one_before(text, at, word))
      return Found{{at, at + word.size()}, false, ONE_FIELDS, at + word.size()};
    return std::nullopt;
  }
  return std::nullopt;
}

const Pointing* pointing_at(planner::TextView text, std::size_t at) {
  for (const Pointing& pointing : POINTING_WORDS) {
    if (!text.substr(at).starts_with(pointing.word)) continue;
    // their and them are words of their own, never a part of another (theirs, themes).
    const std::size_t end = at + pointing.word.size();
    if (py::is_ascii_letter(pointing.word.front()) &&
        ((at > 0 && py::is_ascii_letter(text[at - 1])) ||
         (end < text.size() && py::is_ascii_letter(text[end]))))
      continue;
    return &pointing;
  }
  return nullptr;
}

// The first pointing word of `text` that is no part of another word: 其它, 它所在 of a share
// that names the member first, 最多的那几个 (the rows of a rank), 这几个月. A word that the time
// reader took stands for the day named before it (圣诞节跟它前一个周日比), no member.
std::optional<Found> first_pointing(planner::TextView text, const planner::Spans& periods) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::size_t start = at;
    std::size_t word_at = at;
    for (const std::u32string_view before : BEFORE_WORDS) {
      if (text.substr(at).starts_with(before)) {
        word_at = planner::skip_blanks(text, at + before.size());
        break;
      }
    }
    const Pointing* pointing = pointing_at(text, word_at);
    // 那个ASIN, 刚才那个部门: one member, by its field.
    if (!pointing) {
      if (auto one = one_pointed(text, word_at)) {
        one->span.start = start;
        return one;
      }
    }
    // 上述ASIN: the members of the field said before.
    if (!pointing && text.substr(at).starts_with(U"上述") && field_at(text, word_at)) {
      if (start > 0 && text[start - 1] == U'的') continue;
      return Found{{start, word_at}, true};
    }
    if (!pointing || within_period(periods, word_at)) continue;
    // 说的 and 提到的 point back only after 前面, 刚才 and the like.
    const bool told = pointing->word == U"说的" || pointing->word == U"提到的";
    if (told && word_at == start) continue;
    if (start > 0 && (text[start - 1] == U'的' || text[start - 1] == U'其')) continue;
    const std::size_t end = word_at + pointing->word.size();
    const planner::TextView rest = text.substr(planner::skip_blanks(text, end));
    if (time_word_at(rest)) continue;
    return Found{{start, end}, pointing->several};
  }
  return std::nullopt;
}

// 这个QM10023, 该 B0C1234567: a word for one member right before a member that the plan keeps
// says that member again.
planner::Spans said_again(planner::TextView text, const std::vector<std::size_t>& members) {
  planner::Spans words;
  for (const std::size_t at : members) {
    std::size_t end = at;
    while (end > 0 && py::is_space(text[end - 1])) --end;
    for (const std::u32string_view word : ONE_POINTING) {
      if (end < word.size() || text.substr(end - word.size(), word.size()) != word) continue;
      words.push_back({end - word.size(), end});
      break;
    }
  }
  return words;
}

}  // namespace

planner::Spans ask_what_is_pointed_at(py::Dict contract, py::Dict execution, const py::Str& query,
                                      const planner::Spans& periods) {
  const py::Str normalized = normalize(query);
  const planner::Text text = normalized.code_points();
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  const std::optional<Found> found = first_pointing(text, periods);
  if (!found) return said_again(text, members_at(execution, normalized));
  // 那个部门上月卖得最好: before a rank, 那个 asks which, as 哪个 does.
  // A place pointed at is one still (那边销量最高的ASIN).
  if (found->field && found->field != PLACE_FIELDS && read_ranks(query).order_asked) return {};
  // 九部和二部上月销量，它们的销售额呢; 上月前十的ASIN，这些ASIN的库存: something before it.
  const py::Str before = normalized.slice(0, found->span.start);
  if (names_a_member(before)) return {};
  const std::vector<std::size_t> members = members_at(execution, normalized);
  if (std::ranges::any_of(members, [&](std::size_t at) { return at < found->span.start; }))
    return {};
  // The members it stands for are written right after it, and so is it read. The rows that a
  // description after it tells are for the readers of the description, a count in the word too
  // (那两款卖得最好的: the first two).
  if (members_follow(text, found->field ? found->field_end : found->span.end, members))
    return {found->span};
  // 那边上周销量最高的ASIN: a place, or one member, is no description of the rows after it.
  if (!found->field && opens_a_description(text, found->span)) {
    const planner::TextView word =
        planner::TextView(text).substr(found->span.start, found->span.end - found->span.start);
    if (word.find_first_of(U"几两三俩仨") != planner::TextView::npos) return {};
    return {found->span};
  }
  if (std::ranges::any_of(field_words(), [&](const planner::Text& word) {
        return before.code_points().find(word) != planner::Text::npos;
      }))
    return {};
  const py::Str written = query.slice(found->span.start, found->span.end);
  if (found->field) {
    ask(contract, execution,
        py::format(
            "原文「{0}」指的是某一个{1}，但问题中没有写出是哪一个，也没有前一个问题可以接着（每个问题都单独"
            "规划，读不到之前问过的内容）；按全部{1}查询会答非所问：请写明要查的{1}（名称或编号），若是问哪个"
            "{1}最高或最低，请写明按什么排；若是接着前一个问题，请把前一个问题与这一问写在一起。",
            query.slice(found->span.start, found->field_end), found->field));
    // The ask says already that no question before is carried on from.
    dict_at(contract, "model_view")
        .set_default("clarification_reason_codes", py::List())
        .as<py::List>()
        .append(POINTED_MEMBER_REASON);
    return {found->span};
  }
  ask(contract, execution,
      py::format(
          "原文「{0}」指的是前面说过的{1}，但问题中在它之前没有说到它可以指的成员（如某个ASIN、部门或"
          "国家）：每个问题都单独规划，读不到之前问过的内容，按全部数据查询会答非所问；请写明要查的是{1}，"
          "或把前一个问题与这一问写在一起。",
          written, found->several ? "哪些" : "哪一个"));
  return {found->span};
}

}  // namespace kelvra::corvane
