#pragma once

/// Root of every game singleton: the two hooks a service may need.
/// Nobody calls them implicitly; whoever needs a service ready calls Init itself.
class SingletonBase {
public:
    virtual ~SingletonBase() = default;

    virtual void Init() = 0;
    /// Returns the service to its starting values.
    virtual void Reset() = 0;

protected:
    SingletonBase() = default;
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;
};
