#include "input_slips.h"

#include <algorithm>
#include <optional>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// What must stand right before the slip for it to be read.
enum class Opens : unsigned char {
  word,    // nothing: the slip is a whole word (上粥, 最搞, 第以)
  period,  // a word that opens a count of months (上个越, 这个乐, 三个越)
  number,  // a number of one or two digits: 8越, 12月, 7填
  rank,    // a count after 前, 后, 头 or 第: 前三明, 第2明
  figure,  // the end of a figure's name: 销量排名字
  last,    // 上, 下 or 这, where it says which period and makes no word with what stands before
  count,   // a number of one or two digits, or one Chinese count: 9布, 九布
};

struct Slip {
  std::u32string_view written;
  std::u32string_view meant;
  Opens opens;
  std::u32string_view not_before;  // what makes a word of its own with the last character
};

// What makes a word with 越, 乐 or 阅 that follows a count: 这个越来越, 一个越南, 这个乐趣,
// 两个乐天 (a marketplace), 这个乐高 (a brand), 个阅读.
constexpr std::u32string_view AFTER_YUE = U"来南过发野级界狱多少高低好快慢大小";
constexpr std::u32string_view AFTER_LE = U"趣园观意器队曲谱团坛章子高天";
constexpr std::u32string_view AFTER_YUE_READ = U"读览历兵";
// What makes a word with 约 after a count (这个约定, 上个约会, 几个约数) or says "about" a number
// (两个约100件): 这个约 and 上个约 are a month only where none of these follows. A Chinese
// number after it says "about" where a number or a unit goes on (约三成, 约两千), and not before a
// department (上个约九部).
constexpr std::u32string_view AFTER_YUE_ABOUT = U"定束会数见谈稿克占为合莫有等请略法0123456789半";
constexpr std::u32string_view ABOUT_A_COUNT_GOES_ON =
    U"一二两三四五六七八九十百千万成件个元块单倍%";
// What makes a word with 填 (填写, 填表, 填充).
constexpr std::u32string_view AFTER_TIAN = U"写报表充满补入空完上";
// 最搞笑, 最搞怪, 最搞不懂; 三明治, 前三明天; 排明白, 排明细.
constexpr std::u32string_view AFTER_GAO = U"笑怪定不懂得";
constexpr std::u32string_view AFTER_MING = U"治天年日白细显确星亮";
// What makes a word with 布 (布料, 布局, 布置, 布鞋, 布丁, 布朗): a department typed after its
// number (9布, 九布) is followed by none of them.
constexpr std::u32string_view AFTER_BU =
    U"料局置艺鞋包偶丁景朗鲁拉满告袋匹条面娃衣展线防施林莱里达加基头";

