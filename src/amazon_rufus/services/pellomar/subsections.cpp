/*
 * Writes one subsection of an answer. Rows that are already laid out go straight into the schema's
 * table; otherwise the lines are first cleaned of repeated titles and headers, then grouped by the
 * schema or, without one, handed to the renderer that render_content picks by number.
 */
#include "subsections.h"

#include <algorithm>

#include "renderers.h"

namespace kelvra::rufus {
namespace {

// The subsection titles that answers repeat as lines of their own.
constexpr std::initializer_list<TextView> KNOWN_LABELS = {
    U"问题逐项分析",     U"优化优先级总结",   U"优化核心逻辑总结",   U"当前标题内容",
    U"当前五点内容",     U"当前图片整体问题", U"当前A+内容整体问题", U"评价整体总结分析",
    U"产品定位",         U"核心参数全面对比", U"卖点优劣势对比",     U"评论口碑关键对比",
    U"竞品差距与机会点", U"综合结论",         U"核心问题定位",       U"最优先修改原因",
    U"总体执行修改方案",
};

Lines drop_intro_and_headers(const TableSchema* schema, Lines lines) {
  // Must run before drop_known_headers, which matches only at the front: an empty line or label
  // left there would hide the repeated headers.
  std::erase_if(lines, [](const Text& line) {
    return line.empty() || is_one_of(line, KNOWN_LABELS) || numbered_heading(line);
  });
  if (!schema) return lines;
  return drop_known_headers(std::move(lines), schema->headers);
}

Lines render_content(int section, int subsection, Lines lines, Source source) {
  if (section == 1 && subsection == 1) return render_title_content(std::move(lines), source);
  if (section == 1 && subsection == 3) return render_optimized_title(std::move(lines), source);
  if (section == 2 && (subsection == 1 || subsection == 3)) {
    return render_bullet_content(std::move(lines), source);
  }
  if ((section == 2 || section == 5 || section == 7) && subsection == 4) {
    return render_summary_bullets(std::move(lines), source);
  }
  return render_plain_lines(std::move(lines), source);
}

}  // namespace

Lines drop_known_headers(Lines lines, std::span<const TextView> headers) {
  std::size_t dropped = 0;
  for (const TextView header : headers) {
    // A header that does not match is passed over without using up a line: for the headers A, B,
    // C, the lines "A", "C", "x" lose the first two.
    if (dropped < lines.size() && trim(lines[dropped]) == header) ++dropped;
  }
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(dropped));
  return lines;
}

Lines render_subsection(int section, int subsection, Subsection content, Source source) {
  const TableSchema* schema = table_schema(section, subsection);
  // Rows without a schema have no headers to stand under, so the lines are used instead.
  if (content.rows && schema) {
    if (content.rows->empty()) {
      return markdown_table(schema->headers, {placeholder_row(schema->headers.size())});
    }
    return markdown_table(schema->headers, *content.rows);
  }
  Lines cleaned = drop_intro_and_headers(schema, std::move(content.lines));
  if (schema) return schema_table(*schema, std::move(cleaned));
  return render_content(section, subsection, std::move(cleaned), source);
}

}  // namespace kelvra::rufus
