/*
 * Builds the Chinese instructions that tell the answer which of the returned rows make up the
 * place asked. Each function turns a Place and the caller's sort phrase into one sentence, with no
 * state kept between calls. The wording follows the place's kind, and place_over_every_row_zh
 * edits the text of place_reason, so those two must change together.
 */
#include "place_reasons.h"

namespace kelvra::corvane {

py::Str place_rows_zh(const Place& place) {
  if (place.first == place.last) return py::format("第 {} 行", place.first);
  return py::format("第 {} 到第 {} 行", place.first, place.last);
}

py::Str place_reason(const Place& place, const py::Str& sorted) {
  // Only the wording changes for a place from the bottom: 倒数第 2 名 is still row 2 of the rows
  // returned, so `sorted` must describe an order that starts at that end.
  const char* from_end = place.end == End::bottom ? "倒数" : "";
  switch (place.kind) {
    case Place::Kind::places:
      if (place.first == place.last) {
        return py::format(
            "用户要求的是{}第 {} 名（{}）：本次不跳过前面的行，{}只返回前 {} 行，其中第 {} 行即所问的答案，"
            "回答只能取第 {} 行，不得把前 {} 行当作结果汇报。",
            from_end, place.first, place.written, sorted, place.last, place.first, place.first,
            place.last);
      }
      return py::format(
          "用户要求的是{}第 {} 到第 {} 名（{}）：本次不跳过前面的行，{}只返回前 {} 行，其中第 {} 到第 {} "
          "行即所问的答案，回答只能取第 {} 到第 {} 行，不得把前 {} 行当作结果汇报。",
          from_end, place.first, place.last, place.written, sorted, place.last, place.first,
          place.last, place.first, place.last, place.last);
    case Place::Kind::past:
      // `first` is the first row kept, so 前10名之后 has first = 11 and the text names 10 rows to
      // drop.
      return py::format(
          "用户要求的是排在前 {} 名之后的行（{}）：本次不跳过前面的行，{}返回完整结果集，回答须去掉前 {} "
          "行，不得当作 Top N 汇报。",
          place.first - 1, place.written, sorted, place.first - 1);
    // A share has no row number to print, so it leaves the switch for the sentence below.
    case Place::Kind::share: break;
  }
  return py::format(
      "用户要求的是按比例取的名次（{}），查询模板只能按行数限制：本次{}返回完整结果集，回答须按总行数折算出要取"
      "的行，不得当作 Top N 汇报。",
      place.written, sorted);
}

py::Str place_over_every_row_zh(const Place& place, const py::Str& sorted) {
  const py::Str told = place_reason(place, sorted);
  if (place.kind != Place::Kind::places) return told;
  // This must match place_reason's wording character for character, with the same `last`;
  // otherwise nothing is replaced and the text still claims a row limit.
  return told.replace(py::format("只返回前 {} 行，", place.last), "返回完整结果集，");
}

py::Str place_in_each_period_zh(const Place& place, const py::Str& sorted) {
  const char* from_end = place.end == End::bottom ? "倒数" : "";
  // The kind is not checked here: `first` and `last` are read as plain places.
  const py::Str asked = place.first == place.last
                            ? py::format("{}第 {} 名", from_end, place.first)
                            : py::format("{}第 {} 到第 {} 名", from_end, place.first, place.last);
  return py::format(
      "用户要求的是两个时段各自的{0}（{1}）：查询模板只能按本期的数值排序，本次{2}返回完整结果集，对比期的数值"
      "并列其旁：本期的{0}即其中{3}；对比期的{0}须按对比期的数值同样排出名次后另取，不得把本期的名次当作对比期"
      "的名次汇报。",
      asked, place.written, sorted, place_rows_zh(place));
}

// A place taken among the rows that meet a condition: every row comes back, and the place is
// counted among those that meet it.
py::Str place_among_kept_zh(const Place& place, const py::Str& sorted) {
  const char* from_end = place.end == End::bottom ? "倒数" : "";
  py::Str asked, taken;
  switch (place.kind) {
    case Place::Kind::places:
      asked = place.first == place.last
                  ? py::format("{}第 {} 名", from_end, place.first)
                  : py::format("{}第 {} 到第 {} 名", from_end, place.first, place.last);
      // These row numbers count after the filter: if row 1 fails the condition and rows 2 and 3
      // meet it, 第 2 名 is returned row 3.
      taken = py::format("再取其中的{}", place_rows_zh(place));
      break;
    case Place::Kind::past:
      asked = py::format("排在前 {} 名之后的行", place.first - 1);
      taken = py::format("再去掉其中的前 {} 行", place.first - 1);
      break;
    case Place::Kind::share:
      asked = "按比例取的名次";
      taken = "再按这些行的行数折算出要取的行";
      break;
  }
  return py::format(
      "用户要求的是满足条件的行中的{}（{}）：本次{}返回完整结果集，回答须先只留满足条件的行，{}，名次只在满足"
      "条件的行中计，不得按全部行的名次汇报。",
      asked, place.written, sorted, taken);
}

}  // namespace kelvra::corvane
