#include "summed_fields.h"

#include "../text.h"
#include "field_cues.h"
#include "field_ranks.h"
#include "field_words.h"
#include "labels.h"

namespace kelvra::corvane {
namespace {

// After the field's word, with 的 or blanks between: the words that add its members up.
constexpr std::u32string_view SUMMING_AFTER[] = {
    U"加起来", U"加在一起", U"加一起", U"合起来", U"合在一起", U"一共",
    U"总共",   U"合计",     U"总计",   U"求和",   U"求个和",   U"相加",
    U"加总",   U"总和",     U"之和",   U"加一块", U"加在一块", U"合在一块"};
// Between the figure and those words, a new clause may open and say it is the next step:
// 各国家销量，再求和, 各渠道的销量 然后加起来.
constexpr std::u32string_view CLAUSE_MARKS = U"，,、";
constexpr std::u32string_view NEXT_STEPS[] = {U"然后", U"最后", U"再"};

// Past the mark and the word of a next step at `at`, if any: ，再 of 各国家销量，再求和.
std::size_t past_next_step(planner::TextView text, std::size_t at) {
  if (at < text.size() && CLAUSE_MARKS.find(text[at]) != CLAUSE_MARKS.npos)
    at = planner::skip_blanks(text, at + 1);
  for (const std::u32string_view step : NEXT_STEPS) {
    if (text.substr(at).starts_with(step)) return planner::skip_blanks(text, at + step.size());
  }
  return at;
}

// The words of adding up that open a step of their own (，求和, 再加起来, 然后合计): they add up
// all the rows asked before them, whatever those rows are. 一共 and 总共 may open a count there
// (，一共有几个ASIN), and stay out.
constexpr std::u32string_view SUMMING_STEPS[] = {
    U"加起来", U"加在一起", U"加一起", U"合起来", U"合在一起", U"合计",     U"总计",
    U"求和",   U"求个和",   U"相加",   U"加总",   U"加一块",   U"加在一块", U"合在一块"};
// They do where 多少 asks the figure's total after them (各渠道销量各多少，总共多少, 一共是多少),
// though not where it counts the rows (一共多少个ASIN).
constexpr std::u32string_view TOTAL_WORDS[] = {U"一共", U"总共"};
constexpr std::u32string_view TOTAL_VERBS[] = {U"是", U"卖了", U"有"};
constexpr std::u32string_view COUNTERS = U"个种家款位天周月次条名";
std::size_t total_asked(planner::TextView rest) {
  for (const std::u32string_view word : TOTAL_WORDS) {
    if (!rest.starts_with(word)) continue;
    std::size_t at = planner::skip_blanks(rest, word.size());
    for (const std::u32string_view verb : TOTAL_VERBS) {
      if (rest.substr(at).starts_with(verb)) {
        at = planner::skip_blanks(rest, at + verb.size());
        break;
      }
    }
    if (!rest.substr(at).starts_with(U"多少")) return 0;
    at = planner::skip_blanks(rest, at + 2);
    return at < rest.size() && COUNTERS.find(rest[at]) != COUNTERS.npos ? 0 : word.size();
  }
  return 0;
}

std::optional<planner::Span> summing_step(planner::TextView text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool marked = CLAUSE_MARKS.find(text[at]) != CLAUSE_MARKS.npos;
    const bool stepped = std::ranges::any_of(
        NEXT_STEPS, [&](std::u32string_view step) { return text.substr(at).starts_with(step); });
    if (!marked && !stepped) continue;
    const std::size_t from = past_next_step(text, at);
    if (!marked && from == at) continue;
    const planner::TextView rest = text.substr(from);
    const auto summing = std::ranges::find_if(
        SUMMING_STEPS, [&](std::u32string_view word) { return rest.starts_with(word); });
    const std::size_t total = summing == std::end(SUMMING_STEPS) ? total_asked(rest) : 0;
    if (summing == std::end(SUMMING_STEPS) && total == 0) continue;
    // quoted from the word of the step (再求和), past the mark
    return planner::Span{marked ? planner::skip_blanks(text, at + 1) : at,
                         from + (total > 0 ? total : summing->size())};
  }
  return std::nullopt;
}

// Before it, the words for all its members, which the adding up takes in.
constexpr std::u32string_view ALL_BEFORE[] = {U"所有的", U"全部的", U"所有", U"全部",
                                              U"各个",   U"各",     U"全"};
// Before it, these keep a row per member, whose own sum follows: 按国家合计, 每个国家加起来.
// With no other field (各国家加起来销量多少) the one total is the sum, and nothing goes.
// Nor is a word the goods of another field's rank after these, and 那个部门 may point at one
// department.
constexpr std::u32string_view NOT_GOODS_BEFORE[] = {U"各",   U"各个", U"那个", U"那一个",
                                                    U"这个", U"那家", U"那",   U"这"};
// How far before a 的 a rank of the word's own may stand (前2的部门).
constexpr std::size_t OWN_RANK_REACH = 12;

// Whether the word after `head` is ranked or bounded there itself (前2的部门, 销量超过100的SKU),
// which a time or a member before 的 (上月的ASIN, 九部的SKU) is not.
bool ranked_or_bounded_before(planner::TextView head) {
  if (!head.ends_with(U'的')) return false;
  if (ends_with_condition(head)) return true;
  head.remove_suffix(1);
  return ranked_after(head.substr(head.size() - std::min(head.size(), OWN_RANK_REACH)));
}
constexpr std::u32string_view PER_MEMBER_BEFORE[] = {U"按照", U"按",     U"分",
                                                     U"每个", U"每一个", U"每"};

// The field's label as the user is shown it.
py::Str display_label(const py::Dict& record) {
  const py::Str label = text_of(record.get("label_zh"));
  return label.empty() ? text_of(record.get("verbose_name")) : label;
}

// Before the figure, the words that make it the total of every member the word before it names:
// 所有ASIN的总销量, 全部国家的合计销售额. After 各 (各部门的总销售额) each member keeps its own.
constexpr std::u32string_view TOTAL_BEFORE[] = {U"总计", U"合计", U"总"};
constexpr std::u32string_view EVERY_BEFORE[] = {U"所有的", U"全部的", U"所有", U"全部"};
constexpr std::u32string_view EACH_OR_RANKED_AFTER[] = {
    U"排",   U"榜",   U"分别", U"各",   U"最",   U"前",   U"倒数", U"哪",
    U"到低", U"到高", U"到多", U"到少", U"对比", U"比较", U"高低"};

constexpr std::size_t RANKED_REACH = 24;  // how far after the figure such words are looked for

std::optional<planner::Span> total_of_all(planner::TextView text, planner::Span found,
                                          std::size_t after,
                                          const std::vector<planner::Text>& figures) {
  const planner::TextView rest = text.substr(after);
  const auto total = std::ranges::find_if(
      TOTAL_BEFORE, [&](std::u32string_view word) { return rest.starts_with(word); });
  if (total == std::end(TOTAL_BEFORE)) return std::nullopt;
  const std::size_t figure_at = planner::skip_blanks(text, after + total->size());
  const auto figure = std::ranges::find_if(figures, [&](const planner::Text& word) {
    return !word.empty() && text.substr(figure_at).starts_with(word);
  });
  if (figure == figures.end()) return std::nullopt;
  // 所有国家的总销量排名, 所有ASIN的总销售额分别多少, 所有国家的总销量，从高到低: each member's
  // total, in order or one by one.
  const planner::TextView later = text.substr(figure_at + figure->size()).substr(0, RANKED_REACH);
  if (std::ranges::any_of(EACH_OR_RANKED_AFTER, [&](std::u32string_view word) {
        return later.find(word) != planner::TextView::npos;
      }))
    return std::nullopt;
  const planner::TextView head = text.substr(0, planner::skip_blanks_back(text, found.start));
  for (const std::u32string_view every : EVERY_BEFORE) {
    if (head.ends_with(every))
      return planner::Span{head.size() - every.size(), figure_at + figure->size()};
  }
  return std::nullopt;
}

// Where the adding-up words around the word at `found` start and end, if it is added up; one of
// `figures` may stand between (各国家的销量加起来), and, where `steps` holds, a next step
// (各国家销量，再求和).
std::optional<planner::Span> summed_at(planner::TextView text, planner::Span found,
                                       const std::vector<planner::Text>& figures, bool steps) {
  std::size_t after = planner::skip_blanks(text, found.end);
  if (after < text.size() && text[after] == U'的') after = planner::skip_blanks(text, after + 1);
  if (const auto total = total_of_all(text, found, after, figures)) return total;
  for (const planner::Text& figure : figures) {
    if (figure.empty() || !text.substr(after).starts_with(figure)) continue;
    after = planner::skip_blanks(text, after + figure.size());
    break;
  }
  if (steps) after = past_next_step(text, after);
  const planner::TextView rest = text.substr(after);
  const auto summing = std::ranges::find_if(
      SUMMING_AFTER, [&](std::u32string_view word) { return rest.starts_with(word); });
  if (summing == std::end(SUMMING_AFTER)) return std::nullopt;
  const planner::TextView head = text.substr(0, planner::skip_blanks_back(text, found.start));
  if (std::ranges::any_of(PER_MEMBER_BEFORE,
                          [&](std::u32string_view form) { return head.ends_with(form); }))
    return std::nullopt;
  std::size_t start = found.start;
  for (const std::u32string_view all : ALL_BEFORE) {
    if (!head.ends_with(all)) continue;
    start = head.size() - all.size();
    break;
  }
  return planner::Span{start, after + summing->size()};
}

// In English, all the members of a field after the word that spans them: across all countries.
constexpr py::Regex ACROSS_ALL_RE{
    "(?<![a-z])(?:across|over|for|of|in)\\s++all\\s++(?:the\\s++)?([a-z]+)(?![a-z])"};

// The field's own label, and the sellers' words that name it alone (站点 for 国家), each with the
// word as the user is shown it.
std::vector<std::pair<std::u32string_view, py::Str>> words_naming(
    const std::vector<planner::Text>& labels, std::size_t at, const py::Str& label) {
  std::vector<std::pair<std::u32string_view, py::Str>> words{{labels[at], label}};
  for (const FieldWord& word : FIELD_WORDS) {
    const NamedLabels named = labels_named_by(word, labels);
    if (named.at.size() == 1 && named.at.front() == at)
      words.emplace_back(word.word, py::Str(word.display));
  }
  return words;
}

}  // namespace

