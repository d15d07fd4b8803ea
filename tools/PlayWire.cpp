/*
 * Turns launch plans and play outcomes into flat byte buffers and back. An encoder appends field
 * after field to a Writer, and the matching decoder takes them from a Reader in the same order.
 * Nothing in the bytes names a field, so both sides must change together. Decoding yields a value
 * only when each read fits and the bytes end right after the last one.
 */
#include "tools/PlayWire.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace Tools {

namespace {

class Writer {
public:
    template <typename T>
    void Put(const T& v) {
        // Raw memory stands for a value only when the value owns nothing elsewhere; a std::string
        // put this way would send a pointer.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        Bytes.insert(Bytes.end(), p, p + sizeof v);
    }
    std::vector<std::uint8_t> Bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}
    template <typename T>
    bool Get(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        // m_At never passes the size, so the subtraction cannot wrap. A read that does not fit
        // changes neither `v` nor the position.
        if (m_Bytes.size() - m_At < sizeof v) return false;
        std::memcpy(&v, m_Bytes.data() + m_At, sizeof v);
        m_At += sizeof v;
        return true;
    }
    /// A count of items of `itemSize` bytes that the rest can hold.
    bool Count(std::uint64_t& n, std::size_t itemSize) {
        // Dividing avoids the overflow `n * itemSize` could have, and the bound keeps a bad count
        // from sizing a huge buffer. With 12 bytes left and 8-byte items, a count of 2 fails
        // because 12 / 8 is 1.
        return Get(n) && n <= (m_Bytes.size() - m_At) / itemSize;
    }
    bool Get(std::string& s) {
        std::uint64_t n = 0;
        if (!Count(n, 1)) return false;
        s.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_At), n);
        m_At += n;
        return true;
    }
    bool AtEnd() const { return m_At == m_Bytes.size(); }

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_At = 0;
};

}  // namespace

std::vector<std::uint8_t> PlayWire::Encode(const Plan& plan) {
    Writer w;
    w.Put(static_cast<std::uint64_t>(plan.size()));
    for (const Launch& l : plan) {
        w.Put(l.AngleDeg);
        w.Put(l.DelayFrames);
    }
    // Bytes is a member of a local, so without the move it would be copied.
    return std::move(w.Bytes);
}

std::optional<Plan> PlayWire::DecodePlan(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    std::uint64_t n = 0;
    // The size of the two fields as Encode puts them, not of a Launch, which might hold padding.
    if (!r.Count(n, sizeof(float) + sizeof(int))) return std::nullopt;
    Plan plan(n);
    for (Launch& l : plan)
        if (!r.Get(l.AngleDeg) || !r.Get(l.DelayFrames)) return std::nullopt;
    if (!r.AtEnd()) return std::nullopt;
    return plan;
}

std::vector<std::uint8_t> PlayWire::Encode(const PlayOutcome& o) {
    Writer w;
    w.Put(o.Level);
    w.Put(o.Started);
    w.Put(o.Complete);
    w.Put(o.ResultShown);
    w.Put(o.Stars);
    w.Put(o.LaunchesUsed);
    w.Put(o.LaunchesLeft);
    w.Put(o.GameLaunchesLeft);
    w.Put(o.BlocksMove);
    w.Put(o.Holes);
    w.Put(o.Potted);
    w.Put(o.NearMiss);
    w.Put(o.Frames);
    w.Put(static_cast<std::uint64_t>(o.BallPositions.size()));
    for (const Engine::Vec3& p : o.BallPositions) w.Put(p);
    w.Put(o.PlayDigest);
    w.Put(static_cast<std::uint64_t>(o.Error.size()));
    w.Bytes.insert(w.Bytes.end(), o.Error.begin(), o.Error.end());
    return std::move(w.Bytes);
}

std::optional<PlayOutcome> PlayWire::DecodeOutcome(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    PlayOutcome o;
    std::uint64_t balls = 0;
    // `&&` runs left to right and stops at the first failure, so this chain is the byte order
    // itself.
    const bool ok = r.Get(o.Level) && r.Get(o.Started) && r.Get(o.Complete) && r.Get(o.ResultShown) && r.Get(o.Stars) &&
                    r.Get(o.LaunchesUsed) && r.Get(o.LaunchesLeft) && r.Get(o.GameLaunchesLeft) && r.Get(o.BlocksMove) &&
                    r.Get(o.Holes) && r.Get(o.Potted) && r.Get(o.NearMiss) && r.Get(o.Frames) &&
                    r.Count(balls, sizeof(Engine::Vec3));
    if (!ok) return std::nullopt;
    o.BallPositions.resize(balls);
    for (Engine::Vec3& p : o.BallPositions)
        if (!r.Get(p)) return std::nullopt;
    if (!r.Get(o.PlayDigest) || !r.Get(o.Error) || !r.AtEnd()) return std::nullopt;
    return o;
}

}  // namespace Tools
