# Stillmark: make demo, make test, make dist, make bench, make sweep, make format.
PRESETS := linux32 win32

.PHONY: setup test demo dist bench sweep format format-check build-linux32 build-win32 test-linux32 test-win32 clean

setup:
	@bash cmake/setup.sh

# The set-up runs once per make command: a sub-make started by `test` skips it.
SETUP := $(if $(STILLMARK_SETUP_DONE),,setup)

# Static pattern rules: make never applies an ordinary pattern rule to a
# phony target, so build-% and test-% alone would silently do nothing.
$(addprefix build-,$(PRESETS)): build-%: $(SETUP)
	@cmake --preset $* >/dev/null
	@cmake --build --preset $* -- --no-print-directory

$(addprefix test-,$(PRESETS)): test-%: build-%
	@ctest --preset $*

# The C++ sources git tracks (or would track: new files not yet added count),
# formatted by the repository's .clang-format.
FORMAT_FILES = git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | \
	while read -r file; do [ -f "$$file" ] && echo "$$file"; done

format: $(SETUP)
	@$(FORMAT_FILES) | xargs -r clang-format -i
	@echo "make format: $$($(FORMAT_FILES) | wc -l) files formatted"

# Fails with the list of files that clang-format would change.
format-check: $(SETUP)
	@unformatted=$$($(FORMAT_FILES) | xargs -r clang-format --dry-run 2>&1 | \
	  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$unformatted" ]; then \
	  echo "format check: these files are not formatted (run make format):"; \
	  echo "$$unformatted" | sed 's/^/  /'; exit 1; \
	fi; \
	echo "format check: every C++ file is formatted"

# Runs the format check and both presets, and fails when any of them fails.
test: setup
	@status=0; \
	$(MAKE) --no-print-directory STILLMARK_SETUP_DONE=1 format-check || status=1; \
	for preset in $(PRESETS); do \
	  echo "== $$preset =="; \
	  $(MAKE) --no-print-directory STILLMARK_SETUP_DONE=1 test-$$preset || status=1; \
	done; \
	if [ $$status -eq 0 ]; then echo "make test: both presets passed"; \
	else echo "make test: the format check or a preset failed"; fi; \
	exit $$status

demo: build-win32
	@bash cmake/demo.sh

# The operator's package: builds the win32 preset's stillmark.dll and makes
# dist/stillmark-<version>.zip, checked as it is made.
dist: $(SETUP)
	@bash cmake/dist.sh

# The benchmarks, from their own non-sanitized build (build/bench32); never
# part of `make test`.
bench: $(SETUP)
	@cmake --preset bench32 >/dev/null
	@cmake --build --preset bench32 -- --no-print-directory
	@bash bench/run.sh

# Every scenario with each of the plug-in's allocations refused in turn, in
# both presets (cmake/sweep.sh); every run must end clean.
sweep: $(SETUP)
	@bash cmake/sweep.sh

clean:
	rm -rf build dist
