/*
 * Builds the report from a list of answers. For each answer, answer_text takes the first source
 * that yields text and brings it to a normal Markdown form. write_section_body then cuts that text
 * at its numbered headings, or has the parts inferred from labels, and renders one subsection
 * after another. The Source chosen along with the text travels to the renderers. The texts are all
 * made before the report is opened, because their total size goes into its constructor.
 */
#include "answers.h"

#include <algorithm>

#include "inference.h"
#include "renderers.h"
#include "structure.h"
#include "structured.h"

namespace kelvra::rufus {
namespace {

// "- " lines of product links: an ASIN and a title, then the link and the description.
Lines product_links(const py::Object& raw_links) {
  Lines lines;
  const auto links = raw_links.try_as<py::List>();
  if (!links) return lines;
  for (const py::Object& link : *links) {
    if (const auto text = link.try_as<py::Str>()) {
      if (const Text item(trim(to_text(*text))); !item.empty()) lines.push_back(U"- " + item);
      continue;
    }
    if (!link.is<py::Dict>()) continue;
    const Text asin = stripped_text(link.get("asin"));
    const Text href = stripped_text(link.get("href"));
    Text title = stripped_text(link.get("title"));
    // The link stands in for a missing title and is still written on its own line below: ASIN "A1"
    // with link "/p" gives "- A1 - /p", then "  /p".
    if (title.empty()) title = href;
    if (const Text head = join_non_empty({asin, title}, U" - "); !head.empty()) {
      lines.push_back(U"- " + head);
    }
    if (!href.empty()) lines.push_back(U"  " + href);
    if (const Text description = stripped_text(link.get("description")); !description.empty()) {
      lines.push_back(U"  " + description);
    }
  }
  return lines;
}

// The lines of an answer's body: its display blocks, rendered, else its text. A failed answer
// without text has none.
Lines answer_body(const py::Dict& answer, Source& source) {
  const Text text = stripped_text(answer.get("text"));
  if (answer.get("isSuccess").is_false() && text.empty()) return {};
  if (const auto blocks = answer.get("blocks").try_as<py::List>(); blocks && !blocks->empty()) {
    // Blocks that render to no lines fall through to the text, and source then keeps the value the
    // caller gave it.
    if (Lines lines = render_structured_blocks(*blocks); !lines.empty()) {
      source = Source::rendered;
      return lines;
    }
  }
  if (text.empty()) return {};
  return owned(split_line_boundaries(text));
}

bool is_list_mark(TextView line) { return is_one_of(trim(line), {U"•", U"-", U"*"}); }

// Whether the text is already as the normalisation leaves it: trimmed, with line feeds only, no
// white space at line ends, no list mark alone on its line and no two empty lines in a row.
bool is_normal_markdown(TextView text) {
  if (text.size() != trim(text).size()) return false;
  bool after_empty = false;
  // The bound includes text.size(), so an empty text gets one pass as a single empty line and
  // counts as normal.
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t to = text.find(U'\n', from);
    if (to == TextView::npos) to = text.size();
    const TextView line = text.substr(from, to - from);
    if (line.find(U'\r') != TextView::npos || trim_end(line).size() != line.size() ||
        is_list_mark(line) || (line.empty() && after_empty)) {
      return false;
    }
    after_empty = line.empty();
    from = to + 1;
  }
  return true;
}

// Lines under "1、", "2、" … headings go to their subsection; those above the first go to the
// intro, which is every line when there is no heading.
SectionMap split_numbered_sections(Lines lines, Lines& intro) {
  SectionMap sections;
  Subsection* current = nullptr;
  for (Text& line : lines) {
    const auto heading = numbered_heading(line);
    // A number with nothing after it is no heading; such a line stays content.
    if (heading && heading->text_at < line.size()) {
      // A repeated number continues its earlier subsection. The entry exists even if no line
      // follows the heading, which is enough to keep write_section_body from inferring.
      current = &sections[heading->number];
    } else if (current) {
      current->lines.push_back(std::move(line));
    } else {
      intro.push_back(std::move(line));
    }
  }
  return sections;
}

void write_section_body(ReportText& report, int section, TextView text, Source source) {
  Lines intro;
  SectionMap sections = split_numbered_sections(normalize_content_lines(text), intro);
  if (sections.empty()) {
    // Inference is tried only when no numbered heading was found, so intro holds the whole answer
    // here.
    if (SectionMap inferred = infer_sections(section, intro); !inferred.empty()) {
      sections = std::move(inferred);
      intro.clear();
    }
  }
  if (!intro.empty() && sections.empty()) {
    report.lines(render_plain_lines(std::move(intro), source));
    report.empty_line();
  }
  constexpr std::size_t DEFAULT_SUBSECTIONS = 4;
  const std::size_t listed = subsection_count(section);
  // An answer may number beyond the listed subsections: with 4 listed and a heading "6、", six are
  // written, and a fifth without content is rendered from an empty Subsection.
  std::size_t highest = listed > 0 ? listed : DEFAULT_SUBSECTIONS;
  if (!sections.empty()) {
    highest = std::max(highest, static_cast<std::size_t>(sections.rbegin()->first));
  }

  for (std::size_t m = 1; m <= highest; ++m) {
    const int number = static_cast<int>(m);
    const Text written = decimal(number);
    report.subsection_heading(written, subsection_title(section, number));
    report.empty_line();
    const auto found = sections.find(number);
    report.lines(render_subsection(
        section, number, found == sections.end() ? Subsection() : std::move(found->second),
        source));
    report.empty_line();
  }
}

}  // namespace

