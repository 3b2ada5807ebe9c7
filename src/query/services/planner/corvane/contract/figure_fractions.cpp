// A fraction right beside a figure is a share of it: 1/2的销量, 销量的1／2, 销售额二分之一,
// 销量的一半. The template computes no share, so the figure runs and the answer gives its share,
// told how the fraction was read; one written with a slash, which also writes a day, is told it was
// no day (1/2号 and 1月2日 are, and the time reader takes them). Whether a slash is a share or a
// day is the time reader's to say: a slash it read as a day (3/4的成交额, 去年1/2的销量) or left
// to be asked about is no share, and the window is never told the one while the day runs.
#include <algorithm>

#include "builder.h"

namespace kelvra::corvane {
namespace {

// 1/2, 3／4, 二分之一, 三分之二, 一半: a proper fraction with a small denominator, read whole.
constexpr py::Regex FRACTION_RE{
    "(?<![0-9０-９/／.．\\-－])(?P<top>[1-9１-９])\\s*+[/／]\\s*+(?P<bottom>10|１０|[2-9２-９])"
    "(?![0-9０-９/／.．\\-－])"
    "|(?<![零〇一二两三四五六七八九十百千万])(?P<under>[二三四五六七八九十])分之(?P<over>[一二三四五六七八九])"
    "|(?P<half>一半)"};
// A day written with a slash, of which a question with two (1/2的销量和1/3的销量比) writes days,
// not a share before a figure.
constexpr py::Regex SLASHED_RE{"(?<![0-9])[0-9]{1,4}\\s*+/\\s*+[0-9]"};
// What the fraction must not run on into: a day (1/2号), or a bound (一半以上, 二分之一以下).
constexpr py::Regex RUNS_ON_RE{"\\s*+(?:[号日]|以上|以下|之上|之下)"};
// What stands between a figure and a fraction after it (销量的一半, 销售额二分之一), and between a
// fraction and a figure after it (1/2的销量, 一半的销售额). A slash after a figure with no 的
// between (销量1/2) may write a day, which the time reader takes.
constexpr py::Regex AFTER_FIGURE_RE{"\\s*+的?\\s*+"};
constexpr py::Regex BEFORE_FIGURE_RE{"\\s*+的\\s*+"};

int count_of(char32_t c) {
  constexpr std::u32string_view CHINESE = U"一二三四五六七八九十";
  if (const std::size_t at = CHINESE.find(c); at != CHINESE.npos) return static_cast<int>(at) + 1;
  if (c >= U'１' && c <= U'９') return static_cast<int>(c - U'１') + 1;
  return static_cast<int>(c - U'0');
}

int count_of(const py::Str& digits) {
  const planner::Text points = digits.code_points();
  if (points.size() == 2) return 10;  // 10, １０
  return count_of(points.front());
}

// Whether the whole of `between` is what `gap` allows.
bool only(const py::Regex& gap, const py::Str& between) {
  return gap.full_match(between).has_value();
}

// The slashes that the time reader set aside as shares of a figure, offsets into the question as
// written.
Spans set_aside_shares(const std::optional<py::Dict>& scope) {
  Spans shares;
  if (!scope) return shares;
  for (const py::Object& span : list_at(*scope, "share_spans")) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) throw py::Error(py::ValueError, "share span must be a pair");
    shares.push_back({static_cast<std::size_t>(py::Int::of(bounds[0]).value()),
                      static_cast<std::size_t>(py::Int::of(bounds[1]).value())});
  }
  return shares;
}

}  // namespace

void ContractBuilder::read_figure_fractions(const Question& question) {
  if (status_ != "planned" || fields_.metrics.empty()) return;
  const py::Str text = normalize(question.text);
  const bool one_slash = SLASHED_RE.find_all(text).size() == 1;
  // The time reader's offsets are the question's as written, which the normalised text keeps
  // where it is as long.
  const bool aligned = query_.code_points().size() == text.code_points().size();
  const Spans shares = aligned ? set_aside_shares(scope_) : Spans();
  for (const py::Match& fraction : FRACTION_RE.find_all(text)) {
    const Span span{fraction.start(), fraction.end()};
    if (RUNS_ON_RE.match(text, span.end)) continue;
    int top = 1;
    int bottom = 2;
    const bool slash = fraction.group(py::Str("top")).has_value();
    if (slash) {
      top = count_of(*fraction.group(py::Str("top")));
      bottom = count_of(*fraction.group(py::Str("bottom")));
    } else if (fraction.group(py::Str("under"))) {
      top = count_of(fraction.group(py::Str("over"))->code_points().front());
      bottom = count_of(fraction.group(py::Str("under"))->code_points().front());
    }
    if (top >= bottom) continue;
    if (slash && std::ranges::none_of(shares, [&](const Span& share) {
          return share.start < span.end && span.start < share.end;
        }))
      continue;
    const Spans figures = named_figures(question);
    // Only a few characters may stand between, so that no long stretch is read per figure.
    constexpr std::size_t REACH = 6;
    const bool beside = std::ranges::any_of(figures, [&](const Span& figure) {
      if (figure.end <= span.start && span.start - figure.end > REACH) return false;
      if (span.end <= figure.start && figure.start - span.end > REACH) return false;
      if (figure.end <= span.start)
        return only(slash ? BEFORE_FIGURE_RE : AFTER_FIGURE_RE, text.slice(figure.end, span.start));
      return span.end <= figure.start && (one_slash || !slash) &&
             only(BEFORE_FIGURE_RE, text.slice(span.end, figure.start));
    });
    if (!beside) continue;
    py::List named;
    for (const py::Dict& record : fields_.metrics) named.append(label_of(record));
    const py::Str labels = py::Str("”“").join(named);
    const py::Str typed =
        aligned ? query_.slice(span.start, span.end) : text.slice(span.start, span.end);
    append_unique(
        figure_notes_,
        py::format(
            "原文「{}」是“{}”的 {}/{}{}：查询模板不计算比例，本次返回“{}”的数值，作答时须先给出该数值，再给出"
            "它的 {}/{}（该数值乘以 {}/{} 的结果），并写明是按 {}/{} 计算的。",
            typed, labels, top, bottom,
            slash ? py::Str("，按比例理解，不是日期（要查某一天请写明，如 1月2日、1/2号）")
                  : py::Str(""),
            labels, top, bottom, top, bottom, top, bottom));
    if (slash) {
      append_unique(
          slash_shares_,
          py::format("确认「{}」的读法：本次按“{}”的 {}/{} 理解，不是日期；要查某一天请写明"
                     "（如 1月2日、1/2号）。",
                     typed, labels, top, bottom));
    }
    if (ledger_) ledger_->read(span);
  }
}

}  // namespace kelvra::corvane
