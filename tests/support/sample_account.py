"""The demo's made-up seller account, which the tests use as their SQLite backend."""

import importlib.util
import pathlib

_PATH = pathlib.Path(__file__).resolve().parents[2] / "examples" / "sample_account.py"
_spec = importlib.util.spec_from_file_location("kelvra_sample_account", _PATH)
sample = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(sample)
