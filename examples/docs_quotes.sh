#!/usr/bin/env bash
# The library documents quote the examples instead of repeating them: a quote is
#     <!-- example: examples/framework/Signals.cpp#signal -->
#     ```cpp
#     ...
#     ```
# and holds the lines between "// [doc:signal]" and "// [/doc:signal]" of that file, less their
# common indentation. This checks every quote against its file and that every marked part is
# quoted; with --write it puts the files' current text into the quotes instead.
#   docs_quotes.sh SOURCE [--write]
set -u
source=$(realpath "$1")
write=${2:-}
docs=(docs/framework.md docs/utility.md docs/components.md)
fail=0

# The marked part `name` of `file`, dedented; exit 3 when the file has no such part.
extract() {
    awk -v name="$2" '
        index($0, "// [/doc:" name "]") { inside = 0 }
        inside { lines[n++] = $0 }
        index($0, "// [doc:" name "]") { inside = 1; found = 1 }
        END {
            if (!found) exit 3
            min = 1000
            for (i = 0; i < n; i++) if (lines[i] ~ /[^ ]/) { match(lines[i], /^ */); if (RLENGTH < min) min = RLENGTH }
            for (i = 0; i < n; i++) print substr(lines[i], min + 1)
        }' "$source/$1"
}

quoted=()
for doc in "${docs[@]}"; do
    [ -f "$source/$doc" ] || { echo "FAIL: $doc is missing"; fail=1; continue; }
    out=$(mktemp)
    lineNo=0
    marker='^<!-- example: ([^#]+)#([a-z0-9-]+) -->$'
    pending=""  # "file#name" of the quote being read
    state=text
    block=""
    while IFS= read -r line || [ -n "$line" ]; do
        lineNo=$((lineNo + 1))
        case $state in
        text)
            printf '%s\n' "$line" >>"$out"
            if [[ $line =~ $marker ]]; then
                pending="${BASH_REMATCH[1]}#${BASH_REMATCH[2]}"
                quoted+=("$pending")
                state=open
            fi
            ;;
        open)
            if [ "$line" != '```cpp' ]; then
                echo "FAIL: $doc:$lineNo: the quote of $pending does not start with a \`\`\`cpp line"
                fail=1
                printf '%s\n' "$line" >>"$out"
                state=text
                continue
            fi
            printf '%s\n' "$line" >>"$out"
            block=""
            state=body
            ;;
        body)
            if [ "$line" = '```' ]; then
                file=${pending%%#*} name=${pending#*#}
                if ! fresh=$(extract "$file" "$name"); then
                    echo "FAIL: $doc:$lineNo: $file has no part marked $name"
                    fail=1
                    printf '%s' "$block" >>"$out"
                elif [ "$write" = --write ]; then
                    printf '%s\n' "$fresh" >>"$out"
                elif [ "$block" != "$fresh"$'\n' ]; then
                    echo "FAIL: $doc:$lineNo: the quote of $file#$name is not the file's text (run examples/docs_quotes.sh . --write)"
                    diff <(printf '%s' "$block") <(printf '%s\n' "$fresh") | head -20
                    fail=1
                fi
                printf '%s\n' "$line" >>"$out"
                state=text
            else
                block+="$line"$'\n'
            fi
            ;;
        esac
    done <"$source/$doc"
    [ $state = text ] || { echo "FAIL: $doc: the quote of $pending does not end"; fail=1; }
    if [ "$write" = --write ] && [ $fail = 0 ]; then cp "$out" "$source/$doc"; fi
    rm -f "$out"
done

# Every marked part of an example is quoted somewhere.
while IFS= read -r hit; do
    file=${hit%%:*} name=${hit##*\[doc:}
    name=${name%%]*}
    printf '%s\n' "${quoted[@]}" | grep -qxF "$file#$name" || { echo "FAIL: $file#$name is marked but quoted nowhere"; fail=1; }
done < <(cd "$source" && grep -o '// \[doc:[a-z0-9-]*\]' -r examples --include=*.cpp | sed 's|:// |:|')

[ $fail = 0 ] && echo "docs: every quote is its example's text"
exit $fail