std::vector<SummedField> summed_fields(const py::Str& normalized_question,
                                       const std::vector<py::Dict>& dimensions,
                                       const std::vector<py::Dict>& metrics) {
  if (dimensions.size() < 2) return {};
  const planner::Text text = normalized_question.code_points();
  std::vector<planner::Text> labels;
  for (const py::Dict& dimension : dimensions) labels.push_back(label_of(dimension).code_points());
  std::vector<planner::Text> figures;
  for (const py::Dict& metric : metrics) figures.push_back(label_of(metric).code_points());
  std::vector<SummedField> summed;
  for (std::size_t at = 0; at < dimensions.size(); ++at) {
    const auto words = words_naming(labels, at, display_label(dimensions[at]));
    std::optional<planner::Span> written;
    py::Str shown;  // the word as the user is shown it
    bool added_up = false;
    bool kept = false;  // the field is named somewhere else as rows
    for (const auto& [word, display] : words) {
      if (word.empty()) continue;
      for (const planner::Span& found : planner::literal_spans(word, text)) {
        // 各国家各渠道的销量，再求和 adds up every row, not one field's members.
        const planner::TextView head = planner::TextView(text).substr(0, found.start);
        // 前二的SKU合计, 卖得最好的两个ASIN加起来: the first rows of a rank of the word's own
        // are added up, not every one of its members.
        auto span = ends_with_rank(planner::TextView(text).substr(
                        0, planner::skip_blanks_back(text, found.start)))
                        ? std::nullopt
                        : summed_at(text, found, figures, false);
        if (span) added_up = true;
        // ASIN销售额最高的部门: the rank after the word is the later field's.
        if (!span && ranks_a_later_field(planner::TextView(text).substr(found.end)) &&
            std::ranges::none_of(PER_MEMBER_BEFORE,
                                 [&](std::u32string_view form) { return head.ends_with(form); }) &&
            std::ranges::none_of(NOT_GOODS_BEFORE,
                                 [&](std::u32string_view form) { return head.ends_with(form); }) &&
            !ranked_or_bounded_before(head))
          span = found;
        if (span && !written) {
          written = span;
          shown = display;
        }
        // 国家 inside 国家加起来's own words is the same mention.
        if (!span && !(written && written->start <= found.start && found.end <= written->end))
          kept = true;
      }
    }
    if (!written || kept) continue;
    summed.push_back({text_of(dimensions[at].get("field_name")), display_label(dimensions[at]),
                      normalized_question.slice(written->start, written->end), shown, added_up,
                      *written});
  }
  if (summed.size() >= dimensions.size()) return {};
  return summed;
}

