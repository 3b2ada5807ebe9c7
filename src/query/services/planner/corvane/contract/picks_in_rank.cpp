#include "picks_in_rank.h"

#include "builder.h"
#include "counts.h"
#include "ratios.h"
#include "shares.h"

namespace kelvra::corvane {
namespace {

// A count of rows, never of days or months counted (前10天, 前3个月).
#define NUM                                      \
  "(?:[0-9]{1,3}|[一二两三四五六七八九十]{1,3})" \
  "(?!\\s*+个?\\s*+(?:天|日|周|星期|礼拜|月|季|年|小时|工作日))"
#define UNIT "(?:名|个|款|家|位|条|种|大)"
#define BEST "(?:畅销|热销|高|多|好|大|低|少|差|小)"
#define STOP "[^，。,;；!?！？]"
// The rank opens at its own words (前5, 排在前5); what it keeps, the rows between, the word that
// sets the pick inside them (中, 里, 当中), or a stop or a blank before 哪
// (前五的SKU，哪个单价最高), or a stop before a clause that asks which is the highest
// (前五的SKU，单价最高的是哪个), and the pick's superlative follow.
constexpr py::Regex PICK_IN_RANK_RE{
    "(?:(?:排名|排在)?前\\s*+(?P<top>" NUM ")\\s*+" UNIT
    "?|top\\s*+(?P<topn>[0-9]{1,3})"
    "|(?P<end>最\\s*+" BEST ")\\s*+的?\\s*+(?P<ends>" NUM ")\\s*+" UNIT
    "|(?:倒数|后)\\s*+(?P<bottom>" NUM ")\\s*+" UNIT ")" STOP
    "{0,12}?(?P<in>(?:当中|之中|里面|里头|中间|中(?!国)|里)\\s*+[，,]?|\\s*+[，,]\\s*+(?=哪)"
    "|\\s++(?=哪)|\\s*+[，,]\\s*+(?=" STOP "{0,16}?最\\s*+(?:贵|便宜|" BEST
    ")\\s*+的?\\s*+(?:是\\s*+)?(?:哪|谁)))" STOP
    "{0,16}?"
    "(?P<pick>最\\s*+(?:贵|便宜|" BEST "))",
    py::Regex::IGNORE_CASE};
#undef BEST
#undef STOP
// The other end picked beside the first: 最高和最低, 最多、最少.
constexpr py::Regex OTHER_END_RE{
    "(?:的)?\\s*+(?:和|与|及|跟|、|还有)\\s*+最\\s*+(?:高|多|好|大|贵|低|少|差|小|便宜)"};
// The rows picked where more than one is asked: 单价最低的3个, 销量最少的两个.
constexpr py::Regex PICKED_COUNT_RE{"\\s*+的?\\s*+(?P<count>" NUM ")\\s*+" UNIT};
#undef UNIT
#undef NUM

// Whether a superlative stands in `text` from `from` on: another pick (，最少的是哪个; ，哪个最低).
bool superlative_after(const planner::Text& text, std::size_t from) {
  constexpr std::u32string_view ENDS = U"高多好大低少差小贵便畅热";
  for (std::size_t at = text.find(U'最', from); at != planner::Text::npos;
       at = text.find(U'最', at + 1)) {
    std::size_t next = at + 1;
    while (next < text.size() && py::is_space(text[next])) ++next;
    if (next < text.size() && ENDS.find(text[next]) != ENDS.npos) return true;
  }
  return false;
}

bool lowest(const py::Str& word) {
  return word.code_points().find_first_of(U"低少差小便") != planner::Text::npos;
}

// The figure of sales that 卖得最好 or 最畅销 ranks by.
bool by_sold(const py::Str& word) { return word.contains("畅销") || word.contains("热销"); }

// Whether 卖 (卖得, 卖的) stands right before `end`, past blanks.
bool sold_before(const planner::Text& text, std::size_t end) {
  while (end > 0 &&
         (text[end - 1] == U'得' || text[end - 1] == U'的' || py::is_space(text[end - 1])))
    --end;
  return end > 0 && text[end - 1] == U'卖';
}

// The label that ends right before `end`, past blanks, 的 and 排 (销量排前五).
py::Str label_before(const planner::Text& text, const py::Str& question, std::size_t end,
                     const std::vector<py::Str>& labels) {
  while (end > 0 &&
         (py::is_space(text[end - 1]) || text[end - 1] == U'的' || text[end - 1] == U'排'))
    --end;
  for (const py::Str& label : labels) {
    if (!label.empty() && end >= label.size() && question.slice(end - label.size(), end) == label)
      return label;
  }
  return "";
}

}  // namespace

std::optional<PickInRank> read_pick_in_rank(const py::Str& normalized_question,
                                            const std::vector<py::Str>& labels) {
  const std::optional<py::Match> match = PICK_IN_RANK_RE.search(normalized_question);
  if (!match) return std::nullopt;
  PickInRank pick;
  for (const char* group : {"top", "topn", "ends", "bottom"}) {
    if (!match->text(group).empty()) pick.count = parse_count(match->text(group)).value_or(0);
  }
  if (pick.count < 1) return std::nullopt;
  pick.span = {match->start(), match->end()};
  pick.written = match->text();
  pick.rank_lowest =
      !match->text("bottom").empty() || (!match->text("end").empty() && lowest(match->text("end")));
  pick.pick_lowest = lowest(match->text("pick"));
  pick.pick_price = match->text("pick").contains("贵") || match->text("pick").contains("便宜");
  if (const auto other = OTHER_END_RE.match(normalized_question, match->end())) {
    pick.both_ends = lowest(other->text()) != pick.pick_lowest;
    if (pick.both_ends) pick.span.end = other->end();
  }
  if (const auto more = PICKED_COUNT_RE.match(normalized_question, match->end());
      more && !pick.both_ends) {
    pick.picked = parse_count(more->text("count")).value_or(1);
    pick.span.end = more->end();
  }
  pick.pick_at = match->end("in");
  pick.pick_end = match->end();
  const planner::Text text = normalized_question.code_points();
  pick.more_picks = superlative_after(text, pick.span.end);
  pick.ranked_by = label_before(text, normalized_question, match->start(), labels);
  // 卖得最好的5个, 最畅销的5个: a rank on what was sold; 哪个卖得最多 picks by it too.
  pick.sold =
      pick.ranked_by.empty() && (sold_before(text, match->start()) || by_sold(match->text("end")));
  pick.pick_sold = by_sold(match->text("pick")) || sold_before(text, match->start("pick"));
  return pick;
}

}  // namespace kelvra::corvane

