# Sourced by the command-line tests. expect WANT TEXT CMD...: CMD exits WANT and, unless TEXT
# is empty, prints a line holding TEXT; a miss prints the output and sets fail=1.
expect() {
    local want=$1 text=$2
    shift 2
    out=$("$@" 2>&1)
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$*' exited $got, wanted $want"; echo "$out"; fail=1
    elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL: '$*' did not print '$text'"; echo "$out"; fail=1
    fi
}