std::optional<py::Str> one_field_summed_zh(const py::Str& normalized_question,
                                           const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics) {
  if (dimensions.size() != 1) return std::nullopt;
  const planner::Text text = normalized_question.code_points();
  const std::vector<planner::Text> labels{label_of(dimensions.front()).code_points()};
  std::vector<planner::Text> figures;
  for (const py::Dict& metric : metrics) figures.push_back(label_of(metric).code_points());
  const py::Str label = display_label(dimensions.front());
  const auto told = [&](const py::Str& written) {
    return py::format(
        "原文「{0}」问的是“{1}”加起来的合计：本次按“{1}”逐行返回，回答须给出各行相加的合计（只含当前账号可见"
        "的“{1}”），并列出各行的数值，不得只列各行而不给合计。",
        written, label);
  };
  const auto naming = words_naming(labels, 0, label);
  for (const auto& [word, display] : naming) {
    if (word.empty()) continue;
    for (const planner::Span& found : planner::literal_spans(word, text)) {
      const auto span = summed_at(text, found, figures, true);
      if (!span) continue;
      return told(normalized_question.slice(span->start, span->end));
    }
  }
  // sales across all countries, total of all channels: every member of the field, added up.
  for (const py::Match& match : ACROSS_ALL_RE.find_all(normalized_question)) {
    planner::Text word = match.text(1).code_points();
    if (word.ends_with(U"ies"))
      word.replace(word.size() - 3, 3, U"y");
    else if (word.ends_with(U's'))
      word.pop_back();
    if (std::ranges::any_of(naming, [&](const auto& named) { return named.first == word; }))
      return told(match.text());
  }
  return std::nullopt;
}

