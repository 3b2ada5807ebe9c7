#include "leading_members.h"

#include <algorithm>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// 美国是销量大头吗, 日本销量第一吗, 九部卖得最好吗: whether the member leads, read off its place
// among every row.
constexpr std::u32string_view TOLD_LEADS =
    U"口语说法：问的是所说的成员是否排在第一：回答须给出它的名次、数值和占比，排第一才答「是」，并写明排第一的是谁";
// The place of the figure, and the same in fewer characters, for words too short to hold the
// first (是销冠吗 reads as 销量名次).
struct Place {
  std::u32string_view figure;
  std::u32string_view meant;
  std::u32string_view shorter;
};
constexpr Place PLACES[] = {{U"销售额", U"销售额排第几", U"销售额名次"},
                            {U"销量", U"销量排第几", U"销量名次"}};
constexpr Place UNITS_PLACE = {{}, U"销量排第几", U"销量名次"};
constexpr Place SHARE_PLACE = {{}, U"占比排第几", U"占比名次"};
constexpr std::u32string_view WHETHER_OPENS[] = {U"是不是", U"是"};
// With a figure: its largest part (大头, 主力). A first place asked yes or no with a figure
// (销量第一吗, 销售额是不是最高的两个) is the place reader's, in corvane's filters.
constexpr std::u32string_view HEADS[] = {U"大头", U"主力"};
// What 第一 counts where it says a first time or period (第一次, 第一周), not a place.
constexpr std::u32string_view FIRST_TIMES = U"次天周月季批单回";
// With none: what sold best, on the units sold.
constexpr std::u32string_view SOLD_BEST[] = {U"卖得最好", U"卖的最好", U"卖得最多", U"卖的最多",
                                             U"最畅销",   U"最能卖",   U"销冠"};
constexpr std::u32string_view TOLD_LEADS_SOLD =
    U"口语说法：问的是所说的成员是否卖得最好：按销量排出它的名次，回答须给出它的名次、数值和占比，排第一才答「是」，"
    U"并写明排第一的是谁；如需按销售额，请在问题中写明";
constexpr std::u32string_view WHETHER_ENDS = U"吗么嘛吧";
// The most characters of a member's name asked after 是 (销量最高的是星禾-加拿大吗).
constexpr std::size_t MEMBER_MOST = 24;
// What asks of no member after 是: which one, what, or whether two tops are one.
constexpr std::u32string_view NO_MEMBER[] = {U"什么", U"怎么", U"哪", U"谁", U"同一",
                                             U"一样", U"多少", U"几", U"啥"};
// The rows it would lead, named after it: 是销量最高的部门吗.
constexpr std::u32string_view PLACE_FIELDS[] = {U"部门", U"国家", U"渠道", U"站点", U"店铺",
                                                U"站",   U"店",   U"ASIN", U"asin", U"SKU",
                                                U"sku",  U"链接", U"一个", U"那个", U"listing"};
// What names a period after 是 (销量最高的是11月吗, 是周五吗, 是昨天吗): its rows are days,
// never a member's.
constexpr std::u32string_view PERIOD_ENDS = U"月周天年号";
constexpr std::u32string_view PERIOD_WORDS[] = {U"星期", U"礼拜", U"季度", U"周末"};

bool names_a_period(TextView words) {
  while (!words.empty() &&
         (py::is_space(words.back()) || WHETHER_ENDS.find(words.back()) != TextView::npos))
    words.remove_suffix(1);
  if (words.empty()) return false;
  if (PERIOD_ENDS.find(words.back()) != TextView::npos || words.front() == U'周') return true;
  if (words.back() == U'日' && words.size() > 1 && py::is_ascii_digit(words[words.size() - 2]))
    return true;
  return std::ranges::any_of(PERIOD_WORDS,
                             [&](TextView word) { return words.find(word) != TextView::npos; });
}

// The reading of the words from `at` to `end` as the place, in as many characters as they hold.
std::optional<Typo> place_read(std::size_t at, std::size_t end, const Place& place,
                               std::u32string_view told) {
  for (const std::u32string_view meant : {place.meant, place.shorter}) {
    if (meant.size() <= end - at) return Typo{{at, end}, meant, {}, {}, told};
  }
  return std::nullopt;
}

