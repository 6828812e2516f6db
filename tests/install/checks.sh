# check <what> <command...>: runs the command, counts it as passed or failed,
# and shows its output only when it fails. Sourced by the install tests.
passed=0
failed=0
check() {
    local what="$1"
    shift
    if out="$("$@" 2>&1)"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what"
        echo "$out"
    fi
}
