#include "member_grains.h"

#include <algorithm>
#include <string_view>

namespace kelvra::corvane {
namespace {

// The last characters of a member or field word: 美国站, 二部, 各部门, 渠道, 店铺, 美国.
constexpr std::u32string_view MEMBER_ENDS = U"站部门道家铺点店国";
// Places whose names end otherwise: 日本日销量 is Japan's sales a day, never 本日 (today).
constexpr std::u32string_view PLACES[] = {U"日本",   U"加拿大", U"墨西哥", U"巴西",  U"澳大利亚",
                                          U"新加坡", U"意大利", U"西班牙", U"印度",  U"沙特",
                                          U"阿联酋", U"欧洲",   U"北美",   U"东南亚"};

}  // namespace

bool ends_a_member(planner::TextView question, std::size_t at) {
  if (at == 0 || at > question.size()) return false;
  if (MEMBER_ENDS.find(question[at - 1]) != std::u32string_view::npos) return true;
  const planner::TextView before = question.substr(0, at);
  return std::ranges::any_of(PLACES,
                             [&](std::u32string_view place) { return before.ends_with(place); });
}

}  // namespace kelvra::corvane
