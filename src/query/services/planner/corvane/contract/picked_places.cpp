/*
 * Recognises a question that ranks members in one period and asks the place of one of them in
 * another, and writes the Chinese instruction by which the answer works that out. picked_place
 * finds the two phrases by searching around the time spans that the scope has consumed, and
 * picked_place_zh quotes those phrases back from the same question text.
 * ContractBuilder::tell_picked_place joins the labels of the planned metrics and dimensions to
 * them, keeps the text in order_unresolved_ and marks both phrases as read in the ledger.
 */
#include "picked_places.h"

#include "builder.h"
#include "changes.h"
#include "fields.h"

namespace kelvra::corvane {
namespace {

// 第一, 第3, no.1, top1, 冠军 and the ends (最高, 最能卖, 垫底, 最差): the place that picks a
// member, with the count or the last place of the members picked after it (最高的3个, 第3到第5名;
// top3 is three as well).
constexpr py::Regex PICK_RE{
    "(?:(?P<bottom>倒数\\s*+第\\s*+(?:[0-9]++|[一二三四五六七八九十]++)|垫底|最(?:低|少|差|不好卖))"
    "|第\\s*+(?:[0-9]++|[一二三四五六七八九十]++)(?!\\s*+(?:周|天|个|月|季|年|日|号))"
    "|(?<![a-z])(?:no\\.?|top)\\s*+[0-9]++(?![0-9])|冠军|榜首|头名|第一名"
    "|最(?:高|多|好|畅销|能卖|火))"
    "(?:\\s*+(?:到|至|-|~)\\s*+第?\\s*+(?:[0-9]++|[一二三四五六七八九十]++)\\s*+名?)?"
    "(?:\\s*+的?\\s*+(?:[0-9]++|[一二三四五六七八九十两]++)\\s*+(?:个|款|名|位|家|条|种|只))?",
    py::Regex::IGNORE_CASE};

// 排第几, 排名第几, 排在第几位, 排名多少, 第几名, 排老几, 名次, 排名怎么样: the place asked of it.
constexpr py::Regex PLACE_RE{
    "排\\s*+(?:名|行)?\\s*+(?:在\\s*+)?(?:第\\s*+几\\s*+[名位]?|多少\\s*+[名位]?|老\\s*+几)"
    "|排名\\s*+(?:怎么样|如何|咋样)|第\\s*+几\\s*+[名位]?|名次"};

// The end of the first consumed span and the start of the last, which bound the text between the
// two periods. One span alone has no such gap, so at least two are needed.
std::optional<std::pair<std::size_t, std::size_t>> first_and_last(const py::Dict& scope) {
  const auto consumed = scope.get("consumed_spans").try_as<py::List>();
  if (!consumed || consumed->size() < 2) return std::nullopt;
  const py::List first = py::List::of((*consumed)[0]);
  const py::List last = py::List::of((*consumed)[consumed->size() - 1]);
  if (first.size() != 2 || last.size() != 2) return std::nullopt;
  return std::pair{static_cast<std::size_t>(py::Int::of(first[1]).value()),
                   static_cast<std::size_t>(py::Int::of(last[0]).value())};
}

}  // namespace

// For 上个月销售额第一的ASIN 这个月排第几, spans 0-3 and 14-17 give a gap from 3 to 14: 第一 at 6-8 is the pick and
// 排第几 at 17-20 the place.
std::optional<PickedPlace> picked_place(const py::Str& question, const py::Dict& scope) {
  if (!scope.get("comparison").truthy() || compared_later(scope)) return std::nullopt;
  const auto between = first_and_last(scope);
  if (!between) return std::nullopt;
  const auto [after_compared, window_at] = *between;
  const auto pick = PICK_RE.search(question, after_compared);
  // A pick that ends past the window's start belongs to the window or runs into it, so it does not
  // rank the compared period.
  if (!pick || pick->end() > window_at) return std::nullopt;
  const auto place = PLACE_RE.search(question, window_at);
  if (!place) return std::nullopt;
  return PickedPlace{{pick->start(), pick->end()},
                     {place->start(), place->end()},
                     pick->group(py::Str("bottom")).has_value()};
}

// The scope must hold a comparison, as picked_place has checked, and `question` must be the text
// that the spans were measured on.
py::Str picked_place_zh(const PickedPlace& picked, const py::Str& question,
                        const std::vector<py::Str>& figures, const std::vector<py::Str>& fields,
                        const py::Dict& scope, bool levels) {
  const py::Dict compared = scope.get("comparison").as<py::Dict>();
  // The template supplies the outer quotes, so this separator gives “销售额”“销量” for two labels.
  const py::Str figure = py::Str("”“").join(py::List::from(figures));
  const py::Str field = py::Str("、").join(py::List::from(fields));
  // The arguments fill the blanks by position. `bottom` turns round the compared period's ranking
  // only; the place in the window is counted from the highest down either way.
  const py::Str told = py::format(
      "用户先在对比期「{}」（{} 至 {}）按“{}”取{}的{}，再问其在本期「{}」（{} 至 {}）的名次（{}）：查询模板只能"
      "按一期排序，本次不排序、不限制行数，逐行返回各{}本期与对比期的“{}”。须先按对比期的数值{}排出名次，"
      "找出{}的{}（并列时都列出），再按本期的数值从高到低给各行排出名次，报出其在本期的名次与数值；在本期"
      "没有数值的，须说明其本期没有数据、没有名次；不得把本期排在第一的行当作答案。问题另有筛选条件（如站点、部门"
      "、渠道）时，条件对两期都生效：对比期的{}也只是在筛选范围内取的，作答时须写明这一点，不得说成是全部{}中的{}。",
      compared.get("label_zh"), compared.get("start"), compared.get("end"), figure,
      question.slice(picked.pick.start, picked.pick.end), field, scope.get("label_zh"),
      scope.get("start"), scope.get("end"), question.slice(picked.place.start, picked.place.end),
      field, figure, picked.bottom ? "从低到高" : "从高到低",
      question.slice(picked.pick.start, picked.pick.end), field,
      question.slice(picked.pick.start, picked.pick.end), field,
      question.slice(picked.pick.start, picked.pick.end));
  if (!levels) return told;
  return told + py::format(
                    "“{}”是每日库存快照，不能逐日相加：每期的数值是该期最后一个有快照的日期的库存"
                    "水平，作答时须说明两期的名次是按各自最后一天的库存排的。",
                    figure);
}

// The rows of both periods come unsorted and uncut, and the answer picks and places the member.
void ContractBuilder::tell_picked_place(const PickedPlace& picked,
                                        const std::vector<py::Dict>& dimensions,
                                        const std::vector<py::Dict>& metrics) {
  std::vector<py::Str> figures;
  for (const py::Dict& metric : metrics) figures.push_back(text_of(metric.get("label_zh")));
  std::vector<py::Str> fields;
  for (const py::Dict& dimension : dimensions) fields.push_back(text_of(dimension.get("label_zh")));
  // The stock note is added only if all the metrics are snapshots, since it speaks of every figure
  // quoted.
  order_unresolved_ = picked_place_zh(picked, query_, figures, fields, *scope_,
                                      std::ranges::all_of(metrics, is_snapshot));
  // The spans are offsets into the question as written, hence read_written, and only on an aligned
  // ledger.
  if (ledger_ && ledger_->aligned()) {
    ledger_->read_written(picked.pick);
    ledger_->read_written(picked.place);
  }
}

}  // namespace kelvra::corvane
