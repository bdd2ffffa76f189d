# Stillmark: make demo, make test, make dist.
PRESETS := linux32 win32

.PHONY: setup test demo dist build-linux32 build-win32 test-linux32 test-win32 clean

setup:
	@bash cmake/setup.sh

build-%: setup
	@cmake --preset $* >/dev/null
	@cmake --build --preset $*

test-%: build-%
	@ctest --preset $*

# Runs both presets and fails when either fails.
test: setup
	@status=0; \
	for preset in $(PRESETS); do \
	  echo "== $$preset =="; \
	  $(MAKE) --no-print-directory test-$$preset || status=1; \
	done; \
	if [ $$status -eq 0 ]; then echo "make test: both presets passed"; \
	else echo "make test: a preset failed"; fi; \
	exit $$status

demo: build-win32
	@bash cmake/demo.sh

clean:
	rm -rf build dist
