// What the contract says of the names typed with one character wrong and of casual words: the
// answer tells how each was read (消售额 as 销售额, 有木有 as 有没有), and a word that two names
// fit (neither of which is read) is asked about, naming both.
#include "../text.h"
#include "builder.h"

namespace kelvra::corvane {

void ContractBuilder::read_typos() {
  for (const planner::Typo& typo : typos_) {
    if (!typo.meant.empty()) {
      append_unique(
          figure_notes_,
          py::format("原文「{}」按「{}」理解（{}）；如指其他内容，请在问题中写明。", typo.written,
                     typo.read_as.empty() ? planner::to_str(typo.meant) : typo.read_as,
                     typo.told.empty() ? py::Str("疑似笔误") : planner::to_str(typo.told)));
      continue;
    }
    py::List names;
    for (const std::u32string_view name : typo.candidates) {
      names.append(py::Str("「") + planner::to_str(name) + "」");
    }
    clarify("figure_typo", py::format("原文「{}」像是{}的笔误：确认要查询的是哪一个", typo.written,
                                      py::Str("还是").join(names)));
  }
}

py::Str ContractBuilder::as_typed(const py::Str& text, planner::Span span) const {
  for (const planner::Typo& typo : typos_) {
    if (!typo.meant.empty() && typo.lead == 0 && typo.span.start < span.end &&
        span.start < typo.span.end)
      return typo.written;
  }
  return text.slice(span.start, span.end);
}

py::Str ContractBuilder::quoted_as_typed(const py::Str& text, planner::Span span) const {
  py::Str quoted;
  std::size_t at = span.start;
  for (const planner::Typo& typo : typos_) {
    if (typo.meant.empty() || typo.lead != 0 || typo.span.end <= at || span.end <= typo.span.start)
      continue;
    if (at < typo.span.start) quoted += text.slice(at, typo.span.start);
    quoted += typo.written;
    at = typo.span.end;
  }
  if (at == span.start) return text.slice(span.start, span.end);
  return at < span.end ? quoted + text.slice(at, span.end) : quoted;
}

}  // namespace kelvra::corvane
