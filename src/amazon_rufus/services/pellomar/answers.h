// The report written from the list of Rufus answers: one section per answer, cut into its
// numbered subsections or, when the answer ignored the numbering, into the ones its labels show.
#pragma once

#include "extension/list.h"
#include "structure.h"
#include "values.h"

namespace kelvra::rufus {

Text format_answer_report(const py::Dict& data, const py::List& answers);

// The answer's Markdown: its own text, else its product links, else its body, else its summary;
// rendered when the body is the one of its display blocks.
struct AnswerText {
  Text markdown;
  Source source = Source::outside;
};
AnswerText answer_text(const py::Object& answer);
Text normalize_answer_markdown(Text text);

}  // namespace kelvra::rufus
