// Credentials in the error texts that the scheduler and its event records store or log.
#pragma once

#include "extension/py.h"

namespace kelvra::tiberon {

// The text with each credential written as "key=***", and each secret without a key (a bearer
// token, a link's user info) replaced by "***".
py::Str redact_secrets(const py::Str& text);
// The error map that a failed task, run or slot is stored and logged with: the outside
// `error_to_dict` of the error, with its message redacted and then cut to 500 characters. The
// scheduler redacts the map itself, whoever made it.
py::Object error_payload(const py::Object& error);
// Whether a field of that name holds a credential.
bool is_credential_key(const py::Str& name);
// A logging filter: a record's traceback, which repeats its exception's text, is kept redacted in
// `exc_text`, the form logging's formatters show. Lets every record through.
bool redact_traceback(const py::Object& record);

}  // namespace kelvra::tiberon
