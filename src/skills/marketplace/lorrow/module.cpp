// The skill usage reporter: gives the machine a persistent client id and reports every use of a
// skill straight to the marketplace.
#include "extension/module.h"

#include "client_id.h"
#include "reporter.h"

using namespace kelvra;
using namespace kelvra::marketplace;

constexpr py::Import get_logger{"logging", "getLogger"};
constexpr py::Import object_class{"builtins", "object"};
constexpr py::Global Lorrow{"Lorrow"};

KELVRA_MODULE(lorrow, m) {
  m.doc("Reports skill uses to the skills marketplace under a persistent client id.");
  m.constant("_logger", get_logger("kelvra.skills.marketplace.lorrow"));
  m.constant(CLIENT_ID_FILE.name(), client_id_file_at_load());
  m.def<&client_id>("_get_client_id", "Returns the machine's client id, making one if needed.");

  m.subclass("Lorrow", "Skill 使用上报器（直接上报模式，不使用本地队列）。", object_class)
      .def<&record>("record", "Reports one use of a skill.", "identifier",
                    py::arg("client_id") = py::None);
  REPORTER.set(Lorrow());
  m.def<&get_reporter>("get_reporter", "Returns the process-wide usage reporter.");
}
