/*
 * Writes values and registered objects as tagged bytes and reads them back. Both directions go
 * through one table of codecs, keyed by C++ type, so a type's tag, writer and reader stay
 * together. After the header comes a root tag; a plain value follows it directly, while an object
 * follows with its type name, a field count and then name, tag and value for each field. Reading
 * goes in the same order through a Reader whose position only moves forward, and ends by checking
 * that nothing is left over.
 */
#include "utility/extension/BinaryObjectFormat.h"

#include "utility/extension/Decimal.h"

#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Orlo::Extension::BinaryObjectFormat {

namespace {

constexpr uint8_t kMagic[4] = {'O', 'R', 'B', 'F'};
constexpr uint8_t kVersion = 1;
// Far above what a copied object holds, far below what would exhaust memory.
constexpr std::size_t kMaxLength = std::size_t{1} << 26;

// These numbers are stored in the bytes, so renumbering them changes what existing bytes mean.
// Element tags run from 1 to 13, which leaves the kList bit free to combine with them: a list of
// int32_t is 0x40 | 6 = 0x46.
enum Tag : uint8_t {
    kBool = 1, kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kInt64, kUInt64,
    kFloat, kDouble, kString, kDecimal,
    kObject = 0x20,
    kList = 0x40,  // | the element tag
};

class Writer {
public:
    std::vector<uint8_t> Out;
    void Byte(uint8_t b) { Out.push_back(b); }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        Out.insert(Out.end(), p, p + size);
    }
    void Length(std::size_t n) {
        // The bound is checked before the cast to 32 bits, so a length is never cut short
        // silently; Reader::Length refuses the same sizes.
        if (n > kMaxLength) throw Engine::InvalidOperationError("a text or list of " + std::to_string(n) + " is too long to write");
        const auto v = static_cast<uint32_t>(n);
        Raw(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Length(s.size());
        Raw(s.data(), s.size());
    }
};

class Reader {
public:
    explicit Reader(Bytes bytes) : m_Bytes(bytes) {}
    std::size_t Left() const { return m_Bytes.size() - m_Pos; }
    void Raw(void* out, std::size_t size) {
        // The check comes before the copy and the move of m_Pos, so a failure reports the position
        // where the incomplete piece starts.
        if (Left() < size) Fail("the bytes end inside a value");
        std::memcpy(out, m_Bytes.data() + m_Pos, size);
        m_Pos += size;
    }
    uint8_t Byte() {
        uint8_t b = 0;
        Raw(&b, 1);
        return b;
    }
    /// A length or count whose items take at least `itemSize` bytes each.
    std::size_t Length(std::size_t itemSize) {
        uint32_t n = 0;
        Raw(&n, sizeof n);
        // The product is taken in 64 bits so that it can't wrap. A count of 10 with items of at
        // least 4 bytes needs 40 bytes left, which keeps a corrupt count from causing a large
        // allocation in the caller.
        if (n > kMaxLength || static_cast<uint64_t>(n) * itemSize > Left()) {
            Fail("a length of " + std::to_string(n) + " runs past the end of the bytes");
        }
        return n;
    }
    std::string Text() {
        std::string s(Length(1), '\0');
        Raw(s.data(), s.size());
        return s;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw Engine::FormatError("binary object at byte " + std::to_string(m_Pos) + ": " + what);
    }

private:
    Bytes m_Bytes;
    std::size_t m_Pos = 0;
};

struct Codec {
    uint8_t Tag;
    std::size_t MinSize;  ///< bytes one value takes at least
    std::function<void(const std::any&, Writer&)> Write;
    std::function<std::any(Reader&)> Read;
};

template <typename T>
void WriteOne(const T& v, Writer& w) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Byte(v ? 1 : 0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.Text(v);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        // Takes the low 96 bits of the magnitude, lowest byte first, then scale and sign: 14 bytes
        // in all, the figure MinSize gives. ReadOne must take them in the same order.
        const unsigned __int128 m = v.Magnitude();
        for (int i = 0; i < 12; ++i) w.Byte(static_cast<uint8_t>(m >> (8 * i)));
        w.Byte(static_cast<uint8_t>(v.Scale()));
        w.Byte(v.IsNegative() ? 1 : 0);
    } else {
        // Numbers are copied in the machine's own byte order and width.
        w.Raw(&v, sizeof v);
    }
}

