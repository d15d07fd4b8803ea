#pragma once

/// The host's notices about the application's life, passed on to the framework's
/// application callbacks (Vesk::Components::AppCallBack), so saved models write then.
///
/// SIGTERM and SIGINT ask to quit: their handler only sets a flag, which the frame loops
/// read, and the run then ends the normal way (quit callbacks, settings, flush). A window
/// that loses focus, is minimised or hidden sends the application to the background.
namespace AppLifecycle {

/// Installs the SIGTERM and SIGINT handlers (once; later calls do nothing).
void InstallQuitSignals();
/// Whether a quit was asked for by a signal.
bool QuitRequested();
/// What the signal handler does (async-signal-safe).
void RequestQuit();
/// Forgets a request (for tests that run the game again in one process).
void ClearQuitRequest();
/// The application went into the background: the pause callbacks run.
void WentToBackground();

}  // namespace AppLifecycle
