#pragma once
// Plain single-instance base for managers that are not scene components.
//
//     class PQGradeManager : public Framework::Singleton<PQGradeManager> {
//         friend class Framework::Singleton<PQGradeManager>;   // lets the base use a private constructor
//         PQGradeManager() = default;
//     };
//     PQGradeManager::instance().Something();
//
// The instance is made on first access through the parameterless constructor, which may
// be private when the manager befriends its base. Main thread only: there is no lock, so
// the first access must not race with another thread.
// The instance lives until the process ends; it is deliberately never destroyed at exit,
// so a manager stays usable while other static objects are torn down.
namespace Framework {

template <class T>
class Singleton {
public:
    static T& instance() {
        if (m_Instance == nullptr) m_Instance = new T();
        return *m_Instance;
    }

    // Drops the instance so that the next access makes a fresh one. Meant for tests and
    // an orderly shutdown; nothing may hold a reference to the old instance across it.
    static void DestroyInstance() {
        T* old = m_Instance;
        m_Instance = nullptr;
        delete old;
    }

    static bool HasInstance() { return m_Instance != nullptr; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* m_Instance = nullptr;
};

}  // namespace Framework
