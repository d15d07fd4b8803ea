// Dotted version numbers compared component by component.
#include "components/Version.h"
#include "engine/core/Error.h"

#include "examples/ExampleCheck.h"

#include <string>

int main() {
    // [doc:version]
    const Version stored("1.9.2"), shipped("1.10");
    bool newer = shipped > stored;               // 10 > 9: compared as numbers, not text
    bool same = Version("1.2") == Version("1.2.0");  // a missing component counts as 0
    Version next = shipped;
    next.Add(1, 1);                              // "1.11"
    std::string refused;
    try {
        Version("1..2");
    } catch (const Engine::FormatError& e) {     // an empty piece; OverflowError past 32 bits
        refused = e.what();
    }
    // [/doc:version]
    Examples::Expect("1.10 newer than 1.9.2", newer, true);
    Examples::Expect("1.2 equals 1.2.0", same, true);
    Examples::Expect("next", next.ToString(), "1.11");
    Examples::Expect("bad version refused", !refused.empty(), true);
    return Examples::Result();
}
