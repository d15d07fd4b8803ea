#pragma once

namespace Vesk::Async {

/// A minimal base with a disposed flag: the first Dispose runs OnDispose, later ones nothing.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() {
        if (m_IsDisposed) return;
        m_IsDisposed = true;
        OnDispose();
    }
    bool IsDisposed() const { return m_IsDisposed; }

protected:
    virtual void OnDispose() {}

private:
    bool m_IsDisposed = false;
};

}  // namespace Vesk::Async