template <typename T>
T ReadOne(Reader& r) {
    if constexpr (std::is_same_v<T, bool>) {
        const uint8_t b = r.Byte();
        if (b > 1) r.Fail("a truth value is neither 0 nor 1");
        return b == 1;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return r.Text();
    } else if constexpr (std::is_same_v<T, Decimal>) {
        unsigned __int128 m = 0;
        for (int i = 0; i < 12; ++i) m |= static_cast<unsigned __int128>(r.Byte()) << (8 * i);
        const uint8_t scale = r.Byte();
        const uint8_t sign = r.Byte();
        // Checked before FromParts, so an impossible scale from the bytes is reported as a format
        // error with its position.
        if (scale > Decimal::MaxScale || sign > 1) r.Fail("a decimal has a bad scale or sign");
        return Decimal::FromParts(m, scale, sign == 1);
    } else {
        T v{};
        r.Raw(&v, sizeof v);
        return v;
    }
}

// A lower bound, used to check list counts before reading. An empty string still takes its 4-byte
// length, so strings count as 4; too high a figure here would make valid lists fail.
template <typename T>
constexpr std::size_t MinSize() {
    if constexpr (std::is_same_v<T, std::string>) return 4;
    else if constexpr (std::is_same_v<T, Decimal>) return 14;
    else return sizeof(T);
}

// Registers two codecs for T, one for a single value and one for a vector of it, the second with
// the kList bit added to the same tag. The writers any_cast to the exact type, so a codec must be
// used only with a value of the type it was looked up by.
template <typename T>
void Add(std::unordered_map<std::type_index, Codec>& table, uint8_t tag) {
    table[typeid(T)] = {tag, MinSize<T>(), [](const std::any& a, Writer& w) { WriteOne(std::any_cast<const T&>(a), w); },
                        [](Reader& r) { return std::any(ReadOne<T>(r)); }};
    table[typeid(std::vector<T>)] = {
        static_cast<uint8_t>(kList | tag), 4,
        [](const std::any& a, Writer& w) {
            const auto& list = std::any_cast<const std::vector<T>&>(a);
            w.Length(list.size());
            for (const T& v : list) WriteOne<T>(v, w);
        },
        [](Reader& r) {
            const std::size_t count = r.Length(MinSize<T>());
            std::vector<T> list;
            // The count has already passed the check against the bytes left, so this reservation
            // is bounded by the input's size.
            list.reserve(count);
            for (std::size_t i = 0; i < count; ++i) list.push_back(ReadOne<T>(r));
            return std::any(std::move(list));
        }};
}

// Built on first use and constant afterwards, which is why FindCodec can hand out pointers into
// it.
const std::unordered_map<std::type_index, Codec>& Codecs() {
    static const auto table = [] {
        std::unordered_map<std::type_index, Codec> t;
        Add<bool>(t, kBool);
        Add<int8_t>(t, kInt8);
        Add<uint8_t>(t, kUInt8);
        Add<int16_t>(t, kInt16);
        Add<uint16_t>(t, kUInt16);
        Add<int32_t>(t, kInt32);
        Add<uint32_t>(t, kUInt32);
        Add<int64_t>(t, kInt64);
        Add<uint64_t>(t, kUInt64);
        Add<float>(t, kFloat);
        Add<double>(t, kDouble);
        Add<std::string>(t, kString);
        Add<Decimal>(t, kDecimal);
        return t;
    }();
    return table;
}

// Gives nullptr for a type without a codec; each caller turns that into the error that suits it.
const Codec* FindCodec(std::type_index type) {
    auto it = Codecs().find(type);
    return it == Codecs().end() ? nullptr : &it->second;
}

// Strips the list bit and checks that an element tag remains: 0x46 leaves 6 and passes, while a
// bare 0x40 leaves 0 and fails. kObject passes only alone, so 0x60, a list of objects, is refused.
bool IsKnownTag(uint8_t tag) {
    const uint8_t element = tag & static_cast<uint8_t>(~kList);
    return tag == kObject || (element >= kBool && element <= kDecimal && (tag & ~(kList | 0x1F)) == 0);
}

void WriteHeader(Writer& w) {
    w.Raw(kMagic, sizeof kMagic);
    w.Byte(kVersion);
}

// Returns the reader placed on the root tag, just after the version byte.
Reader OpenBytes(Bytes bytes) {
    Reader r(bytes);
    uint8_t magic[sizeof kMagic] = {};
    if (bytes.size() < sizeof kMagic + 1) r.Fail("too short for a binary object");
    r.Raw(magic, sizeof magic);
    if (std::memcmp(magic, kMagic, sizeof magic) != 0) r.Fail("not a binary object (bad magic number)");
    if (const uint8_t version = r.Byte(); version != kVersion) r.Fail("unknown version " + std::to_string(version));
    return r;
}

void CheckEnd(const Reader& r) {
    if (r.Left() != 0) r.Fail(std::to_string(r.Left()) + " bytes left over after the value");
}

// The root tag: an unknown one is corrupt bytes, a known one of another type a wrong cast.
void ExpectRoot(Reader& r, uint8_t expected, const char* what) {
    const uint8_t tag = r.Byte();
    if (!IsKnownTag(tag)) r.Fail("unknown value kind " + std::to_string(tag));
    if (tag != expected) throw Engine::InvalidCastError(std::string("the bytes do not hold ") + what);
}

}  // namespace