namespace kelvra::corvane {

// Every row, ordered by the rank's figure and uncut: the pick may be any of the first rows, and a
// tie at the last of them keeps one more.
void ContractBuilder::sort_for_pick_in_rank(py::Object& order_by,
                                            const std::vector<py::Dict>& metrics,
                                            const std::vector<py::Dict>& dimensions,
                                            const std::optional<Ratio>& ratio) {
  // 每个国家销量前3的ASIN里: the rank runs within each member of the first field, the rows are
  // the last field's.
  if (metrics.size() == 1 && dimensions.size() == 1 && !ratio) {
    pick_by_the_rank_figure(order_by, metrics.front(), dimensions.front());
    return;
  }
  if (metrics.size() < 2 || dimensions.empty() || dimensions.size() > 2) return;
  std::vector<py::Str> labels;
  for (const py::Dict& metric : metrics) labels.push_back(text_of(metric.get("label_zh")));
  // A price may be the rank's figure too (单价前3的ASIN里销量最多).
  std::vector<py::Str> names = labels;
  if (ratio) names.insert(names.begin(), ratio->name);
  const py::Str question = normalize(query_);
  const std::optional<PickInRank> pick = read_pick_in_rank(question, names);
  if (!pick || pick->more_picks) return;
  // The figure picked by: a metric or the ratio named before the pick's superlative, else the one
  // that 卖得最多 or 最贵 names, else one named right after it (里最高的单价).
  py::Str picked;
  const auto named_in = [&](const py::Str& words) {
    if (ratio && words.contains(ratio->name) && ratio->name != pick->ranked_by)
      picked = ratio->name;
    for (const py::Str& label : labels) {
      if (picked.empty() && words.contains(label) && label != pick->ranked_by) picked = label;
    }
  };
  named_in(question.slice(pick->pick_at, pick->pick_end));
  const auto named = [&](const py::Str& label) {
    return std::ranges::find(names, label) != names.end() && label != pick->ranked_by;
  };
  if (picked.empty() && pick->pick_sold && named("销量")) picked = "销量";
  if (picked.empty() && pick->pick_price && ratio && named(ratio->name)) picked = ratio->name;
  if (picked.empty()) {
    const planner::Text text = question.code_points();
    std::size_t next = pick->pick_end;
    while (next < text.size() && (text[next] == U'的' || py::is_space(text[next]))) ++next;
    for (const py::Str& name : names) {
      if (picked.empty() && named(name) && question.slice(next, next + name.size()) == name)
        picked = name;
    }
  }
  if (picked.empty()) return;
  // The rank's figure: the one written before it, 销量 for 卖得最好, else the amount sold, told.
  py::Str ranked = pick->ranked_by;
  bool told = false;
  const auto planned = [&](const char* label) {
    return std::ranges::find(labels, py::Str(label)) != labels.end() && picked != py::Str(label);
  };
  if (ranked.empty() && pick->sold && planned("销量")) ranked = "销量";
  if (ranked.empty()) {
    told = true;
    for (const char* label : {"销售额", "销量"}) {
      if (ranked.empty() && planned(label)) ranked = label;
    }
  }
  if (ranked.empty() || ranked == picked) return;
  // Rows of two fields where no group is read are no rows of one field to pick among.
  if (dimensions.size() == 2) {
    const py::Str before = question.slice(0, pick->span.start);
    const py::Str field = normalize(dimensions.front().get("label_zh"));
    if (!before.contains(py::Str("每个") + field) && !before.contains(py::Str("各") + field))
      return;
  }
  const char* direction = pick->rank_lowest ? "从低到高" : "从高到低";
  py::Str how;
  if (ratio && ranked == ratio->name) {
    // No column holds the price: the rows come unsorted, and the answer ranks them by it.
    order_by = py::None;
    how = py::format("返回未排序的完整结果集，回答须先以每行算出的“{}”{}排出名次，再", ranked,
                     direction);
  } else {
    const auto metric = std::ranges::find_if(
        metrics, [&](const py::Dict& record) { return text_of(record.get("label_zh")) == ranked; });
    order_by =
        py::List{py::Dict{{"field", metric->get("field_name")}, {"desc", !pick->rank_lowest}}};
    how =
        py::format("按“{}”{}返回完整结果集，回答须先", ranked, pick->rank_lowest ? "升序" : "降序");
  }
  const py::Str rows = text_of(dimensions.back().get("label_zh"));
  const py::Str group =
      dimensions.size() == 2
          ? py::format("在每个“{}”内分别", text_of(dimensions.front().get("label_zh")))
          : py::Str("");
  const py::Str written = query_.size() == question.size()
                              ? query_.slice(pick->span.start, pick->span.end)
                              : pick->written;
  py::Str text = py::format(
      "用户要求的是{8}按“{0}”{1}排在前 {2} 的{3}中“{4}”最{5}的（{6}）：本次{7}{8}取排在前 {2} 行的{3}（第 {2}"
      " 名并列时一并保留并说明），再{9}按“{4}”取最{5}的{10}，写明{11}按“{0}”的名次；"
      "不得在全部{3}中按“{4}”取，也不得把按“{0}”排第一的行当作答案。",
      ranked, direction, pick->count, rows, picked,
      pick->both_ends     ? "高和最低"
      : pick->pick_lowest ? "低"
                          : "高",
      written, how, group,
      group.empty()
          ? py::Str("只在这些行中")
          : py::format("只在每个“{}”的这些行中各自", text_of(dimensions.front().get("label_zh"))),
      pick->picked > 1 ? py::format(" {0} 行（第 {0} 行并列时一并保留）", pick->picked)
                       : py::Str("一行（并列时都列出）"),
      pick->picked > 1 ? "它们" : "它");
  if (told)
    text += py::format("原文的名次未写明按哪个指标排，本次按“{}”排，须向用户说明。", ranked);
  pick_in_rank_disclosure_ = text;
  if (ledger_) ledger_->read(pick->span);
}

// 前5的ASIN里哪个销售额最高, with no other figure planned: the rank is on the figure picked by
// too, so the pick is one of the ends of the first rows, which the answer is told to take.
void ContractBuilder::pick_by_the_rank_figure(py::Object& order_by, const py::Dict& metric,
                                              const py::Dict& dimension) {
  const py::Str label = text_of(metric.get("label_zh"));
  const py::Str question = normalize(query_);
  const std::optional<PickInRank> pick = read_pick_in_rank(question, {label});
  if (!pick || pick->pick_price || pick->both_ends || pick->picked > 1 || pick->more_picks) return;
  if (!pick->ranked_by.empty() && pick->ranked_by != label) return;
  // 哪个卖得最多 picks by the amount sold, which must be the figure planned.
  if (pick->pick_sold && label != py::Str("销量")) return;
  order_by = py::List{py::Dict{{"field", metric.get("field_name")}, {"desc", !pick->rank_lowest}}};
  const bool first = pick->pick_lowest == pick->rank_lowest;
  const py::Str rows = text_of(dimension.get("label_zh"));
  const py::Str written = query_.size() == question.size()
                              ? query_.slice(pick->span.start, pick->span.end)
                              : pick->written;
  py::Str text = py::format(
      "用户要求的是排在{0} {1} 的{2}中“{3}”最{4}的（{5}）：本次按“{3}”{6}返回完整结果集，前 {1} 行即排在{0} "
      "{1} 的{2}，其中“{3}”最{4}的是{7}，回答须给出这一行并写明它在前 {1} 行中的位置；",
      pick->rank_lowest ? "后" : "前", pick->count, rows, label, pick->pick_lowest ? "低" : "高",
      written, pick->rank_lowest ? "升序" : "降序",
      first ? py::Str("第 1 行（并列时都列出）")
            : py::format("第 {0} 行（不足 {0} 行时为最后一行；并列时都列出）", pick->count));
  if (pick->ranked_by.empty())
    text += py::format(
        "原文的名次未写明按哪个指标排，本次与所选的一样按“{}”排，须向用户说明；名次若按其他指标排，请用户写明。",
        label);
  else
    text += "名次与所选按同一指标，不得另按其他指标排名。";
  pick_in_rank_disclosure_ = text;
  if (ledger_) ledger_->read(pick->span);
}

}  // namespace kelvra::corvane
