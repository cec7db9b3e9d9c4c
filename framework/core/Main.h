#pragma once
// The start-up object. Its creation applies the application-wide runtime settings and
// brings the framework up, in this order: it moves under Core's object (so it is kept
// across scene changes with Core, making Core if there is none), logs LOG_INIT, runs in
// the background, never lets the screen sleep, turns multi-touch off, asks for 60 frames
// per second, adds the resource loader (ResMgr, which reads the resource tables at once)
// to its own object and brings the sound system up.
//
// The sound system lives above the core (its objects use the core's pools and the event
// delegates), so Main does not name it: the game's start-up hands Main the call that
// brings it up, once, before Main is created (Framework::SoundSystem::StartWithMain).
// Without that call Main brings up everything else.
//
// The game's start-up only has to reach it: `Main::instance()->OnInit();`.
// Main thread only.
#include "framework/core/MonoSingleton.h"

class Main : public Framework::MonoSingleton<Main> {
public:
    static constexpr const char* kTypeName = "Main";
    static constexpr const char* LOG_INIT = "初始化Mian";
    static constexpr int kTargetFrameRate = 60;

    // Formats of the file logs; nothing reads them yet.
    static constexpr const char* FORMAT_LOG = "[{0}] {1}";
    static constexpr const char* FORMAT_PATH = "{0}/Log_{1}.txt";
    static constexpr const char* FORMAT_TXT_PATH = "{0}/Txt_{1}.txt";
    static constexpr const char* FORMAT_DATE = "yyyyMMdd";
    static constexpr const char* FORMAT_TIME = "HH:mm:ss.ffff";

    // The lines of the application hooks.
    static constexpr const char* LOG_PAUSED = "Application paused";
    static constexpr const char* LOG_FOCUS_GAINED = "Application focus regained";
    static constexpr const char* LOG_FOCUS_LOST = "Application focus lost";
    static constexpr const char* LOG_QUIT = "Application quit";

    Main() = default;
    Main(const Main&) = delete;  // one per process, never copied from a layout
    Main& operator=(const Main&) = delete;

    // Does nothing: calling it makes sure Main exists.
    void OnInit() {}

    // False from Main's creation, true once it has been destroyed.
    static bool isDestroy() { return s_IsDestroy; }

    // The call that brings the sound system up, run last at Main's creation; null: none.
    static void SetSoundSystemStart(void (*start)()) { s_StartSoundSystem = start; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void ApplyRuntimeSettings();

    static inline bool s_IsDestroy = false;
    static inline void (*s_StartSoundSystem)() = nullptr;
};
