// 上周有出单但昨天可售库存为0的ASIN names 销量, which the sales dataset holds, and 可售库存, which
// the stock snapshot holds: no one query holds both, and the ask says so, naming where each stands,
// so that the user can ask for each in turn.
#include "../text.h"
#include "builder.h"
#include "labels.h"

namespace kelvra::corvane {

std::optional<py::Str> ContractBuilder::figures_apart_zh() const {
  if (!guidance_.empty() || fields_.metrics.size() < 2) return std::nullopt;
  const py::Dict datasets = dict_at(labels_, "metric_datasets");
  std::vector<py::Str> figures;
  std::vector<std::vector<py::Str>> holders;
  for (const py::Dict& metric : fields_.metrics) {
    const py::Str label = label_of(metric);
    std::vector<py::Str> aliases;
    if (const auto listed = datasets.get(label).try_as<py::List>()) {
      for (const py::Object& alias : *listed) aliases.push_back(text_of(alias));
    }
    if (aliases.empty() || contains(figures, label)) return std::nullopt;
    figures.push_back(label);
    holders.push_back(std::move(aliases));
  }
  // Any dataset that holds every figure named answers the question otherwise.
  for (const py::Str& alias : holders.front()) {
    const auto holds = [&](const std::vector<py::Str>& each) { return contains(each, alias); };
    if (std::ranges::all_of(holders, holds)) return std::nullopt;
  }
  std::vector<FigureApart> where;
  for (std::size_t at = 0; at < figures.size(); ++at) {
    std::vector<py::Str> names;
    for (const py::Str& alias : holders[at]) {
      const py::Str name = text_of(names_.get(alias));
      append_unique(names, name.empty() ? alias : name);
    }
    const Spans spans = label_spans(normalize(figures[at]), query_);
    const Span span = spans.empty() ? Span{query_.size(), query_.size()} : spans.front();
    where.push_back({figures[at], std::move(names), span});
  }
  std::ranges::stable_sort(where, {}, [](const FigureApart& one) { return one.span.start; });
  return figures_apart_text(where, query_) + py::Str("。");
}

// 库龄超过90天的库存: the figure that the bound stands on is lacking, or held apart from the
// others, and the ask of that figure is the true one; no bound of it could be read.
void ContractBuilder::drop_condition_ask_beside_lacking_figures() {
  if (!figures_apart_ && absent_figures_.empty()) return;
  const py::Str condition("metric_condition_unsupported");
  const auto code = std::ranges::find(reasons_, condition);
  const py::Str why = unread_bound_.empty() ? py::Str(CONDITION_UNREAD_ZH) : unread_bound_;
  const auto said = std::ranges::find(confirmations_, why);
  if (code == reasons_.end() || said == confirmations_.end()) return;
  reasons_.erase(code);
  confirmations_.erase(said);
  std::erase(worded_asks_, std::pair{condition, why});
}

namespace {

// The words that part the clauses of two figures: blanks, stops and a word that joins two clauses
// (上周美国站销量第一的asin 现在可售库存多少, 上周有销量但周日可售库存是0的asin).
constexpr std::u32string_view CLAUSE_MARKS = U" ，,；;。、";
constexpr std::u32string_view CLAUSE_WORDS[] = {U"但是", U"但",   U"而且", U"并且", U"同时",
                                                U"却",   U"然后", U"再",   U"且"};

// Where the last clause break between `from` and `before` stands, as its span; marks and words
// side by side (，但) are one break.
std::optional<Span> clause_break(planner::TextView text, std::size_t from, std::size_t before) {
  std::optional<Span> found;
  const auto take = [&](std::size_t start, std::size_t end) {
    found = Span{found && found->end == start ? found->start : start, end};
  };
  for (std::size_t at = from; at < before; ++at) {
    if (CLAUSE_MARKS.find(text[at]) != CLAUSE_MARKS.npos) {
      std::size_t end = at + 1;
      while (end < before && CLAUSE_MARKS.find(text[end]) != CLAUSE_MARKS.npos) ++end;
      take(at, end);
      at = end - 1;
      continue;
    }
    for (std::u32string_view word : CLAUSE_WORDS) {
      if (at + word.size() <= before && text.substr(at, word.size()) == word) {
        take(at, at + word.size());
        at += word.size() - 1;
        break;
      }
    }
  }
  return found;
}

// The figures in turn that one dataset holds (上周销量、销售额和在途库存: 销量 and 销售额), which
// one step asks for together.
std::vector<std::vector<std::size_t>> steps_of(const std::vector<FigureApart>& where) {
  std::vector<std::vector<std::size_t>> steps;
  for (std::size_t at = 0; at < where.size(); ++at) {
    if (steps.empty() || where[steps.back().back()].datasets.front() != where[at].datasets.front())
      steps.emplace_back();
    steps.back().push_back(at);
  }
  return steps;
}

// The clause of the question that asks for each step's figures, where a break parts each step
// from the next; none where the figures of two steps stand in one clause (上月各ASIN的销售额和在途
// 库存), whose words they share.
std::optional<std::vector<py::Str>> clauses_apart(
    const std::vector<FigureApart>& where, const std::vector<std::vector<std::size_t>>& steps,
    const py::Str& question) {
  const planner::Text text = question.code_points();
  std::vector<py::Str> clauses;
  std::size_t start = 0;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const FigureApart& first = where[steps[step].front()];
    const FigureApart& last = where[steps[step].back()];
    if (last.span.end > text.size() || first.span.start < start) return std::nullopt;
    std::size_t end = text.size();
    std::size_t next = text.size();
    if (step + 1 < steps.size()) {
      const auto parted =
          clause_break(text, last.span.end, where[steps[step + 1].front()].span.start);
      if (!parted) return std::nullopt;
      end = parted->start;
      next = parted->end;
    }
    clauses.push_back(question.slice(start, end).strip());
    start = next;
  }
  return clauses;
}

}  // namespace

py::Str figures_apart_text(const std::vector<FigureApart>& where, const py::Str& question) {
  std::vector<py::Str> parts;
  for (const FigureApart& one : where) {
    std::vector<py::Str> names;
    for (const py::Str& name : one.datasets) names.push_back(py::Str("“") + name + "”");
    parts.push_back(
        py::format("「{}」在{}", one.figure, py::Str("、").join(py::List::from(names))));
  }
  const py::Str apart = py::Str("；").join(py::List::from(parts));
  const auto steps = steps_of(where);
  const auto clauses = steps.size() > 1 ? clauses_apart(where, steps, question) : std::nullopt;
  if (!clauses) {
    return py::format(
        "本次问题涉及的指标不在同一个数据集中（{}），一次查询只能取一个数据集的数据：请把问题拆成分别查询各指标"
        "的几次提问（各自写明时间与按什么逐行列出），再合并结果",
        apart);
  }
  std::vector<py::Str> each;
  for (std::size_t step = 0; step < steps.size(); ++step) {
    each.push_back(py::format("第{}步问「{}」（查“{}”）", step + 1, (*clauses)[step],
                              where[steps[step].front()].datasets.front()));
  }
  return py::format(
      "本次问题涉及的指标不在同一个数据集中（{}），一次查询只能取一个数据集的数据：请分{}步提问，{}（各自写明时间"
      "与按什么逐行列出），再把各步结果中相同的行（同一个ASIN、SKU等）对照合并",
      apart, steps.size(), py::Str("，").join(py::List::from(each)));
}

}  // namespace kelvra::corvane