constexpr Slip SLIPS[] = {
    // months: 月 typed as 越, 乐, 阅 or 约
    {U"个越", U"个月", Opens::period, AFTER_YUE},
    {U"个乐", U"个月", Opens::period, AFTER_LE},
    {U"个阅", U"个月", Opens::period, AFTER_YUE_READ},
    {U"个约", U"个月", Opens::period, AFTER_YUE_ABOUT},
    {U"本越", U"本月", Opens::word, AFTER_YUE},
    {U"越", U"月", Opens::number, AFTER_YUE},
    {U"乐", U"月", Opens::number, AFTER_LE},
    {U"阅", U"月", Opens::number, AFTER_YUE_READ},
    // weeks: 周 typed as 粥; 上州, 下州, 本州 and 这州 are places, and stay as written
    {U"上粥", U"上周", Opens::word, {}},
    {U"下粥", U"下周", Opens::word, {}},
    {U"这粥", U"这周", Opens::word, {}},
    {U"本粥", U"本周", Opens::word, {}},
    // days: 天 typed as 填
    {U"昨填", U"昨天", Opens::word, AFTER_TIAN},
    {U"今填", U"今天", Opens::word, AFTER_TIAN},
    {U"几填", U"几天", Opens::word, AFTER_TIAN},
    {U"填", U"天", Opens::number, AFTER_TIAN},
    // 个 typed as 各, 格 or 哥 between the word that says which period and the period: 上各月,
    // 这格礼拜, 上哥星期. 上一周 reads what 上个周 would.
    {U"各月", U"个月", Opens::last, {}},
    {U"格月", U"个月", Opens::last, {}},
    {U"哥月", U"个月", Opens::last, {}},
    {U"各周", U"一周", Opens::last, U"转"},
    {U"格周", U"一周", Opens::last, U"转"},
    {U"哥周", U"一周", Opens::last, U"转"},
    {U"各礼拜", U"个礼拜", Opens::last, {}},
    {U"格礼拜", U"个礼拜", Opens::last, {}},
    {U"哥礼拜", U"个礼拜", Opens::last, {}},
    {U"各星期", U"个星期", Opens::last, {}},
    {U"格星期", U"个星期", Opens::last, {}},
    {U"哥星期", U"个星期", Opens::last, {}},
    {U"本各月", U"这个月", Opens::word, {}},
    {U"本格月", U"这个月", Opens::word, {}},
    {U"本哥月", U"这个月", Opens::word, {}},
    // 礼 of 礼拜 typed by its sound
    {U"里拜", U"礼拜", Opens::word, {}},
    {U"理拜", U"礼拜", Opens::word, {}},
    {U"李拜", U"礼拜", Opens::word, {}},
    // a department named by its number, 部 typed as 布: 9布, 二布
    {U"布", U"部", Opens::count, AFTER_BU},
    // words of rank
    {U"最搞", U"最高", Opens::word, AFTER_GAO},
    {U"最告", U"最高", Opens::word, U"急"},
    {U"第以", U"第一", Opens::word, {}},
    {U"排明", U"排名", Opens::word, AFTER_MING},
    {U"排个明", U"排个名", Opens::word, AFTER_MING},
    {U"排下明", U"排下名", Opens::word, AFTER_MING},
    // 排 typed as 拍 (拍个照, 拍下来 are its own words, which no 名 follows)
    {U"拍个名", U"排个名", Opens::word, {}},
    {U"拍个明", U"排个名", Opens::word, AFTER_MING},
    {U"拍下名", U"排下名", Opens::word, {}},
    {U"排一下明", U"排一下名", Opens::word, AFTER_MING},
    {U"拍一下名", U"排一下名", Opens::word, U"片"},
    {U"拍一下明", U"排一下名", Opens::word, AFTER_MING},
    {U"拍个序", U"排个序", Opens::word, {}},
    {U"拍下序", U"排下序", Opens::word, {}},
    {U"拍名", U"排名", Opens::word, U"片人气"},
    {U"明", U"名", Opens::rank, AFTER_MING},
    // 名次 typed as 名字 right after the figure ranked (销量排名字, 销售额排个名字); elsewhere
    // 排名字 may sort by
    // the names, and is asked about
    {U"排名字", U"排名次", Opens::figure, {}},
    {U"排个名字", U"排个名次", Opens::figure, {}},
    {U"排下名字", U"排下名次", Opens::figure, {}},
    {U"排一下名字", U"排一下名次", Opens::figure, {}},
};
// One character for one, so that no offset moves.
static_assert(std::ranges::all_of(SLIPS, [](const Slip& slip) {
  return slip.written.size() == slip.meant.size();
}));

// What opens a count of months: 上个, 下个, 这个, 每个, 半个, 几个, 三个.
constexpr std::u32string_view PERIOD_OPENERS = U"上下这本每半几一两三四五六七八九十";
constexpr std::u32string_view CHINESE_COUNTS = U"一二两三四五六七八九十";
constexpr std::u32string_view RANK_OPENERS = U"前后头第";
constexpr std::u32string_view LAST_OPENERS = U"上下这";
// The words that end in 上 or 下 and say no period: 线上各月 (online, each month), 以下, 旗下,
// 亚马逊上, 市场上, 报表上, 账号上, 页面上, 整体上, 实际上, 历史上, 如下, 剩下.
constexpr std::u32string_view ENDS_IN_SHANG_OR_XIA =
    U"线网以之加算早晚马身架台楼地天手底私乡名旗店站逊场表号账统面体际界论则史如剩余";
// The last characters of the figures' names: 销量, 销售额, 库存.
constexpr std::u32string_view FIGURE_ENDS = U"量额存";

bool is_count(char32_t c) {
  return py::is_ascii_digit(c) || CHINESE_COUNTS.find(c) != CHINESE_COUNTS.npos;
}

// A character that joins a code or a name: an ASIN's or a SKU's letters, a channel's dash.
bool joins_a_code(char32_t c) { return py::is_ascii_letter(c) || c == U'-' || c == U'_'; }

