#include "breakdown_forms.h"

#include <array>
#include <optional>

#include "../../common/english.h"
#include "../text.h"
#include "field_cues.h"
#include "field_ranks.h"
#include "field_words.h"

namespace kelvra::corvane {

namespace {

// 各国, 每个站, 哪个站, 哪几个站, 每家店, 按站, 分国, 哪款: the forms before an each-only word that
// ask for its rows. 那个站 is the site as 那个站点 is, whose pointing is asked about where no
// member or rank answers it.
constexpr std::u32string_view EACH[] = {U"各个", U"各家",   U"各",   U"每个",   U"每一个", U"每家",
                                        U"每",   U"哪一个", U"哪个", U"哪几个", U"哪些",   U"哪家",
                                        U"哪一", U"哪几",   U"哪",   U"那一个", U"那个",   U"那家",
                                        U"按照", U"按",     U"分"};
// The forms of a split alone, before a word that names its field only after one (按部, 分款, 按品),
// and those that ask which of them (哪款, 哪几款).
constexpr std::u32string_view SPLIT_ONLY[] = {U"按照", U"按",     U"分",   U"每个", U"各个",
                                              U"每",   U"各",     U"哪一", U"哪几", U"哪些",
                                              U"哪",   U"哪一个", U"哪个", U"哪家"};
// The count between 哪 and the word (哪两部, 哪三个站, 哪俩款), which asks that many of its rows.
constexpr std::u32string_view COUNT_CHARACTERS = U"0123456789一两二三四五六七八九十俩仨";

using namespace std::string_view_literals;

// Where 哪 starts before a count that ends `head` (哪两个, 哪三), if one does.
std::optional<std::size_t> counted_which(std::u32string_view head) {
  std::size_t at = head.size();
  // 哪两个站, 哪三家店, 哪两条链接: the count's measure word.
  if (at > 0 && U"个家条"sv.find(head[at - 1]) != head.npos) --at;
  const std::size_t end = at;
  constexpr std::size_t LONGEST = 3;  // 哪二十个 at most
  while (at > 0 && end - at < LONGEST && COUNT_CHARACTERS.find(head[at - 1]) != head.npos) --at;
  if (at == end || at == 0 || head[at - 1] != U'哪') return std::nullopt;
  return at - 1;
}
// 分 ends these words and asks for no breakdown there: 部分店铺, 积分, 评分.
constexpr std::u32string_view NOT_A_SPLIT = U"部百积评成十充过得";
// Written after 部, 款 or 品, these make another word of it: 款式, 品类, 品牌, 部分.
constexpr std::u32string_view NOT_THE_GOODS_AFTER = U"式类牌质相种分位";

// Whether the word at `word` is the start of a longer word: a longer field word (各国家, 哪个站点),
// or, for a word that names its field only after a split, another word (款式, 品类, 部分).
bool goes_on_into_another_word(std::u32string_view text, const Span& word, bool split_only) {
  return begins_longer_field_word(text, word.start, word.end) ||
         (split_only && word.end < text.size() &&
          NOT_THE_GOODS_AFTER.find(text[word.end]) != NOT_THE_GOODS_AFTER.npos);
}

// Whether a field word of the sellers' starts at `at`, or a Latin word (哪款asin).
bool names_a_field_at(std::u32string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  if (py::is_ascii_letter(text[at])) return true;
  const std::u32string_view rest = text.substr(at);
  return std::ranges::any_of(field_words(),
                             [&](const planner::Text& word) { return rest.starts_with(word); });
}

}  // namespace

// Whether the each-only word at `word` follows one of those forms and is not the start of a
// longer field word (各国家, 哪个站点); `from` is set to where the form starts.
bool follows_each(std::u32string_view text, const Span& word, bool split_only, std::size_t* from) {
  if (goes_on_into_another_word(text, word, split_only)) return false;
  const std::u32string_view head = text.substr(0, word.start);
  if (const auto which = counted_which(head)) {
    // 哪两款ASIN: the field word after it names the rows, and 款 only counts them.
    if (split_only && names_a_field_at(text, word.end)) return false;
    *from = *which;
    return true;
  }
  for (const std::u32string_view form : EACH) {
    if (!head.ends_with(form)) continue;
    if (split_only && std::ranges::find(SPLIT_ONLY, form) == std::end(SPLIT_ONLY)) continue;
    // 哪款ASIN, 哪款产品: the field word after it names the rows, and 款 only counts them.
    if (split_only && form.starts_with(U"哪") && names_a_field_at(text, word.end)) return false;
    // 部分站点, 百分: 分 is the end of another word, and 按部就班 splits nothing.
    if (form == U"分" && head.size() >= 2 &&
        NOT_A_SPLIT.find(head[head.size() - 2]) != NOT_A_SPLIT.npos)
      return false;
    if (text.substr(word.start).starts_with(U"部就班")) return false;
    *from = word.start - form.size();
    return true;
  }
  return false;
}

namespace {

// Written before a field word, these ask for a row per value of its field (什么SKU as 哪个SKU).
constexpr std::u32string_view BREAKDOWN_BEFORE[] = {
    U"各个", U"各家",   U"各",     U"每一个", U"每个", U"每家", U"每",   U"按照", U"按",
    U"根据", U"逐个",   U"逐一",   U"逐",     U"不同", U"哪个", U"哪些", U"哪家", U"什么",
    U"啥",   U"拆分到", U"拆分至", U"细分到", U"区分", U"分",   U"以",
};
// Before a form, these refuse the breakdown: 不分站点, 不用按SKU拆分, 不区分品牌.
constexpr std::u32string_view REFUSALS[] = {U"不",     U"不用", U"不要", U"不必", U"不需",
                                            U"不需要", U"无需", U"无须", U"别",   U"勿"};
// Between two words of one breakdown: 按站点和SKU, by channel and country. A comma joins none: it
// may end the breakdown before the rest of the sentence.
constexpr std::u32string_view JOINTS[] = {U"以及", U"和", U"与", U"及", U"跟", U"、", U"and", U"&"};
// The English forms before a field word: by country, per channel, for each department, which ASIN.
constexpr std::u32string_view ENGLISH_BREAKDOWN_BEFORE[] = {U"by",    U"per",   U"each",
                                                            U"every", U"which", U"across"};
// Written after it, these keep its rows to those that meet what follows: skus with sales over
// 100, asins that sold nothing, channels having no sales, skus out of stock.
constexpr std::u32string_view ENGLISH_KEPT_AFTER[] = {
    U"with", U"that", U"having", U"whose", U"where", U"out of stock", U"in stock"};
// Written after it, these ask for its values one by one, whatever clause stands before it:
// 有销量的SKU有哪些, 断货的ASIN是哪几个, 美国站的渠道有几个, 销售数据的SKU清单.
constexpr std::u32string_view LISTED_AFTER[] = {
    U"有哪些", U"是哪些", U"都有哪些", U"都是哪些",   U"有哪几个", U"是哪几个", U"有哪几",
    U"是哪几", U"有几个", U"有多少个", U"分别是哪些", U"包括哪些", U"列表",     U"清单",
    U"名单",   U"一览",   U"列一下",   U"都有啥",     U"都有什么"};

}  // namespace

bool is_ascii_alnum(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

// Whether a Latin field word ends at `end`, in the singular or with an s: by ASINs, per channels.
bool ends_latin_word(std::u32string_view text, std::size_t end) {
  if (end < text.size() && text[end] == U's') ++end;
  return end == text.size() || !is_ascii_alnum(text[end]);
}

// Whether the field word at `word` follows or precedes a breakdown form, or is joined to a word
// that does or to a named dimension (`rows`): 按站点和SKU, 前5名的SKU与站点, 国家和SKU. Where a
// form stands before the word, `from` is set to where the form starts, or its refusal (不分站点).
bool asks_breakdown(std::u32string_view text, const Span& word, const Spans& rows,
                    std::size_t* from) {
  const bool latin = is_ascii_alnum(text[word.start]);
  if (latin && !ends_latin_word(text, word.end)) return false;
  std::size_t before = word.start;
  while (before > 0 && py::is_space(text[before - 1])) --before;
  const std::u32string_view head = text.substr(0, before);
  for (const std::u32string_view joint : JOINTS) {
    if (!head.ends_with(joint)) continue;
    std::size_t end = before - joint.size();
    if (is_ascii_alnum(joint.front()) && end > 0 && is_ascii_alnum(text[end - 1])) continue;
    while (end > 0 && py::is_space(text[end - 1])) --end;
    if (std::ranges::any_of(rows, [&](const Span& row) { return row.end == end; })) return true;
    // by ASINs and country: the word before the joint, in the plural too
    const std::size_t singular = end > 0 && text[end - 1] == U's' ? end - 1 : end;
    if (std::ranges::any_of(FIELD_WORDS, [&](const FieldWord& other) {
          return std::ranges::any_of(std::array{end, singular}, [&](std::size_t stop) {
            return text.substr(0, stop).ends_with(other.word) &&
                   asks_breakdown(text, {stop - other.word.size(), stop}, rows);
          });
        })) {
      return true;
    }
  }
  // by sku, per channel, for each 店铺; a Latin word needs a blank after the form.
  for (const std::u32string_view form : ENGLISH_BREAKDOWN_BEFORE) {
    if (head.ends_with(form) &&
        (before == form.size() || !is_ascii_alnum(text[before - form.size() - 1])) &&
        (!latin || before < word.start)) {
      if (from != nullptr) *from = before - form.size();
      return true;
    }
  }
  if (ends_with_rank(head) || planner::ends_with_english_rank(head)) return true;
  if (latin && before > 0 && is_ascii_alnum(text[before - 1])) return false;
  std::size_t after = word.end;
  while (after < text.size() && py::is_space(text[after])) ++after;
  // skus with: the word in the plural, then a blank.
  std::size_t kept = word.end < text.size() && text[word.end] == U's' ? word.end + 1 : word.end;
  const std::size_t plural_end = kept;
  while (kept < text.size() && py::is_space(text[kept])) ++kept;
  if (latin && kept > plural_end &&
      std::ranges::any_of(ENGLISH_KEPT_AFTER, [&](std::u32string_view form) {
        return text.substr(kept).starts_with(form) &&
               (kept + form.size() == text.size() || !is_ascii_alnum(text[kept + form.size()]));
      }))
    return true;
  for (const std::u32string_view form : BREAKDOWN_BEFORE) {
    if (!head.ends_with(form)) continue;
    if (form == U"分" && before >= 2 && NOT_A_SPLIT.find(text[before - 2]) != NOT_A_SPLIT.npos) {
      continue;
    }
    // 以 asks for rows only as 以X为维度 (not 所以产品); a refused form asks for none.
    if (form == U"以" && !text.substr(after).starts_with(U"为")) continue;
    const std::u32string_view rest = head.substr(0, head.size() - form.size());
    std::size_t refusal_size = 0;
    for (const std::u32string_view refusal : REFUSALS) {
      if (rest.ends_with(refusal)) refusal_size = std::max(refusal_size, refusal.size());
    }
    if (from != nullptr) *from = rest.size() - refusal_size;
    return refusal_size == 0;
  }
  return ends_with_condition(head) ||
         (ranked_after(text.substr(word.end)) && !ranks_a_later_field(text.substr(word.end))) ||
         std::ranges::any_of(
             BREAKDOWN_AFTER,
             [&](std::u32string_view form) { return text.substr(after).starts_with(form); }) ||
         std::ranges::any_of(LISTED_AFTER, [&](std::u32string_view form) {
           return text.substr(after).starts_with(form);
         });
}

// 按部门和站, 各国家、店, 按站和店: an each-only or split-only word joined to a field word that is
// split is split the same way.
bool joined_to_split(std::u32string_view text, const Span& word, bool split_only,
                     const Spans& rows) {
  if (goes_on_into_another_word(text, word, split_only)) return false;
  const std::u32string_view head = text.substr(0, word.start);
  return std::ranges::any_of(JOINTS, [&](std::u32string_view joint) {
    if (is_ascii_alnum(joint.front()) || !head.ends_with(joint)) return false;
    const std::size_t end = head.size() - joint.size();
    const std::u32string_view before = head.substr(0, end);
    std::size_t from = 0;
    return std::ranges::any_of(rows, [&](const Span& row) { return row.end == end; }) ||
           std::ranges::any_of(FIELD_WORDS,
                               [&](const FieldWord& other) {
                                 return before.ends_with(other.word) &&
                                        asks_breakdown(text, {end - other.word.size(), end}, rows);
                               }) ||
           std::ranges::any_of(EACH_ONLY_WORDS, [&](const FieldWord& other) {
             return before.ends_with(other.word) &&
                    follows_each(text, {end - other.word.size(), end}, false, &from);
           });
  });
}

}  // namespace kelvra::corvane
