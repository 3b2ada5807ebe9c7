// Saves a SIF download as a workbook file and says where it is.
#include "extension/module.h"

#include "download.h"

using namespace kelvra;
using namespace kelvra::sif;

KELVRA_MODULE(export, m) {
  m.doc("Saves SIF downloads as workbook files.");
  m.import_from("kelvra.sif.domain.exceptions", SifDownloadError);
  m.import_from("kelvra.sif.domain.models", SifExportResult);

  m.def<&save_sif_xlsx>("save_sif_xlsx", "Saves a download and returns its path, name and URI.",
                        py::keyword_only, "content", "output_path");
}
