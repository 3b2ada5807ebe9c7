#include "chat_verbs.h"

#include <algorithm>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

constexpr std::u32string_view TOLD_SET_AGAINST =
    U"口语说法：PK、对一下、拉出来比都是把两边放在一起比较，按对比读取";
constexpr std::u32string_view TOLD_WHICH_WAY =
    U"口语说法：是高是低、多了还是少了问的是两边谁高谁低、差多少，按比较读取";
constexpr std::u32string_view TOLD_SPLIT =
    U"口语说法：按字段拆一下、拆开看、分一下、细分即按这些字段逐行分开看，不是成员的名称";

enum class Needs { nothing, latin_apart, not_checked, side_by_side, split_by, no_kind };

// What the clause has said so far, and whether the question names a figure.
struct Said {
  bool split_by = false;     // 按 stands before
  std::size_t after_by = 0;  // where the words after the last 按 start
  bool rows_each = false;    // 各, 每 or 之间 stands before: the rows of a field, whose pk is read
  bool figured = false;      // the question names a figure: no follow-up of a question before
};

struct ChatVerb {
  std::u32string_view written;
  std::u32string_view meant;
  std::u32string_view told;
  Needs needs = Needs::nothing;
};

// Longest first where one starts as another. A Latin pk stands apart from letters and digits
// (no code's pk), and after the rows of a field (各渠道销售额pk一下) is read as it stands; 对一下
// is no 核对一下, nor 对一下账, which checks the books; 拉出来 sets against only before a verb of
// comparing; a word of splitting is one only after 按 and a field's word in a question that names
// a figure (按国家拆开看看 alone follows up a question before), and 分一下类 sorts into kinds.
constexpr ChatVerb CHAT_VERBS[] = {
    {U"pk一pk", U"比一比", TOLD_SET_AGAINST, Needs::latin_apart},
    {U"pk一下", U"对比一下", TOLD_SET_AGAINST, Needs::latin_apart},
    {U"pk下", U"比一下", TOLD_SET_AGAINST, Needs::latin_apart},
    {U"pk", U"对比", TOLD_SET_AGAINST, Needs::latin_apart},
    {U"对一对", U"比一比", TOLD_SET_AGAINST, Needs::not_checked},
    {U"对一下", U"比一下", TOLD_SET_AGAINST, Needs::not_checked},
    {U"拉出来比一比", U"放一起比比", TOLD_SET_AGAINST},
    {U"拉一起比一比", U"放一起比比", TOLD_SET_AGAINST},
    {U"摆一起比一比", U"放一起比比", TOLD_SET_AGAINST},
    {U"放一块比一比", U"放一起比比", TOLD_SET_AGAINST},
    {U"放一起比一比", U"放一起比比", TOLD_SET_AGAINST},
    {U"拉出来", U"放一起", TOLD_SET_AGAINST, Needs::side_by_side},
    {U"拉一起", U"放一起", TOLD_SET_AGAINST, Needs::side_by_side},
    {U"摆在一起", U"放在一起", TOLD_SET_AGAINST, Needs::side_by_side},
    {U"摆一起", U"放一起", TOLD_SET_AGAINST, Needs::side_by_side},
    {U"放到一起", U"放在一起", TOLD_SET_AGAINST, Needs::side_by_side},
    {U"放一块", U"放一起", TOLD_SET_AGAINST, Needs::side_by_side},
    {U"是高了还是低了", U"高还是低", TOLD_WHICH_WAY},
    {U"是多了还是少了", U"多还是少", TOLD_WHICH_WAY},
    {U"高了还是低了", U"高还是低", TOLD_WHICH_WAY},
    {U"多了还是少了", U"多还是少", TOLD_WHICH_WAY},
    {U"是高是低", U"高还是低", TOLD_WHICH_WAY},
    {U"是多是少", U"多还是少", TOLD_WHICH_WAY},
    {U"拆开来看", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"拆分一下", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"细分一下", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"拆一下", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"拆开看", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"拆一拆", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"分开看", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"细分下", U"分别看", TOLD_SPLIT, Needs::split_by},
    {U"分一下", U"分别看", TOLD_SPLIT, Needs::no_kind},
    {U"拆分", U"分别", TOLD_SPLIT, Needs::split_by},
    {U"拆开", U"分别", TOLD_SPLIT, Needs::split_by},
    {U"细分", U"分别", TOLD_SPLIT, Needs::split_by},
};

