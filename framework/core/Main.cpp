/*
 * Awake does the start-up work in one pass; the other hooks log application events or, on
 * destruction, raise the flag isDestroy() reports.
 */
#include "framework/core/Main.h"

#include "framework/core/Core.h"
#include "framework/resources/ResMgr.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"

void Main::Awake() {
    MonoSingleton<Main>::Awake();
    gameObject()->SetParent(Framework::Core::instance()->gameObject(), false);
    eng::Log::Info(LOG_INIT);
    // The flag is static, so it would still be true from an earlier, destroyed Main.
    s_IsDestroy = false;
    ApplyRuntimeSettings();
    gameObject()->AddComponent<Framework::ResMgr>();
    // Read only here: a function set after this point does not run for this Main.
    if (s_StartSoundSystem) s_StartSoundSystem();
}

void Main::ApplyRuntimeSettings() {
    eng::Application::SetRunInBackground(true);
    eng::Device::SetSleepTimeout(eng::Device::kSleepNever);
    eng::Device::SetMultiTouchEnabled(false);
    eng::Application::SetTargetFrameRate(kTargetFrameRate);
}

void Main::OnApplicationPause(bool paused) {
    if (paused) eng::Log::Info(LOG_PAUSED);
}

void Main::OnApplicationFocus(bool focused) { eng::Log::Info(focused ? LOG_FOCUS_GAINED : LOG_FOCUS_LOST); }

void Main::OnApplicationQuit() { eng::Log::Info(LOG_QUIT); }

void Main::OnDestroy() { s_IsDestroy = true; }