std::optional<py::Str> rows_summed_zh(const py::Str& normalized_question) {
  const planner::Text text = normalized_question.code_points();
  const auto step = summing_step(text);
  if (!step) return std::nullopt;
  return py::format(
      "原文「{}」问的是所列各行加起来的合计：本次逐行返回，回答须给出各行相加的合计（只含当前账号可见的行），并列出"
      "各行的数值，不得只列各行而不给合计。",
      normalized_question.slice(step->start, step->end));
}

py::Str summed_field_zh(const SummedField& field) {
  if (!field.added_up) return overall_zh(field.shown, field.label);
  return py::format(
      "原文「{0}」按全部“{1}”的合计理解：本次不按“{1}”拆分，每行的数值即该行在当前账号可见的全部“{1}”加起来的"
      "合计，名次按这个合计排定，不得按单个“{1}”的数值作答。",
      field.written, field.label);
}

std::optional<py::Str> overall_field_zh(const FieldBreakdowns::Overall& overall,
                                        const py::Dict& filled) {
  const py::Object rows = filled.get("dimensions");
  if (!rows.is<py::List>() || rows.as<py::List>().size() == 0) return std::nullopt;
  const py::Str name = text_of(overall.field.get("field_name"));
  for (const py::Object& row : rows.as<py::List>()) {
    if (text_of(row.get("field")) == name) return std::nullopt;
  }
  return overall_zh(overall.word, display_label(overall.field));
}

py::Str overall_zh(const py::Str& word, const py::Str& label) {
  return py::format(
      "原文「{0}」未作拆分维度：本次不按“{1}”逐行返回，每行的数值是全部“{1}”加起来的合计；如需按“{1}”分别看，"
      "请写明“每个{0}”。",
      word, label);
}

}  // namespace kelvra::corvane