std::optional<Typo> whether_leads(TextView text, std::size_t at) {
  const auto opens = starting_word(WHETHER_OPENS, text, at);
  std::size_t end = at + (opens ? opens->size() : 0);
  const auto place = std::ranges::find_if(
      PLACES, [&](const Place& figure) { return starts_at(text, end, figure.figure); });
  const bool figure = place != std::end(PLACES);
  // 是不是 before the figure or after it (销售额是不是最高), or 是 after it (销售额是最高的吗)
  bool asks_first = opens == U"是不是";
  bool is_after = false;
  if (figure) {
    end += place->figure.size();
    if (starts_at(text, end, U"的")) ++end;
    if (!opens && starts_at(text, end, U"是不是")) {
      end += 3;
      asks_first = is_after = true;
    } else if (!opens && starts_at(text, end, U"是")) {
      ++end;
      is_after = true;
    }
  }
  // 是销量大头吗 and 销量第一吗 with the figure named; 卖得最好吗 and 是销冠吗 on the units
  // sold, 是不是大头 on the share of the amount, as 哪个是大头 is
  const Place* read = figure ? &*place : &UNITS_PLACE;
  std::u32string_view told = figure ? TOLD_LEADS : TOLD_LEADS_SOLD;
  auto head = figure ? starting_word(HEADS, text, end) : starting_word(SOLD_BEST, text, end);
  const bool largest_part = head && (*head == U"大头" || *head == U"主力");
  if (!figure && !head && opens && (head = starting_word(HEADS, text, end))) {
    if (*head != U"大头" && *head != U"主力") return std::nullopt;
    read = &SHARE_PLACE;
    told = TOLD_LEADS;
  }
  // 销量大头在哪个渠道 asks which row is the largest part, which its own reader reads
  if (!head || (!opens && !is_after && largest_part)) return std::nullopt;
  end += head->size();
  // 是不是第一次破万, 第一天: a first time, never a first place
  if (*head == U"第一" && end < text.size() && FIRST_TIMES.find(text[end]) != TextView::npos)
    return std::nullopt;
  // it asks whether with its last word (是销量大头吗, 是最高的吗, 是销量最高的部门吗) or with its
  // first (是不是)
  std::size_t last = end;
  if (starts_at(text, last, U"的")) {
    ++last;
    if (const auto field = starting_word(PLACE_FIELDS, text, last)) last += field->size();
  }
  const bool ends_asking = last < text.size() && WHETHER_ENDS.find(text[last]) != TextView::npos;
  if (!ends_asking && !asks_first) return std::nullopt;
  if (ends_asking) end = last + 1;
  return place_read(at, end, *read, told);
}

// 销量最高的是九部吗, 卖得最好的国家是不是日本: the member named after the rank, asked whether
// it leads, read off its place as 九部销量排第几 is.
std::optional<Typo> leader_named(TextView text, std::size_t at) {
  const auto place = std::ranges::find_if(
      PLACES, [&](const Place& figure) { return starts_at(text, at, figure.figure); });
  const bool figure = place != std::end(PLACES);
  std::size_t end = at + (figure ? place->figure.size() : 0);
  const auto head = figure ? starting_word(HEADS, text, end) : starting_word(SOLD_BEST, text, end);
  if (!head) return std::nullopt;
  end += head->size();
  if (starts_at(text, end, U"的")) {
    ++end;
    if (const auto field = starting_word(PLACE_FIELDS, text, end)) end += field->size();
  }
  if (!starts_at(text, end, U"是")) return std::nullopt;
  ++end;
  const bool asks_first = starts_at(text, end, U"不是");
  if (asks_first) end += 2;
  // the member ends the clause, with 吗 where 是不是 did not ask already
  std::size_t close = end;
  while (close < text.size() && close - end <= MEMBER_MOST &&
         CLAUSE_ENDS.find(text[close]) == TextView::npos)
    ++close;
  if (close - end > MEMBER_MOST || close == end) return std::nullopt;
  // 是什么, 是哪个, 是不是同一个: no member named; 是11月吗: a period
  const TextView tail = text.substr(end, close - end);
  if (std::ranges::any_of(NO_MEMBER,
                          [&](TextView word) { return tail.find(word) != TextView::npos; }) ||
      names_a_period(tail))
    return std::nullopt;
  const std::size_t last = skip_blanks_back(text, close);
  const bool asks_last = last > end && WHETHER_ENDS.find(text[last - 1]) != TextView::npos;
  if (!asks_first && !asks_last) return std::nullopt;
  return place_read(at, end, figure ? *place : UNITS_PLACE, figure ? TOLD_LEADS : TOLD_LEADS_SOLD);
}

}  // namespace

std::optional<Typo> member_lead_at(TextView question, std::size_t at) {
  if (auto found = whether_leads(question, at)) return found;
  return leader_named(question, at);
}

}  // namespace kelvra::planner