// The first characters of every word above: any other place is passed over at once.
constexpr std::u32string_view OPENINGS = U"p对拉摆放是高多拆细分";
// Words of a figure or a sale, one of which a question that is no follow-up names.
constexpr std::u32string_view FIGURED[] = {U"销",   U"卖",   U"库存", U"可售",   U"在途",
                                           U"预留", U"业绩", U"单量", U"营业额", U"成交"};
constexpr std::u32string_view CHECKING = U"核校查相绝面针应";
constexpr std::u32string_view COMPARING[] = {U"比", U"对比", U"pk"};

bool latin(char32_t c) { return py::is_ascii_letter(c) || py::is_ascii_digit(c); }

// Whether `word` stands at `at`, ASCII letters in either case.
bool stands_at(TextView text, std::size_t at, std::u32string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char32_t c = text[at + i];
    if (py::is_ascii_upper(c)) c += U'a' - U'A';
    if (c != word[i]) return false;
  }
  return true;
}

// 对一下周, 对一下月底: the period of now after a verb of checking, which the time reader takes as
// 本周 and 本月底, sets nothing against anything.
constexpr std::u32string_view NOT_A_WEEK_AFTER = U"末一二三四五六日天0123456789转期报边年岁围";
constexpr std::u32string_view NOW_PARTS[] = {U"月底", U"月末", U"月初", U"月中", U"季度"};

bool period_of_now_at(TextView text, std::size_t at) {
  if (at >= text.size()) return false;
  if (text[at] == U'周')
    return at + 1 == text.size() || NOT_A_WEEK_AFTER.find(text[at + 1]) == TextView::npos;
  return std::ranges::any_of(NOW_PARTS,
                             [&](std::u32string_view part) { return stands_at(text, at, part); });
}

// A word of splitting after 按 and the words of the fields split by, never right after 按: 按细分
// 品类 names what it splits by with the word.
bool split_after_fields(TextView text, std::size_t at, const Said& said) {
  return said.split_by && said.figured && at > skip_blanks(text, said.after_by);
}

bool fits(const ChatVerb& verb, TextView text, std::size_t at, const Said& said) {
  const std::size_t end = at + verb.written.size();
  switch (verb.needs) {
    case Needs::nothing: return true;
    case Needs::latin_apart:
      return !said.rows_each && (at == 0 || !latin(text[at - 1])) &&
             (end == text.size() || !latin(text[end]));
    case Needs::not_checked:
      return (at == 0 || CHECKING.find(text[at - 1]) == TextView::npos) &&
             (end == text.size() || text[end] != U'账') && !period_of_now_at(text, end);
    case Needs::side_by_side: {
      const std::size_t next = skip_blanks(text, end);
      return std::ranges::any_of(
          COMPARING, [&](std::u32string_view word) { return stands_at(text, next, word); });
    }
    case Needs::no_kind:
      return split_after_fields(text, at, said) && (end == text.size() || text[end] != U'类');
    case Needs::split_by: return split_after_fields(text, at, said);
  }
  return false;
}

}  // namespace

std::vector<Typo> chat_verbs(TextView question) {
  std::vector<Typo> read;
  Said said;
  said.figured = std::ranges::any_of(
      FIGURED, [&](std::u32string_view word) { return question.find(word) != TextView::npos; });
  for (std::size_t at = 0; at < question.size(); ++at) {
    const char32_t c = question[at];
    if (CLAUSE_ENDS.find(c) != TextView::npos) said.split_by = said.rows_each = false;
    if (c == U'按') {
      said.split_by = true;
      said.after_by = at + 1;
    }
    if (c == U'各' || c == U'每' || starts_at(question, at, U"之间")) said.rows_each = true;
    const char32_t lower = py::is_ascii_upper(c) ? c + (U'a' - U'A') : c;
    if (OPENINGS.find(lower) == TextView::npos) continue;
    const auto verb = std::ranges::find_if(CHAT_VERBS, [&](const ChatVerb& word) {
      return stands_at(question, at, word.written) && fits(word, question, at, said);
    });
    if (verb == std::end(CHAT_VERBS)) continue;
    read.push_back(Typo{{at, at + verb->written.size()}, verb->meant, {}, {}, verb->told});
    at += verb->written.size() - 1;
  }
  return read;
}

}  // namespace kelvra::planner
