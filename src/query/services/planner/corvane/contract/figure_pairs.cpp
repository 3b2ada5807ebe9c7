#include "figure_pairs.h"

#include "../../common/figures.h"
#include "../text.h"

namespace kelvra::corvane {
namespace {

// After the second figure: 还多, 更少, 要高, 多 (never 多少, which asks how much).
constexpr py::Regex MORE_OR_LESS_RE{
    "\\s*+(?:还|更|要)?\\s*+(?:(?P<more>多|高|大)(?!少)|(?P<less>少|低|小))"};

// After the word of more or less, how much (多多少, 低多少): the difference of each row, no
// condition.
constexpr py::Regex HOW_MUCH_RE{"\\s*+(?:了|出)?\\s*+(?:多少|几)"};
// Whether the one total is asked to meet it.
constexpr py::Regex YES_OR_NO_RE{"吗|嘛|是否|是不是|有没有"};

struct Named {
  py::Str label;
  std::size_t start, end;
};

// The planned metric whose label, or a word for its figure (可售 for 可售库存), ends at `end` of
// the text, or starts at `start`, the longest.
std::optional<Named> metric_at(const py::List& metrics, const py::Str& text,
                               const std::vector<planner::FigureHit>& words, std::size_t start,
                               std::size_t end, bool before) {
  std::optional<Named> found;
  for (const py::Object& metric : metrics) {
    const py::Str label = normalize(metric.get("label_zh"));
    if (label.empty()) continue;
    std::vector<planner::Span> spans;
    if (before && end >= label.size() && text.slice(end - label.size(), end) == label)
      spans.push_back({end - label.size(), end});
    if (!before && text.slice(start, start + label.size()) == label)
      spans.push_back({start, start + label.size()});
    const planner::Text figure = label.code_points();
    for (const planner::FigureHit& hit : words) {
      if (hit.figure->second_label.empty() && hit.figure->names(figure) &&
          (before ? hit.span.end == end : hit.span.start == start)) {
        spans.push_back(hit.span);
      }
    }
    for (const planner::Span& span : spans) {
      if (!found || found->end - found->start < span.end - span.start)
        found = Named{label, span.start, span.end};
    }
  }
  return found;
}

std::size_t blanks_back(const py::Str& text, std::size_t at) {
  while (at > 0 && py::is_space(text[at - 1])) --at;
  return at;
}

std::size_t blanks_on(const py::Str& text, std::size_t at) {
  while (at < text.size() && py::is_space(text[at])) ++at;
  return at;
}

struct Pair {
  std::size_t than;  // where 比 stands
  Named first, second;
  py::Match word;  // of more or less
};

// The first two planned metrics set against each other with 比 in the normalised question.
std::optional<Pair> figure_pair(const py::Dict& contract, const py::Str& text) {
  if (contract.get("status") != py::Str("planned")) return std::nullopt;
  const py::Dict execution = dict_at(contract, "execution_ref");
  const py::List metrics = list_at(execution, "metrics");
  if (!execution.get("query_template").truthy() || metrics.size() < 2) return std::nullopt;
  const std::vector<planner::FigureHit> words = planner::figure_words(text.code_points());
  for (auto at = text.find(py::Str("比")); at; at = text.find(py::Str("比"), *at + 1)) {
    const auto first = metric_at(metrics, text, words, 0, blanks_back(text, *at), true);
    const auto second = metric_at(metrics, text, words, blanks_on(text, *at + 1), 0, false);
    if (!first || !second || first->label == second->label) continue;
    if (auto word = MORE_OR_LESS_RE.match(text, second->end))
      return Pair{*at, *first, *second, std::move(*word)};
  }
  return std::nullopt;
}

// Words that set what stands before them side by side: 对比, 比对, 比一比, 放一起看. Each match
// starts at the word itself; the figures before it are found by walking back.
constexpr py::Regex SIDE_BY_SIDE_WORD_RE{
    "(?:对比|比对)(?:\\s*+一?\\s*+下)?|对照|比\\s*+一\\s*+比|比\\s*+一\\s*+下|比比|比较\\s*+一\\s*+下"
    "|比较(?![高低多少好差大小快慢稳强弱])"
    "|放\\s*+在?\\s*+一起\\s*+(?:看\\s*+看|看|比\\s*+比|比|对比)|并排看"};
// Between the two figures set side by side.
constexpr const char* JOINERS[] = {"以及", "和", "与", "跟", "及", "、"};

std::optional<std::size_t> joiner_before(const py::Str& text, std::size_t at) {
  for (const char* joiner : JOINERS) {
    const py::Str word(joiner);
    if (at >= word.size() && text.slice(at - word.size(), at) == word) return at - word.size();
  }
  return std::nullopt;
}

std::size_t particle_back(const py::Str& text, std::size_t at) {
  at = blanks_back(text, at);
  if (at > 0 && text.slice(at - 1, at) == py::Str("的")) at = blanks_back(text, at - 1);
  return at;
}

}  // namespace

planner::Spans side_by_side_figures(py::Dict contract, const py::Str& query) {
  const py::Str text = normalize(query);
  if (text.size() != query.size()) return {};
  if (contract.get("status") != py::Str("planned")) return {};
  const py::Dict execution = dict_at(contract, "execution_ref");
  const py::List metrics = list_at(execution, "metrics");
  const py::Object draft = execution.get("query_template");
  if (!draft.truthy() || metrics.size() < 2) return {};
  // Two periods compared are another reading, whose own words are read where it is built.
  if (draft.as<py::Dict>().get("dataComparison").truthy()) return {};
  const std::vector<planner::FigureHit> words = planner::figure_words(text.code_points());
  for (const py::Match& match : SIDE_BY_SIDE_WORD_RE.find_all(text)) {
    const auto second =
        metric_at(metrics, text, words, 0, particle_back(text, match.start()), true);
    if (!second) continue;
    const auto joiner = joiner_before(text, blanks_back(text, second->start));
    if (!joiner) continue;
    const auto first = metric_at(metrics, text, words, 0, blanks_back(text, *joiner), true);
    if (!first || first->label == second->label) continue;
    py::List rows;
    for (const py::Object& dimension : list_at(execution, "dimensions"))
      rows.append(text_of(dimension.get("label_zh")));
    const py::Str where = rows.empty()
                              ? py::Str("本次返回一行两个指标的数值")
                              : py::format("本次按“{}”逐行返回两个指标", py::Str("”“").join(rows));
    dict_at(contract, "answer_contract")
        .set_default("required_disclosures_zh", py::List())
        .as<py::List>()
        .append(py::format(
            "用户要求把“{}”和“{}”放在一起对比：{}，回答须{}并列给出两者的数值（两者同为数量或同为金额时可说明相差"
            "多少），不得只报其中一个指标。",
            first->label, second->label, where, rows.empty() ? "" : "每行"));
    return {{match.start(), match.end()}};
  }
  return {};
}

bool sets_figures_apart(const py::Dict& contract, const py::Str& query) {
  return figure_pair(contract, normalize(query)).has_value();
}

planner::Spans compare_figures(py::Dict contract, const py::Str& query) {
  const py::Str text = normalize(query);
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  const std::optional<Pair> pair = figure_pair(contract, text);
  if (!pair) return {};
  const py::Dict execution = dict_at(contract, "execution_ref");
  const Named& first = pair->first;
  const Named& second = pair->second;
  const bool more = !pair->word.text("more").empty();
  const auto how_much = HOW_MUCH_RE.match(text, pair->word.end());
  py::List rows;
  for (const py::Object& dimension : list_at(execution, "dimensions"))
    rows.append(text_of(dimension.get("label_zh")));
  // 比可售少的SKU with no rows to list them by is left unread, and asked about.
  if (rows.empty() && !how_much && !YES_OR_NO_RE.search(text)) return {};
  const py::Str compared =
      py::format("“{}”{}“{}”", first.label, more ? "大于" : "小于", second.label);
  const py::Str where = rows.empty()
                            ? py::Str("本次返回一行两个指标的数值")
                            : py::format("本次按“{}”逐行返回两个指标", py::Str("”“").join(rows));
  py::Str told;
  if (how_much) {
    told = py::format(
        "用户要求的是“{}”比“{}”{}多少：查询模板无法计算两个指标之差，{}，须以{}两者之差作答，不得只报其中一个"
        "指标。",
        first.label, second.label, more ? "多" : "少", where, rows.empty() ? "" : "每行");
  } else if (rows.empty()) {
    told = py::format(
        "用户问的是{}是否成立：查询模板无法比较两个指标，{}，须以两者比较后作答（是或否）并给出数值，不得"
        "只报数值而不作判断。",
        compared, where);
  } else {
    told = py::format(
        "用户要求的是{}的行：查询模板无法比较两个指标，{}，回答须只取每行{}的行（问个数时数这些行），不得把"
        "全部行当作满足条件的结果汇报。",
        compared, where, compared);
  }
  dict_at(contract, "answer_contract")
      .set_default("required_disclosures_zh", py::List())
      .as<py::List>()
      .append(told);
  const std::size_t end = how_much ? how_much->end() : pair->word.end();
  return {{pair->than, pair->than + 1}, {second.end, end}};
}

}  // namespace kelvra::corvane
