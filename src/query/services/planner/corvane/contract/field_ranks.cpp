#include "field_ranks.h"

#include <algorithm>

#include "../text.h"

namespace kelvra::corvane {
namespace {

// A rank before the word asks for its rows too: 前5的SKU, 后3名的品牌, top 10 asin, 最高的店铺,
// 第一的SKU, 排第二的ASIN, 冠军店铺, 最多的那个ASIN.
constexpr std::u32string_view RANK_BEFORE_COUNT[] = {U"前", U"后", U"倒数", U"top", U"第"};
constexpr std::u32string_view RANK_WORDS[] = {
    U"最高", U"最低", U"最多", U"最少", U"最好", U"最差", U"最大", U"最小", U"最畅销", U"最火",
    U"冠军", U"亚军", U"季军", U"榜首", U"头名", U"扛把子", U"销冠", U"领头羊", U"垫底", U"末位",
    U"最后", U"最猛", U"最牛", U"最强", U"最旺", U"最爆", U"爆款", U"最烂", U"拉胯", U"最惨",
    U"最菜", U"最弱", U"最好卖", U"最难卖", U"最能卖", U"最不好卖", U"拖后腿", U"扯后腿", U"拉后腿",
    // how fast or far a change went: 增长最快的SKU, 下滑最严重的SKU
    U"最快", U"最慢", U"最严重", U"最厉害", U"最明显"};
// What the one ranked row is called before its field word: 最多的那个ASIN.
constexpr std::u32string_view THE_ONE[] = {U"那一个", U"那个", U"那款", U"那家", U"那位"};
constexpr std::u32string_view COUNT_UNITS = U"名个位款";
constexpr std::u32string_view CHINESE_COUNTS = U"〇一二两三四五六七八九十百千";

bool is_count(char32_t c) {
  return py::is_decimal(c) || CHINESE_COUNTS.find(c) != CHINESE_COUNTS.npos;
}

// The rows left past a rank: 除了前两名 其他ASIN, 去掉前3名剩下的SKU, 除去前三名以外 剩下的SKU.
constexpr std::u32string_view THE_REST[] = {U"剩下的", U"剩余的", U"其他的", U"其余的", U"其它的",
                                            U"剩下",   U"剩余",   U"其他",   U"其余",   U"其它"};

constexpr std::u32string_view PAST_A_RANK[] = {U"以外", U"之外", U"之后", U"以后"};

}  // namespace

bool ends_with_rank(std::u32string_view head) {
  for (const std::u32string_view rest : THE_REST) {
    if (!head.ends_with(rest)) continue;
    head.remove_suffix(rest.size());
    while (!head.empty() && py::is_space(head.back())) head.remove_suffix(1);
    break;
  }
  // The rows past a rank: 前三名之外的sku, 除去前3名以外 剩下的.
  const std::u32string_view bare = head.ends_with(U'的') ? head.substr(0, head.size() - 1) : head;
  for (const std::u32string_view past : PAST_A_RANK) {
    if (!bare.ends_with(past)) continue;
    head = bare.substr(0, bare.size() - past.size());
    break;
  }
  for (const std::u32string_view one : THE_ONE) {
    if (head.ends_with(one)) {
      head.remove_suffix(one.size());
      break;
    }
  }
  if (head.ends_with(U'的')) head.remove_suffix(1);
  while (!head.empty() && py::is_space(head.back())) head.remove_suffix(1);  // 前5 的sku
  if (std::ranges::any_of(RANK_WORDS,
                          [&](std::u32string_view word) { return head.ends_with(word); })) {
    return true;
  }
  if (!head.empty() && COUNT_UNITS.find(head.back()) != COUNT_UNITS.npos) head.remove_suffix(1);
  const std::size_t digits = head.size();
  while (!head.empty() && is_count(head.back())) head.remove_suffix(1);
  if (head.size() == digits) return false;
  while (!head.empty() && py::is_space(head.back())) head.remove_suffix(1);
  if (std::ranges::any_of(RANK_BEFORE_COUNT,
                          [&](std::u32string_view rank) { return head.ends_with(rank); })) {
    return true;
  }
  // 最多的三个, 最高的5款
  if (head.ends_with(U'的')) head.remove_suffix(1);
  return std::ranges::any_of(RANK_WORDS,
                             [&](std::u32string_view word) { return head.ends_with(word); });
}

}  // namespace kelvra::corvane
