/*
 * Turns a diagnosis given as nested Python dicts and lists into the report's Markdown.
 * format_structured_report passes sections, and then the subsections of each, through
 * normalize_collection, heads them and takes each body from render_subsection_body. That function
 * tries a table, bare rows, display blocks and plain values in this order, and a body without
 * lines becomes the placeholder. Blocks can nest, since render_block and render_value call each
 * other. Paragraph, list and quote text is escaped with literal, table cells are escaped by
 * markdown_table, and block headings are folded onto one line.
 */
#include "structured.h"

#include <algorithm>
#include <unordered_set>

#include "extension/error.h"
#include "renderers.h"
#include "structure.h"
#include "tables.h"

namespace kelvra::rufus {
namespace {

// Sort key of a dict entry whose "index" gives no number, which places it behind all smaller
// numbers.
constexpr long long UNNUMBERED = 9999;

// Declared ahead because render_block needs it for nested content, while its own definition calls
// render_block.
Lines render_value(const py::Object& value);

// The lines of an outside text, each escaped as `literal` does.
Lines literal_lines(TextView text) {
  Lines lines;
  for_each_line(text, [&](TextView line) { lines.push_back(literal(Text(line))); });
  return lines;
}

// Sections or subsections: the dicts of a list in its order, or the dict values of a dict sorted by
// their number, which a value without an "index" takes from its key.
std::vector<py::Dict> normalize_collection(const py::Object& value) {
  std::vector<py::Dict> collection;
  if (const auto list = value.try_as<py::List>()) {
    for (const py::Object& item : *list) {
      if (const auto dict = item.try_as<py::Dict>()) collection.push_back(*dict);
    }
    return collection;
  }
  const auto dict = value.try_as<py::Dict>();
  if (!dict) return collection;
  std::vector<py::Dict::Item> entries;
  for (const py::Dict::Item& item : *dict) entries.push_back(item);
  std::vector<std::pair<py::Int, py::Dict>> numbered;
  for (const py::Dict::Item& entry : entries) {
    const auto section = entry.value.try_as<py::Dict>();
    if (!section) continue;
    // The number is written into a copy, so the caller's section keeps its keys as they were.
    py::Dict copy = section->copy();
    // Counts usable entries only: with the keys "a", "x" and "b", where "x" holds no dict, "b"
    // falls back to 2.
    const auto kept = static_cast<long long>(numbered.size()) + 1;
    // Only a missing "index" is filled from the key; one that is present stays, even if it gives
    // no number, and then sorts as UNNUMBERED.
    if (!copy.find("index")) copy.set("index", int_value(entry.key, kept));
    numbered.emplace_back(int_value(copy.get("index"), UNNUMBERED), copy);
  }
  // Stable, so that entries with the same number stay in the order of the dict.
  std::ranges::stable_sort(numbered,
                           [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [number, section] : numbered) collection.push_back(std::move(section));
  return collection;
}

// The keys of all dict rows in order of first appearance: rows with the keys a, b and then b, c
// give a, b, c. Rows that are lists add nothing, so a table of lists alone needs its headers from
// elsewhere.
Lines headers_from_rows(const py::List& rows) {
  Lines headers;
  std::unordered_set<Text, TextHash> seen;
  for (const py::Object& row : rows) {
    const auto dict = row.try_as<py::Dict>();
    if (!dict) continue;
    for (const py::Object& key : dict->keys()) {
      Text header = to_text(text_form(key));
      if (seen.insert(header).second) headers.push_back(std::move(header));
    }
  }
  return headers;
}

// Whatever Python counts as false, such as None, 0 or an empty string, becomes an empty cell.
Text cell_text(const py::Object& value) {
  return value.truthy() ? to_text(text_form(value)) : Text();
}

// A table from its headers (else the schema's, else the rows' keys) and its rows.
Lines render_table(const py::Object& given_headers, const py::Object& given_rows, long long section,
                   long long subsection) {
  Lines headers;
  const auto listed = given_headers.try_as<py::List>();
  // A list with entries rules out the schema even if all its headers are blank; the rows' keys are
  // then the only source left.
  if (listed && !listed->empty()) {
    for (const py::Object& header : *listed) {
      if (Text text = to_text(text_form(header)); !is_blank(text)) {
        headers.push_back(std::move(text));
      }
    }
  } else if (const TableSchema* schema = table_schema(section, subsection)) {
    headers.assign(schema->headers.begin(), schema->headers.end());
  }
  const auto rows = given_rows.try_as<py::List>();
  if (!rows) return {};
  if (headers.empty()) headers = headers_from_rows(*rows);
  if (headers.empty()) return {};

  // Dict rows are looked up by the header's own text, so the cells follow the order of the headers
  // and not that of the row's keys.
  std::vector<py::Str> keys;
  for (const Text& header : headers) keys.push_back(to_str(header));
  Rows body;
  for (const py::Object& row : *rows) {
    if (const auto dict = row.try_as<py::Dict>()) {
      Row& cells = body.emplace_back();
      for (const py::Str& key : keys) cells.push_back(cell_text(dict->get(key)));
    } else if (const auto list = row.try_as<py::List>()) {
      // The list may be longer or shorter than the headers, because markdown_table fits it: a, b,
      // c under two headers becomes the cells "a" and "b<br>c".
      Row& cells = body.emplace_back();
      for (const py::Object& value : *list) cells.push_back(cell_text(value));
    }
  }
  // Headers with no usable row still make a table, so the result is empty only when the rows are
  // no list or no header is found.
  if (body.empty()) body.push_back(placeholder_row(headers.size()));
  return markdown_table(LineViews(headers.begin(), headers.end()), body);
}

Text item_text(const py::Object& item) {
  if (!item.is<py::Dict>()) return trimmed_text(item);
  const Text prefix = trimmed_text(first_truthy(item, {"prefix", "title"}));
  const Text text = trimmed_text(first_truthy(item, {"text", "content"}));
  if (prefix.empty()) return text;
  // The outer trim removes the space left behind the bold prefix when the item has no text.
  return Text(trim(Text(U"**") + prefix + U"** " + text));
}

Lines quote_lines(const Text& text) {
  Lines quoted;
  for (const TextView line : split_line_boundaries(text)) {
    // A blank line keeps its mark, since an unmarked one would split the quote in two.
    quoted.push_back(is_blank(line) ? Text(U">") : literal(Text(U"> ") + Text(line)));
  }
  return quoted;
}

Lines render_block(const py::Object& block) {
  // Held for the whole call, as a block's content can hold further blocks to any depth.
  const py::RecursionGuard guard;
  if (const auto text = block.try_as<py::Str>()) {
    // One empty line rather than no lines: render_structured_blocks skips a block only when it
    // gives no lines.
    if (text->empty()) return {Text()};
    return literal_lines(to_text(*text));
  }
  if (!block.is<py::Dict>()) return {};
  const py::Object declared = block.get("type");
  const Text type = declared.truthy() ? to_text(text_form(declared).strip().lower()) : U"paragraph";

  if (type == U"paragraph" || type == U"text") {
    return render_value(first_truthy(block, {"text", "content", "value"}));
  }
  if (type == U"quote") {
    const Text text = trimmed_text(first_truthy(block, {"text", "content"}));
    return text.empty() ? Lines() : quote_lines(text);
  }
  if (type == U"heading") {
    // Below the subsection's own heading: a block never heads a section or the report.
    const auto level = int_value(block.get("level"), 4).clamp(4, 6);
    const Text text = trimmed_text(first_truthy(block, {"text", "title"}));
    if (text.empty()) return {};
    // A level of 2 gives four marks and a level of 9 gives six.
    return {Text(static_cast<std::size_t>(level), U'#') + U" " + one_line(text)};
  }
  if (type == U"list") {
    const auto items = block.get("items").try_as<py::List>();
    if (!items) return {};
    Lines listed;
    for (const py::Object& item : *items) {
      // The list mark is the report's own and stays outside the escaping, which covers only the
      // item's text.
      if (const Text text = item_text(item); !text.empty()) listed.push_back(U"- " + literal(text));
    }
    return listed;
  }
  if (type == U"table") return render_table(block.get("headers"), block.get("rows"), 0, 0);
  if (type == U"bullet") {
    const Text label = trimmed_text(first_truthy(block, {"label"}));
    const Text title = trimmed_text(first_truthy(block, {"title", "text"}));
    Lines lines = render_value(first_truthy(block, {"body", "content"}));
    // The separator appears only between two non-empty parts: "A" and "B" give "A：B", "A" alone
    // gives "A". With neither, the body stands without a heading.
    const Text heading = join_non_empty({label, title}, U"：");
    if (!heading.empty()) lines.insert(lines.begin(), U"#### " + one_line(heading));
    return lines;
  }
  // An unknown type is read as plain content, so a misspelled type does not lose its text.
  return render_value(first_truthy(block, {"text", "content"}));
}

Lines render_value(const py::Object& value) {
  if (value.is_none()) return {};
  if (const auto list = value.try_as<py::List>()) {
    Lines entries;
    for (const py::Object& item : *list) {
      // Only dicts are treated as blocks here. A string goes through trimming instead, so an empty
      // one is dropped and leaves no empty line.
      if (item.is<py::Dict>()) {
        std::ranges::move(render_block(item), std::back_inserter(entries));
      } else if (Text text = trimmed_text(item); !text.empty()) {
        entries.push_back(literal(std::move(text)));
      }
    }
    return trim_blank(std::move(entries));
  }
  const Text text = trimmed_text(value);
  return text.empty() ? Lines() : literal_lines(text);
}

Lines render_subsection_body(long long section, long long subsection, const py::Dict& content) {
  if (const auto table = content.get("table").try_as<py::Dict>()) {
    Lines lines = render_table(table->get("headers"), table->get("rows"), section, subsection);
    // An empty result falls through to the next form, for instance when there are rows but no
    // headers can be found for them.
    if (!lines.empty()) return lines;
  }
  if (const auto rows = content.get("rows").try_as<py::List>()) {
    Lines lines = render_table(py::None, *rows, section, subsection);
    if (!lines.empty()) return lines;
  }
  if (const auto blocks = content.get("blocks").try_as<py::List>()) {
    // A list of blocks ends the search even if it renders to nothing; "text", "content" and
    // "summary" are then not tried.
    return trim_blank(render_structured_blocks(*blocks));
  }
  for (const char* key : {"text", "content", "summary"}) {
    if (Lines lines = render_value(content.get(key)); !lines.empty()) return lines;
  }
  return {};
}

Text heading_title(const py::Dict& part, std::optional<TextView> table_title, const Index& index) {
  const py::Object own = part.get("title");
  if (own.truthy()) return trimmed_text(own);
  return title_or_fallback(table_title, index.written);
}

}  // namespace

Lines render_structured_blocks(const py::List& blocks) {
  Lines lines;
  for (const py::Object& block : blocks) {
    Lines rendered = render_block(block);
    if (rendered.empty()) continue;
    // Adds a separator only if the previous block did not end with an empty line. "a" and "b" give
    // "a", "", "b".
    if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
    std::ranges::move(rendered, std::back_inserter(lines));
  }
  return lines;
}

Text format_structured_report(const py::Dict& data, const py::Dict& report) {
  const std::vector<py::Dict> sections = normalize_collection(report.get("sections"));
  if (sections.empty()) return {};
  ReportText text(report_asin(first_truthy(report, {"asin"}).or_else(data.get("asin"))));
  for (std::size_t p = 0; p < sections.size(); ++p) {
    const py::Dict& section = sections[p];
    // The fallback is the position in the collection, from 1: two listed sections without an index
    // become 1 and 2.
    const Index n(int_value(section.get("index"), static_cast<long long>(p + 1)));
    text.section_heading(n.written, heading_title(section, section_title(n.number), n));
    text.empty_line();
    const auto subsections =
        normalize_collection(first_truthy(section, {"subsections", "subSections", "children"}));
    for (std::size_t q = 0; q < subsections.size(); ++q) {
      const Index m(int_value(subsections[q].get("index"), static_cast<long long>(q + 1)));
      text.subsection_heading(
          m.written, heading_title(subsections[q], subsection_title(n.number, m.number), m));
      text.empty_line();
      const Lines body = render_subsection_body(n.number, m.number, subsections[q]);
      text.lines(body.empty() ? placeholder() : body);
      text.empty_line();
    }
    if (p + 1 < sections.size()) {
      // An empty line is already written above the rule on both paths, with or without
      // subsections. It is needed, as Markdown reads "---" directly below text as marking a
      // heading.
      text.line(U"---");
      text.empty_line();
    }
  }
  return text.finish();
}

}  // namespace kelvra::rufus
