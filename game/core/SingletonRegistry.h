#pragma once

/// Remembers every game singleton in the order it was created, so that tests can
/// throw them all away and start from fresh instances.
///
/// The game never calls DestroyAllForTests: its singletons live until the process ends,
/// when the registry destroys them newest first. Tests use the fixture in
/// tests/game/core/FreshSingletons.h, which calls it before and after every test.
class SingletonRegistry {
public:
    using Destroyer = void (*)();

    /// Called by Singleton<T> once its instance has been constructed.
    static void Track(Destroyer destroy);

    /// Destroys every singleton, newest first; the next Instance() builds a new one.
    /// All at once, never one by one: SingletonMgr holds pointers to the others.
    static void DestroyAllForTests();
};
