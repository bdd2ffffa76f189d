# Stillmark: make demo, make test, make dist, make bench, make sweep, make fuzz, make soak,
# make format, make record.
PRESETS := linux32 win32
# The fuzz targets' build (clang, libFuzzer and the sanitizers): `make test`
# plays each target over its corpus once, `make fuzz` fuzzes.
FUZZ_PRESET := fuzz32

.PHONY: setup test demo dist bench sweep fuzz soak format format-check record clean \
	build-linux32 build-win32 build-fuzz32 test-linux32 test-win32 test-fuzz32

setup:
	@bash cmake/setup.sh

# The set-up runs once per make command: a sub-make started by `test` skips it.
SETUP := $(if $(STILLMARK_SETUP_DONE),,setup)

# Static pattern rules: make never applies an ordinary pattern rule to a
# phony target, so build-% and test-% alone would silently do nothing.
$(addprefix build-,$(PRESETS) $(FUZZ_PRESET)): build-%: $(SETUP)
	@cmake --preset $* >/dev/null
	@cmake --build --preset $* -- --no-print-directory

$(addprefix test-,$(PRESETS) $(FUZZ_PRESET)): test-%: build-%
	@ctest --preset $*

# The C++ sources git tracks (or would track: new files not yet added count),
# formatted by the repository's .clang-format.
FORMAT_FILES = git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | \
	while read -r file; do [ -f "$$file" ] && echo "$$file"; done

# Prints each file it changed, then how many (none when all were formatted).
format: $(SETUP)
	@changed=$$($(FORMAT_FILES) | xargs -r clang-format --dry-run 2>&1 | \
	  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$changed" ]; then \
	  echo "$$changed" | xargs clang-format -i; \
	  echo "$$changed" | sed 's/^/formatted: /'; \
	fi; \
	echo "make format: $$(printf '%s' "$$changed" | grep -c . || true) file(s) changed"

# Fails with the list of files that clang-format would change.
format-check: $(SETUP)
	@unformatted=$$($(FORMAT_FILES) | xargs -r clang-format --dry-run 2>&1 | \
	  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$unformatted" ]; then \
	  echo "format check: these files are not formatted (run make format):"; \
	  echo "$$unformatted" | sed 's/^/  /'; exit 1; \
	fi; \
	echo "format check: every C++ file is formatted"

# Runs the format check, both presets and the fuzz targets over their corpora,
# and fails when any of them fails.
test: setup
	@status=0; \
	$(MAKE) --no-print-directory STILLMARK_SETUP_DONE=1 format-check || status=1; \
	for preset in $(PRESETS) $(FUZZ_PRESET); do \
	  echo "== $$preset =="; \
	  $(MAKE) --no-print-directory STILLMARK_SETUP_DONE=1 test-$$preset || status=1; \
	done; \
	if [ $$status -eq 0 ]; then echo "make test: both presets and the fuzz corpora passed"; \
	else echo "make test: the format check, a preset or a fuzz corpus failed"; fi; \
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

# Each fuzz target for FUZZ_SECONDS (default 60) in FUZZ_JOBS processes,
# its corpus in fuzz/corpus/<target>/ updated (fuzz/run.sh); never part of
# `make test`.
fuzz: build-fuzz32
	@bash fuzz/run.sh

# The 24-hour match of 128 players (soak/), from the benchmarks' build;
# SOAK_ARGS go to the program (e.g. --hours 2, --without-call-log). Never
# part of `make test`.
soak: $(SETUP)
	@cmake --preset bench32 >/dev/null
	@cmake --build --preset bench32 -- --no-print-directory
	@build/bench32/bin/stillmark_soak $(SOAK_ARGS)

# Re-records every scenario's [expect] in place from what the plug-in writes
# now (linux32 build); git diff then shows what changed.
record: build-linux32
	@cd scenarios && for scenario in *.toml; do \
	  ../build/linux32/bin/stillmark-host --record --quiet --output "$$scenario" "$$scenario" || exit 1; \
	done

clean:
	rm -rf build dist
