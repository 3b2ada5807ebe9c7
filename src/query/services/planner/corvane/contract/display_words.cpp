#include "display_words.h"

#include "../filters/outcomes.h"
#include "extension/regex.h"

namespace kelvra::corvane {
namespace {

constexpr const char* SHOWN_ZH =
    "原文“{}”是结果的显示要求：查询结果按原值返回，作答时按该要求呈现（只改写法或排列，不改数值；"
    "换算单位时写明单位）。";
constexpr const char* BEIJING_ZH =
    "原文“{}”与本次的时间口径一致：时间范围已按北京时间（Asia/Shanghai）划分。";

// Each begins at its own words, so that a run of blanks or digits before it costs nothing.
constexpr py::Regex SHOWN_RE{
    // 保留两位小数, 保留2位, 保留整数, 保留小数点后一位, 保留到小数点后两位
    "(?:小数点后)?保留到?(?:小数点后)?[0-9一二两三四五六七八九十]{1,2}位(?:小数点?)?|保留整数|"
    // 精确到个位, 精确到小数点后两位, 精确到分
    "精确到(?:小数点后[0-9一二两三四五六七八九十]{1,2}位|[0-9一二两三四五六七八九十]{1,2}位小数|"
    "个位|十位|百位|千位|整数|分|角)|"
    // 四舍五入, 四舍五入到整数, 四舍五入至两位小数
    "四舍五入(?:(?:到|至|成)(?:整数|个位|十位|百位|千位|小数点后[0-9一二两三四五六七八九十]{1,2}位|"
    "[0-9一二两三四五六七八九十]{1,2}位小数))?|取整数?|"
    // 以万为单位, 以万件为单位, 单位用千元, 用万元显示, 按万件来展示, 换算成万元
    "以(?:百万|千万|万|千|亿)(?:元|美元|块|件|个|单)?为单位(?:显示|展示|表示|来显示|来展示)?|"
    "单位(?:用|为|是|换成|改成)(?:百万|千万|万|千|亿)?(?:元|美元|块|件|个|单)|"
    "单位(?:用|为|是|换成|改成)(?:百万|千万|万|千|亿)|"
    // 单位：万元, 单位万件
    "单位[：:]?(?:百万|千万|万|千|亿)(?:元|美元|块|件|个|单)?|单位[：:](?:元|美元|件)|"
    "(?:用|按|以)(?:百万|千万|万|千|亿)(?:元|美元|块|件|个|单)?(?:来)?(?:显示|展示|表示|计)|"
    "(?:换算|折算|换|折)成(?:百万|千万|万|千|亿)(?:元|美元|块|件|个|单)?|"
    "千分位(?:分隔|显示)?|(?:横向|纵向|竖向|横着|竖着|横排|竖排)(?:显示|展示|排列|列出)?|"
    "(?:用|以)(?:中文|英文)(?:显示|展示)|"
    // 不要小数, 去掉小数点, 不保留小数
    "(?:不要|去掉|不保留|不带|不用)小数点?"};
constexpr py::Regex BEIJING_RE{"(?:按|以|用)?北京时间(?:算|计算|来算|为准)?"};

}  // namespace

py::Dict read_display_words(py::Dict contract, planner::Ledger& ledger) {
  if (contract.get("status") != py::Str("planned")) return contract;
  const py::Str& text = ledger.text();
  for (const py::Match& found : SHOWN_RE.find_all(text)) {
    ledger.read({found.start(), found.end()});
    disclose(contract, {py::format(SHOWN_ZH, ledger.quoted({found.start(), found.end()}))});
  }
  // The calendar of every window is Shanghai's, which is Beijing time.
  for (const py::Match& found : BEIJING_RE.find_all(text)) {
    ledger.read({found.start(), found.end()});
    disclose(contract, {py::format(BEIJING_ZH, ledger.quoted({found.start(), found.end()}))});
  }
  return contract;
}

}  // namespace kelvra::corvane
