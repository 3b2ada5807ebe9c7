/*
 * Words the instructions for questions that take the first rows of one field and then ask another
 * field of them. Rows come back as combinations of the fields, so each text tells the answer to
 * add up a group's rows, choose the firsts by that sum, and only then take the second step. The
 * position of the asked field splits the question: words before it give the figure of the first
 * rank, and where a second rank follows, words from it onward give that one's.
 */
#include "first_rows_steps.h"

#include "step_parts.h"

namespace kelvra::corvane {
namespace {

// The first rows as the question counts them, with their field: 前三的国家, and 最高的三个国家
// rather than 最高的三个的国家.
py::Str firsts_named(const py::Str& text, planner::Span outer, const py::Str& label) {
  const py::Str first = text.slice(outer.start, outer.end);
  return first.ends_with(py::Str("个")) ? first + label : first + "的" + label;
}

// The fields of the rows, as the answer names them: 国家与ASIN, 国家、渠道与ASIN.
py::Str rows_of(const py::Dict& first, const AskedFields& asked) {
  // The field must be set, as it is dereferenced in both branches; the second one is optional.
  return asked.also ? py::format("{}、{}与{}", label_of(first), label_of(*asked.field),
                                 label_of(*asked.also))
                    : py::format("{}与{}", label_of(first), label_of(*asked.field));
}

// What the answer picks among the rows: an ASIN, or a pair asked as one (渠道与ASIN的组合).
py::Str picked_of(const AskedFields& asked) {
  // With also_where the second field is where the pick sells, not part of it: 哪个ASIN卖得最好，在哪个渠道
  // picks an ASIN alone.
  return asked.also && !asked.also_where
             ? py::format("{}与{}的组合", label_of(*asked.field), label_of(*asked.also))
             : label_of(*asked.field);
}

// Where the first sells, one field or two: 国家, 国家与渠道.
py::Str sold_in(const AskedFields& asked) {
  return asked.also ? py::format("{}与{}", label_of(*asked.field), label_of(*asked.also))
                    : label_of(*asked.field);
}

}  // namespace

FieldSteps best_among_firsts_zh(const py::Str& text, const AskedRanks& ranks, planner::Span outer,
                                const py::Dict& group, const AskedFields& asked,
                                const std::vector<py::Dict>& metrics, const py::Str& sorted) {
  // The search starts at the asked field, so that the outer rank's own words are not taken for the
  // inner one.
  const auto inner_span = last_rank(ranks, asked.at, text.size());
  const py::Str inner_rank = inner_span ? rank_words(text, *inner_span) : py::Str();
  const py::Str label = label_of(group);
  // 销售额前三的国家里，哪个ASIN销量最高 ranks the countries and the ASINs by figures of their own.
  const py::Str first_figure = step_figure(text, 0, asked.at, metrics);
  const py::Str second_figure = step_figure(text, asked.at, text.size(), metrics);
  // True only if both steps have a figure in their own words; one alone does not count.
  const bool named = !first_figure.empty() && !second_figure.empty();
  // 前三的国家里哪个ASIN卖得最好，在哪个渠道: the channels of that ASIN in those countries too.
  const py::Str where =
      asked.also && asked.also_where
          ? py::format("，再写出它在这些{0}的行中的各个{1}及其{2}，以{2}最高的{1}为主", label,
                       label_of(*asked.also), summed(second_figure))
          : py::Str();
  // The second step sums over the chosen countries together: an ASIN with 50 in one and 40 in
  // another has 90 and beats one with a single row of 70, though that row sorts higher. The flag
  // beside the text is true only when both figures are named and differ, as with 销售额 and then 销量.
  // Slots are matched by number, so moving an argument means renumbering the text.
  return {
      py::format(
          "用户要求的是先取{5}，再在这些{1}的行中取{2}的{3}（在这些{1}中合计，不是在每个{1}内各取一个）："
          "查询模板只能对全部行排序和截断，不能先给{1}排名再在其中排名；本次{4}，每行是一个{8}的组合；"
          "回答须先把每个{1}各行的{6}相加，按合计取{5}；再只看这些{1}的行，把每个{3}在其中各行的{7}相加，"
          "按合计取{2}的{3}，并写明它在哪些{1}有行{9}；不得只取第一行的组合，也不得当作 Top N 汇报。",
          text.slice(outer.start, outer.end), label, inner_rank, picked_of(asked),
          rows_sorted(sorted, named), firsts_named(text, outer, label), summed(first_figure),
          summed(second_figure), rows_of(group, asked), where),
      named && first_figure != second_figure};
}

// The top row can mislead: if A sells 60 and 50 in two countries and B sells 80 in one, B's row
// comes first but A leads with 110. So the text asks for the sums first, and then for the places
// of the leader with their figures.
py::Str where_first_sells_zh(const py::Str& text, planner::Span outer, bool several,
                             const py::Dict& group, const AskedFields& asked,
                             const std::vector<py::Dict>& metrics, const py::Str& sorted) {
  const py::Str label = label_of(group);
  const py::Str figure = step_figure(text, 0, asked.at, metrics);
  // With several firsts the places are told for each of them and the warning covers the first few
  // rows; with one, it covers the first row alone.
  return py::format(
      "用户要求的是{0}的{1}在哪个{2}：查询模板不能先给{1}排名再看它的{2}；本次{3}，每行是一个{7}的"
      "组合；回答须先把每个{1}各行的{4}相加，按合计取{0}的{1}，再写出{5}有行的各个{2}及其{4}，以{4}最高"
      "的{2}为主（只有一个时即是它）；{6}的组合不一定是{0}的{1}，不得把它当作答案，也不得当作 Top N "
      "汇报。",
      text.slice(outer.start, outer.end), label, sold_in(asked),
      rows_sorted(sorted, !figure.empty()), summed(figure),
      several ? py::format("其中每个{}", label) : py::Str("它"), several ? "前几行" : "第一行",
      rows_of(group, asked));
}

// Sums and ranks stay inside one member of the outer field: an ASIN that leads in one channel need
// not lead in another, so its rows are never added across channels.
py::Str where_firsts_of_each_sell_zh(const py::Str& text, planner::Span outer, bool several,
                                     const py::Dict& each, const py::Dict& group,
                                     const AskedFields& asked, const std::vector<py::Dict>& metrics,
                                     const py::Str& sorted) {
  const py::Str figure = step_figure(text, 0, asked.at, metrics);
  const py::Str label = label_of(group);
  return py::format(
      "用户要求的是每个{0}内{1}的{2}在哪个{3}：查询模板不能在每个{0}内先给{2}排名再看它的{3}；本次{4}，每行"
      "是一个{0}、{2}与{3}的组合；回答须在每个{0}内把每个{2}各行的{5}相加，按合计取{1}的{2}，再写出{6}在该"
      "{0}内有行的各个{3}及其{5}，以{5}最高的{3}为主（只有一个时即是它）；每个{0}的{7}不一定是该{0}{1}"
      "的{2}，不得把它当作答案，也不得当作 Top N 汇报。",
      label_of(each), text.slice(outer.start, outer.end), label, label_of(*asked.field),
      rows_sorted(sorted, !figure.empty()), summed(figure),
      several ? py::format("其中每个{}", label) : py::Str("它"), several ? "前几行" : "第一行");
}

// No second rank follows here, so every member found in the chosen groups is listed. Three
// countries with ten ASINs each make 30 rows, and the first three rows may all belong to one
// country, which is why the text forbids reading only the top ones.
py::Str members_of_firsts_zh(const py::Str& text, planner::Span outer, const py::Dict& group,
                             const py::Dict& asked, std::size_t asked_at,
                             const std::vector<py::Dict>& metrics, const py::Str& sorted) {
  const py::Str label = label_of(group);
  const py::Str figure = step_figure(text, 0, asked_at, metrics);
  return py::format(
      "用户要求的是{0}各有哪些{2}：查询模板不能先给{1}排名再列出它们的{2}，行数限制只会截取排在最前的几个组合；"
      "本次{3}，每行是一个{1}与{2}的组合；回答须先把每个{1}各行的{4}相加，按合计取{0}，再列出这些{1}的行中"
      "的各个{2}及其{4}，不得只取前几行的组合，也不得当作 Top N 汇报。",
      firsts_named(text, outer, label), label, label_of(asked),
      rows_sorted(sorted, !figure.empty()), summed(figure));
}

}  // namespace kelvra::corvane