// How many characters before `at` open the slip, where they open it; none where they do not.
std::optional<std::size_t> opening(const Slip& slip, TextView question, std::size_t at) {
  switch (slip.opens) {
    case Opens::word:
      return at > 0 && joins_a_code(question[at - 1]) ? std::nullopt
                                                      : std::optional<std::size_t>(0);
    case Opens::period:
      if (at == 0 || PERIOD_OPENERS.find(question[at - 1]) == PERIOD_OPENERS.npos)
        return std::nullopt;
      return 1;
    case Opens::number: {
      std::size_t start = at;
      while (start > 0 && py::is_ascii_digit(question[start - 1])) --start;
      const std::size_t digits = at - start;
      if (digits == 0 || digits > 2) return std::nullopt;
      if (start > 0 && (joins_a_code(question[start - 1]) || question[start - 1] == U'.'))
        return std::nullopt;
      // A month is 1 to 12; a count of days any number of two digits.
      if (slip.meant == U"月") {
        const int month = digits == 1 ? question[start] - U'0'
                                      : (question[start] - U'0') * 10 + question[start + 1] - U'0';
        if (month < 1 || month > 12) return std::nullopt;
      }
      return digits;
    }
    case Opens::figure:
      return at > 0 && FIGURE_ENDS.find(question[at - 1]) != TextView::npos
                 ? std::optional<std::size_t>(0)
                 : std::nullopt;
    case Opens::last:
      if (at == 0 || LAST_OPENERS.find(question[at - 1]) == LAST_OPENERS.npos) return std::nullopt;
      if (at >= 2 && ENDS_IN_SHANG_OR_XIA.find(question[at - 2]) != TextView::npos)
        return std::nullopt;
      return 1;
    case Opens::count: {
      std::size_t start = at;
      while (start > 0 && at - start < 2 && py::is_ascii_digit(question[start - 1])) --start;
      if (start == at && at > 0 && CHINESE_COUNTS.find(question[at - 1]) != TextView::npos) --start;
      if (start == at ||
          (start > 0 && (joins_a_code(question[start - 1]) ||
                         py::is_ascii_digit(question[start - 1]) || question[start - 1] == U'.')))
        return std::nullopt;
      return at - start;
    }
    case Opens::rank: {
      std::size_t start = at;
      while (start > 0 && at - start < 3 && is_count(question[start - 1])) --start;
      if (start == at || start == 0 || RANK_OPENERS.find(question[start - 1]) == RANK_OPENERS.npos)
        return std::nullopt;
      return at - start + 1;
    }
  }
  return std::nullopt;
}

bool about_a_count(const Slip& slip, TextView question, std::size_t end) {
  if (slip.written != U"个约" || end + 1 >= question.size() ||
      CHINESE_COUNTS.find(question[end]) == TextView::npos)
    return false;
  return ABOUT_A_COUNT_GOES_ON.find(question[end + 1]) != TextView::npos;
}

// 越卖越好, 越跌越多: a 越 that another one follows a character later says "the more", not a month.
bool opens_the_more(const Slip& slip, TextView question, std::size_t end) {
  return slip.written.ends_with(U"越") && end + 1 < question.size() && question[end + 1] == U'越';
}

// The words that end in 本 and run into a 越 of their own: 日本越卖越好, 成本越高, 版本越新.
constexpr std::u32string_view ENDS_IN_BEN = U"日成基根版样资原账书";

// Whether the word runs into a name: a channel's (上粥-美国), a shop's (上粥店) or a department's
// (上粥部, but not 部门).
bool in_a_name(TextView question, std::size_t end) {
  const TextView rest = question.substr(end);
  if (rest.starts_with(U"-") || rest.starts_with(U"店")) return true;
  return rest.starts_with(U"部") && !rest.starts_with(U"部门");
}

}  // namespace

std::vector<Typo> input_slips(TextView question) {
  std::vector<Typo> slips;
  for (std::size_t at = 0; at < question.size(); ++at) {
    const TextView rest = question.substr(at);
    for (const Slip& slip : SLIPS) {
      if (!rest.starts_with(slip.written)) continue;
      const std::size_t end = at + slip.written.size();
      if (end < question.size() && slip.not_before.find(question[end]) != TextView::npos) continue;
      if (in_a_name(question, end) || opens_the_more(slip, question, end) ||
          about_a_count(slip, question, end))
        continue;
      if (slip.written.starts_with(U"本") && at > 0 &&
          ENDS_IN_BEN.find(question[at - 1]) != TextView::npos)
        continue;
      const auto lead = opening(slip, question, at);
      if (!lead) continue;
      slips.push_back({{at, end}, slip.meant, {}, {}, {}, *lead, {}, true});
      at = end - 1;
      break;
    }
  }
  return slips;
}

}  // namespace kelvra::planner
