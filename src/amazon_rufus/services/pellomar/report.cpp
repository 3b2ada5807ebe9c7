/*
 * Chooses between two formatters for one diagnosis result: a report dictionary is tried first, and
 * if there is none or its text comes out blank, a non-empty list of answers is formatted instead.
 */
#include "report.h"

#include "answers.h"
#include "structured.h"

namespace kelvra::rufus {

py::Str format_data(const py::Object&, const py::Dict& data) {
  const py::Object candidate =
      first_truthy(data, {"diagnosis_report", "diagnosisReport", "listing_optimization_report",
                          "listingOptimizationReport"});
  if (const auto report = candidate.try_as<py::Dict>()) {
    if (const Text text = format_structured_report(data, *report); !is_blank(text)) {
      return to_str(text);
    }
  }
  const auto answers = data.get("answers").try_as<py::List>();
  if (!answers || answers->empty()) return py::Str();
  return to_str(format_answer_report(data, *answers));
}

}  // namespace kelvra::rufus
