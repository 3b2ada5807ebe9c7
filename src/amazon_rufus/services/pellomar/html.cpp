#include "html.h"

namespace kelvra::rufus {
namespace {

constexpr TextView LINE_BREAK_TAG = U"<br>";

// Whether the "<" at `at` would open markup: a letter starts a tag or a link, "/" a closing tag,
// "!" a comment or declaration, "?" a processing instruction.
bool opens_markup(TextView text, std::size_t at) {
  if (at + 1 >= text.size()) return false;
  const char32_t next = text[at + 1];
  return py::is_ascii_letter(next) || next == U'/' || next == U'!' || next == U'?';
}

// Whether an odd run of backslashes stands right before `at`: the character there is text.
bool escaped(TextView text, std::size_t at) {
  std::size_t run = 0;
  while (run < at && text[at - 1 - run] == U'\\') ++run;
  return run % 2 == 1;
}

// Whether the "<" at `at` would open markup that the report does not write itself.
bool opens_raw_html(TextView text, std::size_t at) {
  return opens_markup(text, at) && !escaped(text, at) &&
         !text.substr(at).starts_with(LINE_BREAK_TAG);
}

}  // namespace

Text without_raw_html(Text report) {
  const TextView text = report;
  std::size_t at = text.find(U'<');
  while (at != TextView::npos && !opens_raw_html(text, at)) at = text.find(U'<', at + 1);
  if (at == TextView::npos) return report;  // most reports: none, or only the cells' line breaks
  Text written;
  written.reserve(text.size() + 16);
  std::size_t copied = 0;
  for (; at != TextView::npos; at = text.find(U'<', at + 1)) {
    if (!opens_raw_html(text, at)) continue;
    (written += text.substr(copied, at - copied)) += U'\\';
    copied = at;
  }
  written += text.substr(copied);
  return written;
}

}  // namespace kelvra::rufus
