#include "member_lists.h"

#include "../text.h"
#include "builder.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

// Words that ask for the members themselves, or for how many there are: 有哪些部门, 部门列表,
// 所有店铺列一下, 站点都有啥, 有多少个国家, sku有几个, list all channels, which departments can I
// see, how many countries.
constexpr py::Regex LIST_WORDS_RE{
    "哪些|哪几|列表|清单|名单|一览|列一下|列出|列个|列下|都有啥|有啥|都有什么|有什么|(?P<count>多少个|几个"
    "|\\bhow many\\b)|\\blist\\b|\\bwhich\\b|\\bwhat\\b",
    py::Regex::IGNORE_CASE};
// Around them, words that ask for every member the account has: 所有, 全部, 账号下, 我能看,
// which departments exist.
constexpr py::Regex EVERY_MEMBER_RE{
    "所有|全部|一共|总共|账号下|账号里|当前账号|我能看|能看到?|可以看到?|可见|\\ball\\b|\\bcan i see\\b"
    "|\\bdo (?:i|we) have\\b|\\bthere are\\b|\\bare there\\b|\\bexists?\\b",
    py::Regex::IGNORE_CASE};

// The first field word of the question, and the longest that starts there: 公司SKU, not SKU.
std::optional<ListedField> first_field(const py::Str& text) {
  const planner::Text points = text.code_points();
  std::optional<planner::Span> first;
  std::optional<planner::Text> word;
  for (const planner::Text& known : field_words()) {
    for (const planner::Span& found : planner::literal_spans(known, points)) {
      const bool longer = first && found.start == first->start && found.end > first->end;
      if (!first || found.start < first->start || longer) {
        first = found;
        word = known;
      }
    }
  }
  if (!first) return std::nullopt;
  return ListedField{*word, text.slice(first->start, first->end).upper(), false, {*first}};
}

}  // namespace

std::optional<ListedField> listed_field(const py::Str& query) {
  const py::Str text = normalize(query);
  const std::vector<py::Match> asked = LIST_WORDS_RE.find_all(text);
  if (asked.empty()) return std::nullopt;
  auto listed = first_field(text);
  if (!listed) return std::nullopt;
  for (const py::Match& match : asked) {
    listed->read.push_back({match.start(), match.end()});
    if (match.group("count")) listed->counted = true;
  }
  for (const py::Match& match : EVERY_MEMBER_RE.find_all(text))
    listed->read.push_back({match.start(), match.end()});
  return listed;
}

std::optional<py::Str> member_list_ask(const py::Str& query) {
  const auto listed = listed_field(query);
  if (!listed) return std::nullopt;
  if (listed->word == U"asin") return unlisted_members_ask(*listed, {});
  return py::format(
      "问的是有哪些{0}：请补充要看的指标和时间，例如“上月各{0}的销售额”，结果中的每一行就是该时段有数据"
      "的{0}。",
      listed->shown);
}

py::Str unlisted_members_ask(const ListedField& listed, const std::vector<py::Str>& datasets) {
  const py::Str asked = py::Str(listed.counted ? "问的是有多少个" : "问的是有哪些") + listed.shown;
  if (datasets.empty()) {
    return asked +
           py::format(
               "：当前账号没有{0}的授权枚举可以直接列出，{0}只能从业务数据的行里读出；请补充要"
               "看的指标和时间，例如“上月各{0}的销售额”，结果中的每一行就是该时段有数据的{0}。",
               listed.shown);
  }
  std::vector<py::Str> named;
  for (const py::Str& dataset : datasets) named.push_back(py::Str("「") + dataset + "」");
  return asked +
         py::format(
             "：当前账号没有{0}的授权枚举可以直接列出，{0}只能从业务数据的行里读出，不同数据集里出现过"
             "的{0}可能不同；当前账号含{0}的数据集：{1}。请说明要列哪个数据集里的{0}，例如“{2}里有哪"
             "些{0}”（不限时间，逐行列出出现过的{0}），或补充指标和时间，例如“上月各{0}的销售额”。",
             listed.shown, py::Str("、").join(named), datasets.front());
}

// 店铺销售明细的ASIN列表, 销售数据里ASIN有几个, 上月销售额 部门清单: the rows by the field list its
// members, and the words that ask for them are read; a count with no figure is the count of the
// rows.
void ContractBuilder::read_member_list(const Question& question) {
  if (fields_.dimensions.empty() || !ledger_ || normalize(question.text) != question.text) return;
  const auto listed = listed_field(question.text);
  if (!listed) return;
  std::vector<planner::Text> labels;
  for (const py::Dict& dimension : fields_.dimensions)
    labels.push_back(label_of(dimension).code_points());
  // The one field of the rows is the one listed (店铺销售明细的ASIN列表 names the dataset first).
  const bool one_field = fields_.dimensions.size() == 1;
  if (!one_field && labels_named_by(listed->word, labels).at.size() != 1) return;
  ledger_->read(listed->read);
  if (listed->counted && fields_.metrics.empty() && one_field) {
    const py::Str label = text_of(fields_.dimensions.front().get("verbose_name"));
    append_unique(figure_notes_, py::Str("问的是有多少个") + label + "：查询逐行列出" + label +
                                     "的取值（每行一个），作答时数行数。");
  }
}

py::Str limited_members_ask(const py::Str& shown, const py::Str& label) {
  return py::format(
      "问的是有哪些{0}：当前账号的授权枚举只能列出全部可见的{1}，分不出原文所限定的那一部分；请补充要看"
      "的指标和时间，例如“上月各{1}的销售额”（保留原文的限定），结果中的每一行就是该时段有数据的{1}。",
      shown, label);
}

}  // namespace kelvra::corvane
