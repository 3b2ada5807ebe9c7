// The line patterns of the report, each a small matcher over code points.
//
// Each states the expression it stands for. Matching is at the line's start; `.` takes any code
// point but a line feed, and `$` is the end of the line or a final line feed before it. Latin
// letters of patterns that ignore case compare as fold_latin says; Chinese has no case.
#pragma once

#include <optional>

#include "text.h"

namespace kelvra::rufus {

// "^([1-9]\d?)、": a subsection number the answer wrote. Three digits and more are content
// ("2023、2024款通用" is a model year), so that a line can never open thousands of subsections.
struct NumberedHeading {
  int number;
  std::size_t text_at;  // after the "、"
};
std::optional<NumberedHeading> numbered_heading(TextView line);

// A marker line, with its first group trimmed, and its second, if any, trimmed.
struct Marker {
  Text marker;
  Text body;
};
// "^(第一点|…|第五点|第\s*[一二三四五六七八九十\d]+\s*点|Bullet\s*#?\d+)[:：]?\s*(.*)$", ignoring
// case
std::optional<Marker> bullet_marker(TextView line);
// "^(图\s*\d+)[｜|—\-]?\s*(.*)$"
std::optional<Marker> image_marker(TextView line);
// "^(图\s*\d+|模块\s*\d+)[\s—｜|\-]*\s*(.*)$"
std::optional<Marker> aplus_marker(TextView line);
// "^([①②③④⑤⑥⑦⑧⑨]\s*.+)$", with an empty body
std::optional<Marker> review_marker(TextView line);

// The first lines of table rows, ignoring case:
// "^(?:第\s*\d+\s*点|Bullet\s*#?\d+|缺失)$"
bool starts_bullet_row(TextView line);
// "^(?:图|图片|主图|Image)\s*#?\d+|^图\d+"
bool starts_image_row(TextView line);
// "^(?:模块|Module|[A-Za-z0-9+ ]+模块)"
bool starts_module_row(TextView line);
// "^(?:第\s*\d+\s*点|Bullet\s*#?\d+|图|图片|主图|模块|P\d|缺失)"
bool opens_table_row(TextView line);

// "^(\d+)[.)、]?$": the number alone.
std::optional<TextView> number_alone(TextView line);
// "^Bullet\s*#?(\d+)\s*[-—:：]?\s*(.*)$", ignoring case: the number, and the rest trimmed.
std::optional<Marker> bullet_heading(TextView line);
// "^[A-Z][A-Za-z0-9 +&'/-]+[:：]", respecting case: a bullet's Latin title and its colon.
bool has_latin_lead_in(TextView line);
// "^Step\s+\d+", ignoring case.
bool starts_step(TextView line);
// "\b(?:with|Bed|Frame|Daybed|MIRVAN)\b" anywhere, ignoring case: words of a product title.
bool names_product(TextView line);

// "^x[:：]?$|^x[:：]": the label x alone, or x and a colon.
bool starts_label(TextView line, TextView label);
// The rest of the line after "^x[:：]\s*", or nothing when the line does not begin so.
std::optional<TextView> after_label(TextView line, TextView label);

inline bool is_colon(char32_t c) { return c == U':' || c == U'：'; }

}  // namespace kelvra::rufus
