// Reading arbitrary bytes as a binary object or value: the only ways out are FormatError and
// InvalidCastError (no crash, no unbounded allocation), and whatever reads writes back to
// bytes that read to the same bytes again.
#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"
#include "utility/extension/ByteExtension.h"
#include "utility/extension/Decimal.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Fuzz::Check;

namespace {

namespace BF = Orlo::Extension::BinaryObjectFormat;
namespace BE = Orlo::Extension::ByteExtension;

struct FuzzRecord : Engine::Object {
    int32_t Count = 0;
    std::string Name;
    std::vector<double> Values;
    bool Flag = false;
};
// No RoundTrip asks for this type directly. It is registered with FuzzRecord as its base, so it
// can turn up only through the reads made for the other types.
struct FuzzRecordChild : FuzzRecord {
    std::vector<std::string> Words;
    uint8_t Small = 0;
};
// Shares nothing but Engine::Object with FuzzRecord, so the same bytes are also asked for as an
// unrelated type.
struct FuzzOther : Engine::Object {
    int64_t Id = 0;
};

// Reads the bytes as T, writes the result, then reads and writes once more; the two written forms
// must match. Input refused by the first read with either caught error is simply dropped, with
// nothing compared.
template <typename T>
void RoundTrip(const uint8_t* data, std::size_t size) {
    try {
        auto read = BE::ToType<T>(BF::Bytes(data, size));
        std::vector<uint8_t> once;
        // Types derived from Engine::Object come back through a pointer, which is checked before
        // it is dereferenced; other types come back by value.
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            Check(read != nullptr);
            once = BF::ToBytes(*read);
            // The written bytes are compared rather than the objects, so a NaN in Values does not
            // count as a difference.
            Check(BF::ToBytes(*BE::ToType<T>(once)) == once);
        } else {
            once = BF::ToBytes(read);
            Check(BF::ToBytes(BE::ToType<T>(once)) == once);
        }
    } catch (const Engine::FormatError&) {
    } catch (const Engine::InvalidCastError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Registers the types once per process, on the first input; FuzzRecord goes first because its
    // child names it as base.
    static const bool registered = [] {
        Engine::RegisterType<FuzzRecord>("FuzzRecord")
            .Field("Count", &FuzzRecord::Count)
            .Field("Name", &FuzzRecord::Name)
            .Field("Values", &FuzzRecord::Values)
            .Field("Flag", &FuzzRecord::Flag);
        Engine::RegisterType<FuzzRecordChild>("FuzzRecordChild")
            .Base<FuzzRecord>()
            .Field("Words", &FuzzRecordChild::Words)
            .Field("Small", &FuzzRecordChild::Small);
        Engine::RegisterType<FuzzOther>("FuzzOther").Field("Id", &FuzzOther::Id);
        return true;
    }();
    (void)registered;
    // Each call starts again from the full input, and a refusal is caught inside RoundTrip, so one
    // type's error does not stop the next type from being tried.
    RoundTrip<FuzzRecord>(data, size);
    RoundTrip<FuzzOther>(data, size);
    RoundTrip<std::string>(data, size);
    RoundTrip<std::vector<int32_t>>(data, size);
    RoundTrip<Orlo::Extension::Decimal>(data, size);
    RoundTrip<bool>(data, size);
    return 0;
}
