// The Rufus listing-diagnosis report: turns the result of an Amazon Rufus listing diagnosis into
// one fixed Chinese Markdown report, from its structured report or from its list of answers.
#include "extension/module.h"

#include "report.h"
#include "structure.h"

using namespace kelvra;
using namespace kelvra::rufus;

namespace {

constexpr py::Import PlainObject{"builtins", "object"};

}  // namespace

KELVRA_MODULE(pellomar, m) {
  m.doc("Formats Rufus listing diagnoses as Markdown reports.");
  m.constant("DIAGNOSIS_SECTION_TITLES", published_section_titles());
  m.constant("DIAGNOSIS_SUBSECTIONS", published_subsection_titles());
  m.constant("DIAGNOSIS_TABLE_SCHEMAS", published_table_schemas());

  m.subclass("Pellomar", "将 Rufus Listing 诊断结果整理为固定格式的 Markdown 报告。", PlainObject)
      .def<&format_data>("format_data", "Returns the report of a diagnosis result, or \"\".",
                         "data");
}
