#include "row.h"

#include "../text.h"

namespace kelvra::corvane {

// A numbered department stands for the longest authorised name written around it (销售一部 for the
// 一部 in it), or else for the name written after the label. A department written on its own stays
// itself: the 九部 of 「九部和项目九部」 is no 项目九部.
py::Str RowResolution::widened(const py::Str& extracted, std::optional<planner::Span> at) const {
  if (!spec_.is_department())
    return at && at->end > at->start ? written_whole(extracted, *at) : extracted;
  const auto within_label = department_label_.find(extracted);
  py::Str best = within_label
                     ? last_list_item(department_label_.head(*within_label + extracted.size()))
                     : extracted;
  // 销售1部 spells 销售一部 with its number in digits, and 销售二部 is named whole where only
  // 销售一部 may be seen: the words of an authorised name stand right before the number, and the
  // name is read as written.
  const auto written_before = [&](const py::Str& value) -> std::optional<py::Str> {
    const py::Str words = department_name_words(value);
    if (!at || words.empty() || at->start < words.size() ||
        normalize_enum(reading_.query.slice(at->start - words.size(), at->start)) != words) {
      return std::nullopt;
    }
    return reading_.query.slice(at->start - words.size(), at->end);
  };
  for (const py::Object& item : values_) {
    const py::Str value = item.str();
    if (value.size() <= best.size()) continue;
    const planner::Spans standing =
        value.contains(extracted) ? all_occurrences(reading_.query, value) : planner::Spans();
    const bool around =
        at ? std::ranges::any_of(standing,
                                 [&](const planner::Span& span) { return inside(*at, span); })
           : !standing.empty();
    if (around) {
      best = value;
    } else if (const auto written = written_before(value);
               written && written->size() > best.size()) {
      best = *written;
    }
  }
  return best;
}

// 「渠道：星禾-日本月销售额」 seems to start a period inside the name (日本月), and the value
// after the label ends at 星禾-日: a visible member that the question writes whole from where the
// value starts, and that runs past it, is the value the question names. Not one that holds a
// whole period the time reader took (远川本月店): the name and the window cannot both be meant.
py::Str RowResolution::written_whole(const py::Str& extracted, const planner::Span& at) const {
  const py::Str wanted = normalize_(extracted);
  py::Str best = extracted;
  for (const py::Object& item : values_) {
    const py::Str value = item.str();
    if (value.size() <= best.size() || at.start + value.size() > reading_.query.size()) continue;
    const planner::Span place{at.start, at.start + value.size()};
    if (std::ranges::any_of(reading_.periods,
                            [&](const planner::Span& period) { return inside(period, place); }))
      continue;
    const py::Str written = reading_.query.slice(at.start, at.start + value.size());
    const py::Str member = normalize_(value);
    if (member.starts_with(wanted) && normalize_(written) == member) best = written;
  }
  return best;
}

}  // namespace kelvra::corvane
