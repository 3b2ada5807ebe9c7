/*
 * Recognises wording for a whole in a normalised question and writes the Chinese instruction on
 * how a share of it must be reported. One list of words is spliced into three patterns, so a bare
 * whole, one claimed after 占 and one set between 在 and 里 accept the same words.
 */
#include "visible_whole.h"

#include "text.h"

namespace kelvra::corvane {
namespace {

// 全公司, 公司 (not of 公司SKU), 公司整体, 整体, 总体, 大盘, 总盘, 全盘, 全体, 全店; 所有部门,
// 全部国家, 全部的ASIN.
#define WHOLES                                                                             \
  "全公司|整个公司|公司整体|公司总体|公司(?!sku)|整体|总体|大盘|总盘|全盘|全体|全店|全站|" \
  "(?:所有|全部|全)的?\\s*+(?:部门|国家|站点|渠道|店铺|asin|sku|商品|产品)"
// Alternatives are tried in order, so 公司整体 must stand before 公司, or only 公司 would be returned.
constexpr py::Regex WHOLE_RE{WHOLES, py::Regex::IGNORE_CASE};
// The longest such claim before a share word: 占 整个公司 的.
constexpr std::size_t CLAIM_REACH = 14;
// In 九部占全公司的比例 with `end` at 7, just before 比例, the match starts at 占 and gives 2. A claim whose 占
// lies more than 14 code points back, blanks included, is not found.
constexpr py::Regex CLAIM_RE{"占\\s*+(?:" WHOLES ")\\s*+的?\\s*+$", py::Regex::IGNORE_CASE};
// 在全公司里, 在整体中, 在所有渠道当中: the whole written before 占.
constexpr std::size_t WITHIN_REACH = 16;
constexpr py::Regex WITHIN_RE{"在\\s*+(?:" WHOLES ")\\s*+(?:里面|里头|当中|之中|里|中|内)\\s*+$",
                              py::Regex::IGNORE_CASE};
#undef WHOLES

}  // namespace

std::optional<std::size_t> whole_claimed_before(const py::Str& normalized_question,
                                                std::size_t end) {
  return written_before(CLAIM_RE, CLAIM_REACH, normalized_question, end);
}

std::optional<std::size_t> whole_within_before(const py::Str& normalized_question,
                                               std::size_t end) {
  return written_before(WITHIN_RE, WITHIN_REACH, normalized_question, end);
}

py::Str named_whole(const py::Str& normalized_question) {
  const auto found = WHOLE_RE.search(normalized_question);
  return found ? found->text() : py::Str();
}

py::Str visible_whole_zh(const py::Str& word, const py::Str& label, bool days_asked,
                         bool each_period) {
  // `days_asked` wins where both flags are set.
  const py::Str rows = days_asked    ? py::format("所问日期内全部“{}”的合计", label)
                       : each_period ? py::format("每个时段内全部“{}”行的合计", label)
                                     : py::format("本次返回的全部“{}”行的合计", label);
  if (word.empty()) {
    return py::format(
        "占比的分母是{}，只含当前账号有权查看的数据：账号看不到的“{}”不在其中，"
        "回答须写明占比是占当前账号可见范围合计的比例。",
        rows, label);
  }
  // Only a named whole adds the last clause, which forbids reporting the share as one of `word`.
  return py::format(
      "占比的分母是{}，只含当前账号有权查看的数据：账号看不到的“{}”不在其中，"
      "回答须写明占比是占当前账号可见范围合计的比例，不得当作「{}」的占比汇报。",
      rows, label, word);
}

}  // namespace kelvra::corvane