std::vector<uint8_t> ToBytesAny(const std::any& value) {
    // An empty std::any reports the type void, which has no codec, so it ends in the ArgumentError
    // below.
    const Codec* codec = FindCodec(value.type());
    if (!codec) throw Engine::ArgumentError(std::string("value: a ") + value.type().name() + " has no binary form");
    Writer w;
    WriteHeader(w);
    w.Byte(codec->Tag);
    codec->Write(value, w);
    // Out is a member of a local, which a plain return would copy; the explicit move avoids that.
    return std::move(w.Out);
}

std::vector<uint8_t> ToBytes(const Engine::Object& obj) {
    // typeid on the reference gives the object's dynamic type, so a derived object passed as its
    // base is written under its own type.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(obj)));
    if (!type) throw Engine::InvalidOperationError(std::string("obj: type ") + typeid(obj).name() + " is not registered");
    // Refused while writing, since FromBytesObject needs the factory to make the object again.
    if (!type->CreateObject) throw Engine::InvalidOperationError("obj: type " + type->Name + " cannot be created back");
    Writer w;
    WriteHeader(w);
    w.Byte(kObject);
    w.Text(type->Name);
    const auto fields = type->AllFields();
    w.Length(fields.size());
    for (const Engine::FieldInfo* field : fields) {
        const Codec* codec = FindCodec(field->Type);
        if (!codec) {
            throw Engine::InvalidOperationError("obj: field " + type->Name + "." + field->Name + " has no binary form");
        }
        w.Text(field->Name);
        w.Byte(codec->Tag);
        codec->Write(field->Get(&obj), w);
    }
    return std::move(w.Out);
}

std::any FromBytesAny(Bytes bytes, std::type_index type) {
    const Codec* codec = FindCodec(type);
    if (!codec) throw Engine::ArgumentError(std::string("T: a ") + type.name() + " has no binary form");
    Reader r = OpenBytes(bytes);
    // The tag must match exactly, without numeric conversion: an int32_t (6) asked for as int64_t
    // (8) raises InvalidCastError.
    ExpectRoot(r, codec->Tag, "a value of the requested type");
    std::any value = codec->Read(r);
    CheckEnd(r);
    return value;
}

std::unique_ptr<Engine::Object> FromBytesObject(Bytes bytes, const Engine::TypeInfo& expected) {
    Reader r = OpenBytes(bytes);
    ExpectRoot(r, kObject, "an object");
    const std::string name = r.Text();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(name);
    if (!type) r.Fail("type \"" + name + "\" is not registered");
    // The stored type may be the expected one or one derived from it. This is settled before the
    // factory runs, so no object of an unrelated type is created.
    if (!type->IsA(expected)) {
        throw Engine::InvalidCastError("the bytes hold a " + type->Name + ", which is not a " + expected.Name);
    }
    if (!type->CreateObject) r.Fail("type \"" + name + "\" cannot be created");
    const auto fields = type->AllFields();
    // Each field takes a name length and a tag at least.
    const std::size_t count = r.Length(5);
    // Fewer fields than the type has are accepted; those not named in the bytes keep what
    // CreateObject gave them.
    if (count > fields.size()) r.Fail("more fields than " + name + " has");
    std::unique_ptr<Engine::Object> obj = type->CreateObject();
    // Holds field descriptors, not names, so that two declarations sharing a name can each be
    // filled once.
    std::unordered_set<const Engine::FieldInfo*> seen;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string fieldName = r.Text();
        // A field a derived type redeclares comes once for each declaration, base first.
        const Engine::FieldInfo* field = nullptr;
        bool named = false;
        for (const Engine::FieldInfo* f : fields) {
            if (f->Name != fieldName) continue;
            named = true;
            // Takes the first declaration of this name not yet used. With two fields named "x",
            // the first "x" fills the earlier one, the second the later one, and a third finds
            // none free and fails as a repeat.
            if (seen.insert(f).second) {
                field = f;
                break;
            }
        }
        if (!named) r.Fail(name + " has no field \"" + fieldName + "\"");
        if (!field) r.Fail("field \"" + fieldName + "\" comes twice");
        const Codec* codec = FindCodec(field->Type);
        if (!codec) r.Fail("field \"" + fieldName + "\" has no binary form");
        // The tag must be compared before Read, which doesn't look at it and would take the bytes
        // as the field's type whatever they hold.
        if (r.Byte() != codec->Tag) r.Fail("field \"" + fieldName + "\" holds a value of another kind");
        field->Set(obj.get(), codec->Read(r));
    }
    CheckEnd(r);
    return obj;
}

}  // namespace Orlo::Extension::BinaryObjectFormat