Text normalize_answer_markdown(Text text) {
  if (is_normal_markdown(text)) return text;
  const LineViews raw = split_line_feeds(text);
  Text joined;
  joined.reserve(text.size());
  bool first = true;
  bool after_empty = false;  // no more than one empty line in a row: "\n{3,}" becomes "\n\n"
  // The line feed goes before each line except the first, so the joined text gets none at its end.
  const auto write = [&](TextView prefix, TextView line) {
    const bool empty = prefix.empty() && line.empty();
    if (empty && after_empty) return;
    if (!first) joined += U'\n';
    first = false;
    (joined += prefix) += line;
    after_empty = empty;
  };
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const TextView line = trim_end(raw[i]);
    if (!is_list_mark(line)) {
      write({}, line);
      continue;
    }
    // Joins a lone mark to the next line that has text: "•", "", "Oak frame" become "- Oak frame".
    // Setting i to that line keeps it from being written twice.
    std::size_t next = i + 1;
    while (next < raw.size() && is_blank(raw[next])) ++next;
    if (next == raw.size()) {
      // Only blank lines follow, so there is no item to join and the mark stays.
      write({}, line);
    } else {
      write(U"- ", trim(raw[next]));
      i = next;
    }
  }
  return Text(trim(joined));
}

AnswerText answer_text(const py::Object& answer) {
  const py::Dict record = answer.dict_or_empty();
  if (Text text = stripped_text(record.get("answer")); !text.empty()) {
    return {normalize_answer_markdown(std::move(text))};
  }
  if (const Lines links = product_links(record.get("productLinks")); !links.empty()) {
    return {normalize_answer_markdown(join(links, U"\n"))};
  }
  Source source = Source::outside;
  if (const Lines body = answer_body(record, source); !body.empty()) {
    return {normalize_answer_markdown(join(body, U"\n")), source};
  }
  if (Text summary = stripped_text(first_truthy(record, {"summary", "summaryText"}));
      !summary.empty()) {
    return {normalize_answer_markdown(std::move(summary))};
  }
  // The empty Markdown tells format_answer_report to write its placeholder.
  return {};
}

Text format_answer_report(const py::Dict& data, const py::List& answers) {
  std::vector<AnswerText> texts;
  std::size_t size = 0;
  for (const py::Object& answer : answers.to_vector()) {
    size += texts.emplace_back(answer_text(answer)).markdown.size();
  }
  constexpr std::size_t FRAME_SIZE = 4096;  // headings and placeholders of seven sections
  // 3000 characters of Markdown give 2 * 3000 + 4096 = 10096 here.
  ReportText report(report_asin(data.get("asin")), 2 * size + FRAME_SIZE);
  for (std::size_t p = 0; p < texts.size(); ++p) {
    // The position in the list is the question number: it selects the titles and the inference
    // rules, so the answers must come in question order.
    const int section = static_cast<int>(p + 1);
    const Text number = decimal(section);
    report.section_heading(number, section_title(section));
    report.empty_line();
    AnswerText& text = texts[p];
    // Replacing the whole struct also sets source back to outside. The placeholder then passes
    // through write_section_body like an answer.
    if (text.markdown.empty()) text = {U"第 " + number + U" 题未获取到答案"};
    write_section_body(report, section, text.markdown, text.source);
    if (p + 1 < texts.size()) report.separator();
  }
  return report.finish();
}

}  // namespace kelvra::rufus
