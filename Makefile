# `make test` does all the set-up. To work on one module:
#
#   make test MODULES=tarnick TESTS=tests/mcp_client
#
MODULES ?= all
TESTS ?= tests
BENCHMARKS ?= $(wildcard benchmarks/bench_*.py)
JOBS ?= $(shell tools/cpu_count.sh)

export PATH := $(CURDIR)/.venv/bin:$(PATH)
PYTHON := .venv/bin/python
workers = --numprocesses=$(if $(filter 1,$(1)),0,$(1))
PYTEST := $(PYTHON) -m pytest -q $(call workers,$(JOBS))
READY := .venv/ready
CXX_FILES = $(shell find src tests -name '*.cpp' -o -name '*.h')

# The interpreter is not instrumented, so the runtimes are preloaded, and it frees little at exit.
SANITIZED = PYTHONPATH=$(CURDIR)/build/sanitize/site PYTHONMALLOC=malloc \
	ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
	LD_PRELOAD="$$($(CXX) -print-file-name=libasan.so) $$($(CXX) -print-file-name=libstdc++.so)"

.PHONY: build test sanitize bench demo lint format pins clean
.PRECIOUS: build/%/build.ninja

build: compile-release

test: build
	$(PYTEST) $(TESTS)

sanitize: compile-sanitize
	$(SANITIZED) $(PYTHON) -m pytest -q $(call workers,$(shell tools/sanitize_jobs.sh $(JOBS))) \
		--capture=sys $(TESTS)

bench: build
	@for benchmark in $(BENCHMARKS); do $(PYTHON) $$benchmark || missed=1; done; exit $${missed:-0}

# The sample questions, or your own: make demo Q="上月销售额前5名的ASIN"
demo: export Q := $(Q)
demo: build
	$(PYTHON) examples/ask.py

lint: $(READY)
	@.venv/bin/clang-format --dry-run --Werror $(CXX_FILES)
	.venv/bin/ruff format --check --quiet
	.venv/bin/ruff check --quiet

format: $(READY)
	@.venv/bin/clang-format -i $(CXX_FILES)
	.venv/bin/ruff check --quiet --fix-only
	.venv/bin/ruff format --quiet

pins: $(READY)
	.venv/bin/uv pip compile --quiet --no-header --no-annotate --group dev pyproject.toml \
		--output-file requirements.txt

clean:
	rm -rf build

compile-%: build/%/build.ninja $(READY)
	.venv/bin/ninja -C build/$* -j $(JOBS) $(MODULES)
	@$(PYTHON) tools/link_host.py build/$*/site

build/%/build.ninja: | $(READY)
	.venv/bin/cmake -S . -B build/$* -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
		-DPython_EXECUTABLE=$(CURDIR)/$(PYTHON) -DKELVRA_DEVELOPER=ON \
		-DKELVRA_SANITIZE=$(if $(filter sanitize,$*),ON,OFF)

$(READY): requirements.txt tools/make_venv.sh
	tools/make_venv.sh
	@touch $@
